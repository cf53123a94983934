// The invoice's totals: the header rebuilt from the items and services, the services discount
// spread over the service rows, the amount left for the payment operations, and the header fields
// in which the document's discount, freight, insurance, other charges and outside value are typed.

#include "invoices/uNFLogic.h"

#include "core/persistence/uDataSets.h"
#include "core/routines/uFormulas.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

namespace {

constexpr TRoundingMode kPar = TRoundingMode::HalfEven;

std::string Fmt(Currency v)
{
  return FormatCurr("#,##0.00", v);
}

bool Editando(const db::ClientDataSet& cds)
{
  return cds.State() == db::TDataSetState::dsEdit || cds.State() == db::TDataSetState::dsInsert;
}

void Poe(db::ClientDataSet& cds, const char* campo, Currency v)
{
  cds.FieldByName(campo).AsCurrency(v);
}

// The header value fields: the column each writes and the counter it resets.
struct TCampoCabecalho {
  const char* Campo;
  const char* Coluna;
  Currency nf::TVariavel::*Contador;
};
constexpr TCampoCabecalho kCamposCabecalho[] = {
    {"dbedTotalFrete", "VALORFRETE", &nf::TVariavel::VALORFRETE},
    {"dbedTotalSeguro", "VALORACRESCIMO", &nf::TVariavel::VALORACRESCIMO},
    {"dbedTotalOutros", "VALOROUTROS", &nf::TVariavel::VALOROUTROS},
    {"dbedForaTotal", "VALORFORA", &nf::TVariavel::VALORFORA},
};

const TCampoCabecalho* CampoCabecalho(const std::string& nome)
{
  for (const TCampoCabecalho& c : kCamposCabecalho)
    if (nome == c.Campo)
      return &c;
  return nullptr;
}

} // namespace

void TfrmNFLogic::CalculaTotalNF()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& nf = d.cdsNF;
  db::ClientDataSet& it = d.cdsProdutosNF;
  db::ClientDataSet& sv = d.cdsServicosNF;
  int ordem = 0;
  int limite = 0;
  try {
    limite = ConfigInt("NF_ITENSLIMITEPARANOTA");
  } catch (const std::exception&) {
  }

  struct TSomas {
    Currency nac, imp, est, mun, bICMS, bST, bPIS, bCOFINS, bIPI, vICMS, vST, vPIS, vCOFINS, vIPI, freteSomado,
        frete, outros, seguro, descontos, rateio, comissao, baseISS, valorISS, total;
  } s;
  bool importacao = false;
  if (it.Active() && !it.IsEmpty()) {
    if (Editando(it))
      it.Post();
    // The rows are walked by their keys: renumbering moves a row when the grid is ordered by IDORDEM.
    std::vector<Variant> chaves;
    for (int r = 1; r <= it.RecordCount(); ++r)
      chaves.push_back(it.ValueAt(r, "CODIGO"));
    for (const Variant& chave : chaves) {
      if (!it.Locate("CODIGO", {chave}))
        continue;
      const std::string cfop = it.FieldByName("CFOP").IsNull() ? std::string() : it.FieldByName("CFOP").AsString();
      importacao = !cfop.empty() && cfop[0] == '3';
      Tela.SomaICMSVisivel = importacao;
      if (!importacao)
        Tela.SomaICMS = false;
      auto v = [&it](const char* c) { return ValorCampo(it, c); };
      s.nac += v("IMPESTIMADO_NAC");
      s.imp += v("IMPESTIMADO_IMP");
      s.est += v("IMPESTIMADO_EST");
      s.mun += v("IMPESTIMADO_MUN");
      s.bICMS += v("BASEICMS");
      s.bST += v("BASEICMSST");
      s.bPIS += v("BASEPIS");
      s.bCOFINS += v("BASECOFINS");
      s.bIPI += v("BASEIPI");
      s.vICMS += v("VALORICMS");
      s.vST += v("VALORICMSST");
      s.vPIS += v("VALORPIS");
      s.vCOFINS += v("VALORCOFINS");
      s.vIPI += v("VALORIPI");
      s.freteSomado += v("FRETE");
      s.descontos += v("DESCONTOS");
      s.rateio += v("DESCONTO_RATEIO");
      s.comissao += v("COMISSAO");
      s.baseISS += v("BASEISS");
      s.valorISS += v("VALORISS");
      s.total += v("VALORTOTAL");
      if (TipoDocumento == TTipoDocumento::tdEntradaTerceiros) {
        s.frete += v("FRETE");
        s.outros += v("OUTROS");
        s.seguro += v("SEGURO");
      }
      it.Edit();
      ++ordem;
      it.FieldByName("IDORDEM").AsInteger(ordem);
      if (limite > 0 && (Evento == TEvento::tNovo || Evento == TEvento::tFatura) && Variavel.PERGUNTA &&
          ordem > limite) {
        Mostra(eMSG::MSG_WAR, "Não é permitido vender itens acima do limite.", {},
               "Para liberar, é necessário possuir permissão especial de usuário.");
        if (m_ctx.Telas.PermissaoEspecial && m_ctx.Telas.PermissaoEspecial(101)) {
          Variavel.PERGUNTA = false;
        } else {
          it.Cancel();
          it.Delete();
          LiberaTecladoMouse();
          return;
        }
      }
      it.Post();
    }
  }
  Importacao = importacao;
  Variavel.ORDEMPRODUTO = ordem;

  Currency totalServicos, descontoServicos;
  if (sv.Active())
    for (int r = 1; r <= sv.RecordCount(); ++r) {
      sv.SetRecNo(r);
      totalServicos += ValorCampo(sv, "VALORTOTAL");
      descontoServicos += ValorCampo(sv, "DESCONTO_RATEIO");
    }
  if (TipoDocumento != TTipoDocumento::tdEntradaTerceiros) {
    s.frete = ValorCampo(nf, "VALORFRETE");
    s.outros = ValorCampo(nf, "VALOROUTROS");
    s.seguro = ValorCampo(nf, "VALORACRESCIMO");
  }

  if (Editando(nf)) {
    Poe(nf, "COMISSAO", s.comissao);
    Poe(nf, "VALORCONSUMO", Currency());
    Poe(nf, "VALORENERGIA", Currency());
    Poe(nf, "VALORSERVICO", totalServicos);
    Poe(nf, "VALORPRODUTO", s.total);
    Currency total = s.total - (s.descontos + s.rateio) - descontoServicos + totalServicos + s.frete + s.outros +
                     s.seguro + s.vIPI + s.vST;
    Poe(nf, "BASEICMS", s.bICMS);
    Poe(nf, "BASEICMSST", s.bST);
    Poe(nf, "BASEPIS", s.bPIS);
    Poe(nf, "BASECOFINS", s.bCOFINS);
    Poe(nf, "BASEIPI", s.bIPI);
    Poe(nf, "VALORICMS", s.vICMS);
    Poe(nf, "VALORICMSST", s.vST);
    Poe(nf, "VALORPIS", s.vPIS);
    Poe(nf, "VALORCOFINS", s.vCOFINS);
    Poe(nf, "VALORIPI", s.vIPI);
    Poe(nf, "VALORFRETE_SOMADO", s.freteSomado);
    Poe(nf, "VALORFRETE", s.frete);
    Poe(nf, "VALOROUTROS", s.outros);
    Poe(nf, "VALORACRESCIMO", s.seguro);
    Poe(nf, "VALORDESCONTO", s.descontos + s.rateio);
    Poe(nf, "VALORDESCONTOS_PROD", s.descontos);
    Poe(nf, "VALORDESCONTOS_NF", s.rateio);
    Poe(nf, "VALORDESCONTOS_SERV", descontoServicos);
    Poe(nf, "TOTALITENS", Currency(ordem));
    Poe(nf, "IMPOSTOS_NAC", s.nac);
    Poe(nf, "IMPOSTOS_IMP", s.imp);
    Poe(nf, "IMPOSTOS_EST", s.est);
    Poe(nf, "IMPOSTOS_MUN", s.mun);
    Poe(nf, "IMPOSTOSTOTAIS", s.nac + s.imp + s.est + s.mun);
    Poe(nf, "BASEISS", s.baseISS);
    Poe(nf, "VALORISS", s.valorISS);
    Variavel.VALOROUTROS = s.outros;
    Variavel.VALORFRETE = s.frete;
    Variavel.VALORACRESCIMO = s.seguro;
    if (importacao && Tela.SomaICMS)
      total += s.vICMS;
    Poe(nf, "VALORTOTAL", total);
    const std::pair<const char*, const char*> mostra[] = {
        {"dbedTotalProdutos", "VALORPRODUTO"},   {"dbedTotalServicos", "VALORSERVICO"},
        {"dbedTotalNF", "VALORTOTAL"},           {"dbedTotalDescontos", "VALORDESCONTO"},
        {"dbedTotalItens", "TOTALITENS"},        {"dbedTotalBaseICMS", "BASEICMS"},
        {"dbedTotalBaseICMSST", "BASEICMSST"},   {"dbedTotalBasePis", "BASEPIS"},
        {"dbedTotalBaseCofins", "BASECOFINS"},   {"dbedTotalBaseIPI", "BASEIPI"},
        {"dbedTotalValorICMS", "VALORICMS"},     {"dbedTotalValorICMSST", "VALORICMSST"},
        {"dbedTotalValorPIS", "VALORPIS"},       {"dbedTotalValorCofins", "VALORCOFINS"},
        {"dbedTotalValorIPI", "VALORIPI"},       {"dbedTotalFrete", "VALORFRETE"},
        {"dbedTotalSeguro", "VALORACRESCIMO"},   {"dbedTotalOutros", "VALOROUTROS"}};
    for (const auto& [controle, coluna] : mostra)
      Tela.Totais[controle] = Fmt(ValorCampo(nf, coluna));
  }
  Tela.Totais["edValorOP"] = CalculaTotalOperacao();
  Tela.TributacaoHabilitada = !(ValorCampo(nf, "VALORTOTAL") > Currency());
  LiberaTecladoMouse();
}

std::string TfrmNFLogic::CalculaTotalOperacao()
{
  db::ClientDataSet& op = dmDataSets().cdsOperacaoNF;
  Currency pago;
  if (op.Active())
    for (int r = 1; r <= op.RecordCount(); ++r) {
      op.SetRecNo(r);
      pago += ValorCampo(op, "VALORTOTAL");
    }
  const Currency total = ValorDigitado(Fmt(ValorCampo(dmDataSets().cdsNF, "VALORTOTAL")), Currency());
  return Fmt(total - pago);
}

void TfrmNFLogic::RecalculaDescServicos()
{
  db::ClientDataSet& sv = dmDataSets().cdsServicosNF;
  if (sv.Active() && !sv.IsEmpty()) {
    if (Editando(sv))
      sv.Post();
    // The discount is shared once over the pass, over the services as they stand: a base or a
    // remainder left from an earlier pass (a service added or removed since) would skew the shares.
    Variavel.TOTALSERVICO = sv.Sum("VALORTOTAL");
    Variavel.DESCONTO_SERVICO = ValorCampo(dmDataSets().cdsNF, "VALORDESCONTOS_SERV");
    for (sv.First(); !sv.Eof(); sv.Next()) {
      sv.Edit();
      RecalculaRateioServico();
      sv.Post();
    }
  }
  LiberaTecladoMouse();
}

void TfrmNFLogic::RecalculaRateioServico()
{
  TdmDataSets& d = dmDataSets();
  db::ClientDataSet& sv = d.cdsServicosNF;
  db::ClientDataSet& nf = d.cdsNF;
  // With no base there is no share to work out: the rows keep the shares they had.
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency()) || !Editando(sv) || Variavel.TOTALSERVICO.IsZero())
    return;
  const Currency desconto = ValorCampo(nf, "VALORDESCONTOS_SERV");
  Currency parte = ParteRateio(desconto, ValorCampo(sv, "VALORTOTAL"), Variavel.TOTALSERVICO);
  Variavel.DESCONTO_SERVICO -= parte;
  if (sv.RecNo() == sv.RecordCount()) {
    // The last row always takes the rounding's remainder, so that the shares add up to the discount.
    parte += Variavel.DESCONTO_SERVICO;
    if (parte.Sign() < 0)
      parte = Currency();
    Variavel.DESCONTO_SERVICO = parte;
  }
  Poe(sv, "DESCONTO_RATEIO", parte);
}

void TfrmNFLogic::ValorCabecalhoChange(const std::string& campo, const std::string& texto)
{
  const TCampoCabecalho* c = CampoCabecalho(campo);
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!c || !Editando(nf) || !(ValorCampo(nf, "VALORTOTAL") > Currency()))
    return;
  Poe(nf, c->Coluna, ValorDigitado(texto, Currency()));
  Variavel.*(c->Contador) = ValorCampo(nf, c->Coluna);
}

void TfrmNFLogic::ValorCabecalhoExit(const std::string& campo, const std::string& texto)
{
  const TCampoCabecalho* c = CampoCabecalho(campo);
  if (!c)
    return;
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency())) {
    Tela.Totais[campo] = "0,00";
    return;
  }
  Variavel.TOTALNF = ValorCampo(nf, "VALORTOTAL");
  RecalculaTributos();
  CalculaTotalNF();
  if (c->Coluna == std::string("VALORFORA")) {
    if (Editando(nf))
      Poe(nf, "VALORFORA", ValorDigitado(texto, Currency()));
    Tela.Totais[campo] = Fmt(ValorCampo(nf, "VALORFORA"));
    Variavel.VALORFORA = ValorCampo(nf, "VALORFORA");
    return;
  }
  Tela.Totais[campo] = Fmt(ValorCampo(nf, c->Coluna));
  Variavel.VALORFRETE = ValorCampo(nf, "VALORFRETE");
  Variavel.VALORACRESCIMO = ValorCampo(nf, "VALORACRESCIMO");
  Variavel.VALOROUTROS = ValorCampo(nf, "VALOROUTROS");
  Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
}

void TfrmNFLogic::dbedTotalDescontosChange(const std::string& texto)
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(Variavel.TOTALNF > Currency()))
    return;
  const Currency v = ValorDigitado(texto, Currency());
  if (ValorCampo(nf, "VALORPRODUTO") > v) {
    if (Editando(nf)) {
      const Currency proprios = ValorCampo(nf, "VALORDESCONTOS_PROD");
      Poe(nf, "VALORDESCONTOS_NF", proprios < v ? v - proprios : Currency());
    }
    Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
  } else {
    Mostra(eMSG::INF_OTHER, "Desconto não pode ser maior que o total da nota!", "DOCUMENTOS");
  }
  const Currency p = Currency::Divide(Currency::MultiplyInt(v, 100), Variavel.TOTALNF, kPar);
  Tela.Totais["dbedTotalDescontoPercentual"] = p.Sign() < 0 ? "0,00" : Fmt(p);
}

void TfrmNFLogic::dbedTotalDescontosExit()
{
  if (TipoDocumento == TTipoDocumento::tdSaida && ConfigInt("NF_PERMITEDESCONTOTOTAL") != 1)
    return;
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency())) {
    Tela.Totais["dbedTotalDescontos"] = "0,00";
    return;
  }
  RecalculaTributos();
  CalculaTotalNF();
  Tela.Totais["dbedTotalDescontos"] = Fmt(ValorCampo(nf, "VALORDESCONTO"));
  Variavel.TOTALNF = ValorCampo(nf, "VALORPRODUTO");
  Variavel.VALORFRETE = ValorCampo(nf, "VALORFRETE");
  Variavel.VALORACRESCIMO = ValorCampo(nf, "VALORACRESCIMO");
  Variavel.VALOROUTROS = ValorCampo(nf, "VALOROUTROS");
  Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
}

void TfrmNFLogic::dbedDescPercentualChange(const std::string& texto)
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency()) || !Editando(nf))
    return;
  const Currency p = ValorDigitado(texto, Currency());
  Tela.Totais["dbedDescPercentual"] = texto;
  if (p < Currency(100) && p > Currency()) {
    const Currency base = ValorCampo(nf, "VALORTOTAL") + ValorCampo(nf, "VALORDESCONTOS_NF");
    Poe(nf, "VALORDESCONTOS_NF", Currency::Divide(Currency::Multiply(base, p, kPar), Currency(100), kPar));
    Tela.Totais["dbedTotalDescontos"] = Fmt(ValorCampo(nf, "VALORDESCONTOS_PROD") + ValorCampo(nf, "VALORDESCONTOS_NF"));
  } else {
    Tela.Totais["dbedTotalDescontos"] = "0,00";
    Poe(nf, "VALORDESCONTOS_NF", Currency());
  }
  Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
}

void TfrmNFLogic::dbedDescPercentualExit()
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency())) {
    Tela.Totais["dbedTotalDescontos"] = Tela.Totais["dbedDescPercentual"] = "0,00";
    return;
  }
  RecalculaTributos();
  CalculaTotalNF();
  Tela.Totais["dbedTotalDescontos"] = Fmt(ValorCampo(nf, "VALORDESCONTO"));
  Variavel.VALORFRETE = ValorCampo(nf, "VALORFRETE");
  Variavel.VALORACRESCIMO = ValorCampo(nf, "VALORACRESCIMO");
  Variavel.VALOROUTROS = ValorCampo(nf, "VALOROUTROS");
  Variavel.DESCONTO = ValorCampo(nf, "VALORDESCONTOS_NF");
}

void TfrmNFLogic::DescontoProdutosDblClick(bool semTipo)
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  if (!(ValorCampo(nf, "VALORTOTAL") > Currency()) || !m_ctx.Telas.Desconto)
    return;
  if (semTipo) {
    m_ctx.Telas.Desconto(*this, "", "Valor Produtos: ", Fmt(ValorCampo(nf, "VALORPRODUTO")),
                         Tela.Totais["dbedDescPercentual"], Tela.Totais["dbedTotalDescontos"]);
    return;
  }
  if (TipoDocumento == TTipoDocumento::tdSaida && ConfigInt("NF_PERMITEDESCONTOTOTAL") != 1)
    return;
  m_ctx.Telas.Desconto(*this, "NF_P", "Valor Produtos: ", Fmt(ValorCampo(nf, "VALORPRODUTO")), "0,00", "0,00");
}

void TfrmNFLogic::cbFreteClick(int item)
{
  db::ClientDataSet& nf = dmDataSets().cdsNF;
  Tela.Frete = item;
  if (Editando(nf))
    nf.FieldByName("TIPOFRETE").AsInteger(item);
}
