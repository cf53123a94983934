#include "invoices/uLancaTributacaoLogic.h"

#include "invoices/uNFValores.h"

#include "core/routines/uFuncoes.h"

#include "fiscal/edocs/uRelacaoTributosLogic.h"
#include "registers/uTributacaoItensLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>

namespace lancatrib {

const std::vector<const char*> kEdits = {
    kAliquotaICMS, kBaseICMS,       kICMS,         kAliquotaICMSST, kBaseICMSST,      kICMSST,
    kMVA,          kCFOPManual,     kBasePISCOFINS, kAliquotaPIS,   kValorPIS,        kAliquotaCOFINS,
    kValorCOFINS,  kBaseIPI,        kAliquotaIPI,  kIPI,            kAliquotaOutros,  kValorOutros,
    kAliquotaOutrosST, kValorOutrosST};

const std::vector<std::string> kOrigens = {
    "0 - Nacional",
    "1 - Estrangeira - Importação direta",
    "2 - Estrangeira - Adquirida no mercado interno",
    "4 - Nacional, cuja produção tenha sido feita em conformidade com os processos produtivos básicos de que tratam "
    "o Decreto-Lei nº 288, de 28 de fevereiro de 1967, a Lei federal nº 8.248, de 23 de outubro de 1991, a Lei "
    "federal nº 8.387, de 30 de dezembro de 1991, a Lei federal nº 10.176, de 11 de janeiro de 2001 e a Lei federal "
    "nº 11.484, de 31 de maio de 2007;",
    "5 - Nacional, mercadoria ou bem com conteúdo de importação inferior ou igual a 40% (quarenta por cento);",
    "6 - Estrangeira - importação direta, sem similar nacional, constante em lista de resolução do Conselho de "
    "Ministros da Câmara de Comércio Exterior (CAMEX);",
    "7 - Estrangeira - adquirida no mercado interno, sem similar nacional, constante em lista de resolução do "
    "CAMEX."};


} // namespace lancatrib

namespace {

using namespace lancatrib;

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;


const std::vector<std::string> kCSOSN = {
    "101 - Tributada pelo Simples Nacional com permissão de crédito",
    "102 - Tributada pelo Simples Nacional sem permissão de crédito",
    "103 - Isenção do ICMS no Simples Nacional para faixa de receita bruta",
    "201 - Tributada pelo Simples Nacional com permissão de crédito e com cobrança do ICMS por substituição "
    "tributária",
    "202 - Tributada pelo Simples Nacional sem permissão de crédito e com cobrança do ICMS por substituição "
    "tributária",
    "203 - Isenção do ICMS no Simples Nacional para faixa de receita bruta e com cobrança do ICMS por substituição "
    "tributária -",
    "300 - Imune",
    "400 - Não tributada pelo Simples Nacional -",
    "500 - ICMS cobrado anteriormente por substituição tributária (substituído) ou por antecipação",
    "900 - Outros"};





std::string Texto(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? std::string() : f->AsString();
}

Currency Moeda(db::ClientDataSet& cds, const char* campo)
{
  const db::TClientField* f = cds.FindField(campo);
  return !f || f->IsNull() ? Currency() : f->AsCurrency();
}

std::string Formato(Currency v)
{
  return FormatCurr("#,##0.00", v);
}

} // namespace

TfrmLancaTributacaoLogic::TfrmLancaTributacaoLogic(TRetornoTributacao retorno, db::ClientDataSet& item,
                                                   TTipoDocumento tipo, std::string crt, bool devolucao)
    : RetornoTibutacao(retorno), m_item(item), m_tipo(tipo), m_crt(std::move(crt)), m_devolucao(devolucao)
{
  for (const char* e : kEdits)
    Campos[e] = "0,00";
}

bool TfrmLancaTributacaoLogic::Entrada() const noexcept
{
  return m_tipo == TTipoDocumento::tdEntradaPropria || m_tipo == TTipoDocumento::tdEntradaTerceiros ||
         m_tipo == TTipoDocumento::tdDevolucaoSaida;
}

std::string TfrmLancaTributacaoLogic::CodigoDaEntrada(const std::string& entrada, bool csosn)
{
  return entrada.substr(0, csosn ? 3 : 2);
}

void TfrmLancaTributacaoLogic::FormShow()
{
  Regime = Trim(m_crt) == "N" ? 1 : 0;
  AbreTela();
}

void TfrmLancaTributacaoLogic::rg1Click(int item)
{
  Regime = item;
  AbreTela();
}

void TfrmLancaTributacaoLogic::AbreTela()
{
  for (const char* e : kEdits)
    Campos[e] = "0,00";
  for (const char* e : {kAliquotaICMS, kAliquotaICMSST, kAliquotaPIS, kAliquotaCOFINS, kAliquotaIPI})
    Campos[e] = "0";
  Campos[kCFOPManual].clear();
  Origem = 0;
  CSTFederais = 0;
  CSTIPI = 0;
  ModBCST = -1;
  CarregaCSTEstaduais();
  CarregaCSTFederais();
  Foco = "cbCSTItens";
  Preenche();
}

void TfrmLancaTributacaoLogic::CarregaCSTEstaduais()
{
  ListaICMS = Regime == 1 ? TListasTributos::CSTICMS() : kCSOSN;
  CSTItens = static_cast<int>(ListaICMS.size()) - 1;  // "90 Outros" / "900 - Outros"
  TrocaCSTICMS();
}

void TfrmLancaTributacaoLogic::CarregaCSTFederais()
{
  ListaPISCOFINS = Entrada() ? ListaCSTFederaisEntrada() : ListaCSTFederaisSaida();
  ListaIPI = Entrada() ? ListaCSTIPIEntrada() : ListaCSTIPISaida();
  CSTFederais = static_cast<int>(ListaPISCOFINS.size()) - 1;
  CSTIPI = static_cast<int>(ListaIPI.size()) - 1;
  TrocaCSTPISCofins();
  TrocaCSTIPI();
}

void TfrmLancaTributacaoLogic::EncontraCST(const std::string& CSTPisCofins, const std::string& CSTICMS,
                                           const std::string& CSTIPI_)
{
  auto encontra = [](const std::vector<std::string>& lista, const std::string& codigo, bool csosn, int& indice) {
    const std::string c = Trim(codigo);
    if (c.empty())
      return;
    indice = 0;
    for (size_t i = 0; i < lista.size(); ++i)
      if (CodigoDaEntrada(lista[i], csosn) == c)
        indice = static_cast<int>(i);
  };
  encontra(ListaPISCOFINS, CSTPisCofins, false, CSTFederais);
  encontra(ListaIPI, CSTIPI_, false, CSTIPI);
  // The item's ICMS code as it stands: a CST may carry the origin before it ("000"), and a code of
  // the other regime's list switches the list, so that saving the form keeps the code the item has
  // instead of the first one of the list.
  auto posicao = [](const std::vector<std::string>& lista, std::string c, bool csosn) {
    if (!csosn && c.size() == 3)
      c = c.substr(1);
    for (size_t i = 0; i < lista.size(); ++i)
      if (CodigoDaEntrada(lista[i], csosn) == c)
        return static_cast<int>(i);
    return -1;
  };
  const std::string icms = Trim(CSTICMS);
  if (!icms.empty()) {
    int i = posicao(ListaICMS, icms, Regime == 0);
    if (i < 0) {
      const std::vector<std::string> outra = Regime == 1 ? kCSOSN : TListasTributos::CSTICMS();
      if (const int j = posicao(outra, icms, Regime == 1); j >= 0) {
        Regime = Regime == 1 ? 0 : 1;
        ListaICMS = outra;
        i = j;
      }
    }
    CSTItens = i < 0 ? 0 : i;
  }
  TrocaCSTICMS();
  TrocaCSTPISCofins();
  TrocaCSTIPI();
}

Currency TfrmLancaTributacaoLogic::TotalItem() const
{
  return Moeda(m_item, "VALORTOTAL");
}

Currency TfrmLancaTributacaoLogic::TotalLiquido() const
{
  // A staging row carries one discount; an invoice item its own and its share of the header's.
  if (RetornoTibutacao == TRetornoTributacao::rtImportacao)
    return TotalItem() - Moeda(m_item, "DESCONTO");
  return TotalItem() - (Moeda(m_item, "DESCONTOS") + Moeda(m_item, "DESCONTO_RATEIO"));
}

void TfrmLancaTributacaoLogic::TrocaCSTICMS()
{
  if (Regime != 1 || CSTItens < 0 || CSTItens >= static_cast<int>(ListaICMS.size()))
    return;
  const std::string c = CodigoDaEntrada(ListaICMS[CSTItens], false);
  if (c == "00" || c == "10" || c == "20" || c == "51" || c == "70" || c == "90") {
    Campos[kBaseICMS] = CurrToStr(TotalLiquido());
    ValorICMS();
  }
}

void TfrmLancaTributacaoLogic::TrocaCSTPISCofins()
{
  if (CSTFederais < 0 || CSTFederais >= static_cast<int>(ListaPISCOFINS.size()))
    return;
  const int c = StrToIntDef(CodigoDaEntrada(ListaPISCOFINS[CSTFederais], false), -1);
  const bool mantem = Entrada() ? (c >= 70 && c <= 75) : (c >= 4 && c <= 9);
  if (mantem)
    return;
  Campos[kBasePISCOFINS] = CurrToStr(TotalLiquido());
  ValoresPISCOFINS(true, true);
}

void TfrmLancaTributacaoLogic::TrocaCSTIPI() {}

Currency TfrmLancaTributacaoLogic::Le(const char* campo) const
{
  const auto i = Campos.find(campo);
  return StrToCurr(TiraPontos(i == Campos.end() ? std::string() : Trim(i->second)));
}

Currency TfrmLancaTributacaoLogic::LeOuZero(const char* campo) const
{
  const auto i = Campos.find(campo);
  return ValorDigitado(i == Campos.end() ? std::string() : i->second, Currency());
}

void TfrmLancaTributacaoLogic::Poe(const char* campo, Currency v)
{
  Campos[campo] = Formato(v);
}

void TfrmLancaTributacaoLogic::ValorICMS()
{
  const Currency base = Le(kBaseICMS), aliquota = Le(kAliquotaICMS);
  Poe(kICMS, Currency::Divide(Currency::Multiply(base, aliquota, kPar), Currency(100), kPar));
}

void TfrmLancaTributacaoLogic::ValorICMSST()
{
  const Currency base = Le(kBaseICMSST), aliquota = Le(kAliquotaICMSST), icms = Le(kICMS);
  Poe(kICMSST, Currency::Divide(Currency::Multiply(base, aliquota, kPar), Currency(100), kPar) - icms);
}

void TfrmLancaTributacaoLogic::ValoresPISCOFINS(bool pis, bool cofins)
{
  const Currency base = Le(kBasePISCOFINS);
  if (pis)
    Poe(kValorPIS, Currency::Divide(Currency::Multiply(base, Le(kAliquotaPIS), kPar), Currency(100), kPar));
  if (cofins)
    Poe(kValorCOFINS, Currency::Divide(Currency::Multiply(base, Le(kAliquotaCOFINS), kPar), Currency(100), kPar));
}

void TfrmLancaTributacaoLogic::ValorIPI()
{
  Poe(kIPI, Currency::Divide(Currency::Multiply(Le(kBaseIPI), Le(kAliquotaIPI), kPar), Currency(100), kPar));
}

void TfrmLancaTributacaoLogic::Altera(const std::string& campo, bool foco)
{
  if (campo == kAliquotaICMS || campo == kBaseICMS)
    ValorICMS();
  else if ((campo == kBaseICMSST || campo == kAliquotaICMSST || campo == kMVA) && foco)
    ValorICMSST();
  else if (campo == kAliquotaPIS)
    ValoresPISCOFINS(true, false);
  else if (campo == kAliquotaCOFINS)
    ValoresPISCOFINS(false, true);
  else if (campo == kBasePISCOFINS)
    ValoresPISCOFINS(true, true);
  else if (campo == kAliquotaIPI || campo == kBaseIPI)
    ValorIPI();
  else if ((campo == kAliquotaOutros || campo == kValorOutros) && foco)
    CalculaOutros(campo == kAliquotaOutros);
  else if ((campo == kAliquotaOutrosST || campo == kValorOutrosST) && foco)
    CalculaOutrosST(campo == kAliquotaOutrosST);
}

namespace {

// The amount from a percentage of `total`, or the percentage the amount is of it, at 4 places.
Currency Outros(bool percentual, Currency valor, Currency total)
{
  if (percentual)
    return Currency::Divide(Currency::Multiply(valor, total, kPar), Currency(100), kPar).RoundTo(4, kPar);
  if (total.IsZero())
    return {};
  return Currency::Divide(Currency::Multiply(valor, Currency(100), kPar), total, kPar).RoundTo(4, kPar);
}

} // namespace

void TfrmLancaTributacaoLogic::CalculaOutros(bool percentual)
{
  if (percentual)
    Poe(kValorOutros, Outros(true, Le(kAliquotaOutros), TotalItem()));
  else
    Poe(kAliquotaOutros, Outros(false, Le(kValorOutros), TotalItem()));
}

void TfrmLancaTributacaoLogic::CalculaOutrosST(bool percentual)
{
  if (percentual)
    Poe(kValorOutrosST, Outros(true, Le(kAliquotaOutrosST), TotalItem()));
  else
    Poe(kAliquotaOutrosST, Outros(false, Le(kValorOutrosST), TotalItem()));
}

void TfrmLancaTributacaoLogic::Preenche()
{
  if (!m_item.Active() || (m_item.IsEmpty() && m_item.State() != db::TDataSetState::dsInsert))
    return;
  const bool xml = RetornoTibutacao == TRetornoTributacao::rtImportacao;
  Caption = "Tributação - Produto: " + Texto(m_item, xml ? "CODIGOXML" : "CODIGOPRODUTO") + " - " +
            Texto(m_item, "DESCRICAO");
  EncontraCST(Texto(m_item, "CSTPIS"), Texto(m_item, "CSTICMS"), Texto(m_item, "CSTIPI"));
  auto taxa = [this](const char* campo, const char* coluna) { Campos[campo] = CurrToStr(Moeda(m_item, coluna)); };
  auto valor = [this](const char* campo, const char* coluna) { Poe(campo, Moeda(m_item, coluna)); };
  valor(kAliquotaICMS, "ALIQUOTAICMS");
  valor(kBaseICMS, "BASEICMS");
  valor(kICMS, "VALORICMS");
  taxa(kAliquotaICMSST, "ALIQUOTAICMSST");
  valor(kBaseICMSST, "BASEICMSST");
  valor(kICMSST, "VALORICMSST");
  valor(kBasePISCOFINS, "BASEPIS");
  taxa(kAliquotaPIS, "ALIQUOTAPIS");
  valor(kValorPIS, "VALORPIS");
  taxa(kAliquotaCOFINS, "ALIQUOTACOFINS");
  valor(kValorCOFINS, "VALORCOFINS");
  taxa(kAliquotaIPI, "ALIQUOTAIPI");
  valor(kBaseIPI, "BASEIPI");
  valor(kIPI, "VALORIPI");
  valor(kMVA, xml ? "VALORMVA" : "CORINGAICMSST");
  const db::TClientField* modalidade = m_item.FindField(xml ? "MODBASEST" : "TIPOBCICMSST");
  const int m = !modalidade || modalidade->IsNull() ? -1 : modalidade->AsInteger();
  ModBCST = m >= 0 && m < static_cast<int>(ListaModBCST().size()) ? m : -1;
  const std::string origem = Texto(m_item, "ORIGEM_CST").substr(0, 1);
  Origem = 0;
  for (size_t i = 0; !origem.empty() && i < kOrigens.size(); ++i)
    if (kOrigens[i].substr(0, 1) == origem)
      Origem = static_cast<int>(i);
}

void TfrmLancaTributacaoLogic::PreencheBases(const std::string& titulo, Currency baseICMS, Currency basePISCOFINS)
{
  if (!titulo.empty())
    Caption = titulo;
  Poe(kBaseICMS, baseICMS);
  Poe(kBasePISCOFINS, basePISCOFINS);
}

void TfrmLancaTributacaoLogic::Tributacao()
{
  const bool xml = RetornoTibutacao == TRetornoTributacao::rtImportacao;
  auto entrada = [](const std::vector<std::string>& lista, int i) {
    return i >= 0 && i < static_cast<int>(lista.size()) ? lista[i] : std::string();
  };
  const std::string icms = CodigoDaEntrada(entrada(ListaICMS, CSTItens), Regime == 0);
  const std::string piscofins = CodigoDaEntrada(entrada(ListaPISCOFINS, CSTFederais), false);
  const std::string ipi = CodigoDaEntrada(entrada(ListaIPI, CSTIPI), false);
  const std::string origem = entrada(kOrigens, Origem).substr(0, 1);
  const std::string cfop = Trim(Campos[kCFOPManual]);
  if (m_item.State() != db::TDataSetState::dsEdit && m_item.State() != db::TDataSetState::dsInsert)
    m_item.Edit();
  // A staging row keeps the XML's floating columns as they are typed; an item keeps Currency.
  auto poe = [this, xml](const char* coluna, Currency v) {
    db::TClientField& f = m_item.FieldByName(coluna);
    if (xml && f.DataType() == db::TFieldType::ftFloat)
      f.AsFloat(v.ToDouble());
    else
      f.AsCurrency(v);
  };
  if (!cfop.empty())
    m_item.FieldByName("CFOP").AsString(cfop);
  m_item.FieldByName("CSTICMS").AsString(icms);
  m_item.FieldByName("CSTPIS").AsString(piscofins);
  m_item.FieldByName("CSTCOFINS").AsString(piscofins);
  m_item.FieldByName("CSTIPI").AsString(ipi);
  const Currency aliquotaICMS = LeOuZero(kAliquotaICMS), aliquotaST = LeOuZero(kAliquotaICMSST);
  const Currency basePISCOFINS = LeOuZero(kBasePISCOFINS);
  poe("BASEICMS", LeOuZero(kBaseICMS));
  poe("BASEICMSST", LeOuZero(kBaseICMSST));
  poe("BASEPIS", basePISCOFINS);
  poe("BASECOFINS", basePISCOFINS);
  poe("BASEIPI", LeOuZero(kBaseIPI));
  poe("ALIQUOTAICMS", aliquotaICMS);
  poe("ALIQUOTAICMSST", aliquotaST);
  poe("ALIQUOTAPIS", LeOuZero(kAliquotaPIS));
  poe("ALIQUOTACOFINS", LeOuZero(kAliquotaCOFINS));
  poe("ALIQUOTAIPI", LeOuZero(kAliquotaIPI));
  poe("VALORPIS", LeOuZero(kValorPIS));
  poe("VALORCOFINS", LeOuZero(kValorCOFINS));
  poe("VALORIPI", LeOuZero(kIPI));
  poe("VALOROUTROSST", LeOuZero(kValorOutrosST));
  poe("VALOROUTROSVALORES", LeOuZero(kValorOutros));
  poe("CORINGAICMSST", LeOuZero(kMVA));
  if (xml) {
    poe("VALORICMS", LeOuZero(kICMS));
    poe("VALORICMSST", LeOuZero(kICMSST));
    m_item.FieldByName("TRIBLANCADA").AsBoolean(true);
    m_item.Post();
    return;
  }
  m_item.FieldByName("ORIGEM_CST").AsString(origem);
  poe("VALORICMS", aliquotaICMS.Sign() > 0 ? LeOuZero(kICMS) : Currency());
  poe("VALORICMSST", aliquotaST.Sign() > 0 ? LeOuZero(kICMSST) : Currency());
  m_item.FieldByName("TIPOBCICMSST").AsInteger(ModBCST);
  // What was typed stays through the recalculations of the document.
  m_item.FieldByName("TRIBUTACAODIGITADA").AsInteger(1);
  if (!m_devolucao)
    for (const char* c : {"VALORCUSTO", "SEGURO", "FRETE", "OUTROS"})
      poe(c, Currency());
}
