#include "registers/uTributacaoLogic.h"

#include "core/startup/uConnection.h"
#include "core/routines/uFormulas.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <charconv>

namespace {

TDefinicaoCadastro DefinicaoTributacao()
{
  TDefinicaoCadastro d;
  d.Tabela = "TRIBUTACAO";
  d.Chave = "CODIGO";
  d.Registro = 22;
  d.SqlPesquisa = "SELECT * FROM TRIBUTACAO WHERE DESCRICAO LIKE CAST(:PARAM AS VARCHAR(300)) ORDER BY CODIGO";
  d.SqlCadastro = "SELECT * FROM TRIBUTACAO WHERE CODIGO = :PARAM";
  d.SqlDetalhe = "SELECT * FROM TRIBUTACAO C WHERE C.CODIGO = :ID";
  d.NomeDataSet = "TRIBUTACAO";
  d.RelatorioLista = "tributacao";
  d.RelatorioDetalhe = "detalhe_tributacao";
  d.TemValidacao = true;
  return d;
}

std::string Texto(const db::TClientField& f)
{
  return f.IsNull() ? std::string() : Trim(f.AsString());
}

// A value edit read as the stored number: thousand dots out, decimal comma. Throws EConvertError.
Currency Numero(const std::string& texto)
{
  Currency v;
  if (!TryStrToCurr(TiraPontos(Trim(texto)), v)) throw EConvertError("'" + texto + "' não é um valor numérico válido!");
  return v;
}

// The DIFAL percentages: an empty or unreadable text is 0.
Currency NumeroOuZero(const std::string& texto)
{
  return StrToCurrDef(TiraPontos(Trim(texto)), Currency());
}

// The index of the list item whose leading code, read as a number, is `codigo`; -1 when none.
int IndicePorCodigo(const std::vector<std::string>& lista, const std::string& codigo)
{
  const std::string c = Trim(codigo);
  int n = 0;
  if (c.empty() || std::from_chars(c.data(), c.data() + c.size(), n).ec != std::errc())
    throw EConvertError("'" + c + "' não é um valor inteiro válido");
  for (size_t i = 0; i < lista.size(); ++i) {
    const std::string& item = lista[i];
    int m = -1;
    const size_t fim = item.find(' ');
    if (std::from_chars(item.data(), item.data() + std::min(fim, item.size()), m).ec == std::errc() && m == n)
      return static_cast<int>(i);
  }
  return -1;
}

// The code a list's chosen item starts with: its first `tamanho` characters, "" when none is chosen.
std::string CodigoDe(const std::vector<std::string>& lista, int indice, size_t tamanho)
{
  if (indice < 0 || indice >= static_cast<int>(lista.size())) return {};
  return Trim(lista[static_cast<size_t>(indice)].substr(0, tamanho));
}

// A profile attribute of a person: 1 "Sim" (or "Contribuinte") for 1, 2 for 0, unchanged otherwise.
void Perfil(int& lista, int valor)
{
  if (valor == 1) lista = 1;
  else if (valor == 0) lista = 2;
}

} // namespace

std::string AjudaFormulas()
{
  static const char* const linhas[] = {
      "+ Soma | - Diminui | * Multiplica | / Divide",
      "ALICMS   = Alíquota:(Alíquota da tributação)",
      "ALSTICMS = Alíquota ICMS ST:(Alíquota da tributação)",
      "DESC     = Descontos:(Valor do rateio do total do desconto nos itens)",
      "OUTRO    = Outros:(Valor do outros que possa haver nos itens)",
      "FRETE    =  Frete:(Valor do rateio do total do frete nos itens)",
      "SEG      = Seguro:(Valor do rateio do total do seguro nos itens)",
      "VBP      = Valor Bruto dos Produtos:(Valor total do produto)",
      "VLP      = Valor Líquido dos Produtos:(Valor total - Descontos + (Frete + Seguro + Outros))",
      "PICMS    = Percentual ICMS",
      "PSTICMS  = Percentual ICMS ST",
      "RED      = Percentual Redução da BC ICMS",
      "CARGA    = Percentual Carga Tributário do Item",
      "VLRIPI   = Valor IPI Item",
      "BCICMS   = Base ICMS do Item",
      "BCSTICMS = Base ICMS ST do Item",
      "VLICMS   = Valor ICMS do Item",
      "VLSTICMS = Valor ICMS ST do Item"};
  std::string out;
  for (const char* l : linhas) out += std::string(l) + "\n";
  return out;
}

TfrmTributacaoLogic::TfrmTributacaoLogic(TdmConnection& dm, IMensagem& mensagem, IRelatorioCadastro& relatorio,
                                         int usuario, int empresa)
    : TfrmCadastroLogic(dm, mensagem, relatorio, usuario, empresa, DefinicaoTributacao()),
      fdqItens(dm.FDConnection1, &dm.FDTransaction1)
{
  fdqItens.SQL("SELECT * FROM TRIBUTACAO_ITENS T WHERE T.IDTRIBUTACAO = :PARAM ORDER BY T.CODIGO");
}

void TfrmTributacaoLogic::MontaTela()
{
  lbNomePessoa.clear();
  Editor.TipoEmpresa = TipoEmpresa;
}

void TfrmTributacaoLogic::AbreTela()
{
  try {
    m_dm.AbreConexao();
    db::ClientDataSet linha;
    Consulta(linha, "SELECT SUBSTRING(E.CREDITOICMS FROM 1 FOR 1) AS CRT FROM EMPRESA E WHERE E.CODIGO = :PARAM",
             {Variant(m_empresa)});
    TipoEmpresa = linha.IsEmpty() ? std::string() : Texto(linha.FieldByName("CRT"));
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgcadastro::Solicitacao, e.what());
  }
  MontaTela();
  TfrmCadastroLogic::AbreTela();
  Passo = 1;
}

void TfrmTributacaoLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  q.ParamByName("PARAM").AsString("%" + texto + "%");
}

void TfrmTributacaoLogic::Avanca()
{
  TfrmCadastroLogic::Avanca();
  ResetaEditor(true);
  Editor.CamposFederais();
}

void TfrmTributacaoLogic::ResetaEditor(bool abertura)
{
  TTributacaoItensLogic& e = Editor;
  cbUF = 0;
  cbOrigem = 0;
  e.cbCSTItens = 0;
  cbPFPJ = cbContribuinte = cbConsumidor = 0;
  if (!abertura) cbContribuinteIPI = cbIsento = cbSuframa = cbRegime = cbDifal = 0;
  e.cbModBCICMS = 3;
  e.cbModBCST = -1;
  e.cbCSTIPIEntrada = 3;
  e.cbCSTIPISaida = 3;
  e.cbCSTFederaisEntrada = 15;
  e.cbCSTFederaisSaida = 3;
  for (TCampoTributo* c : {&e.dbedPautaICMS, &e.dbedPautaICMSST, &e.dbedPautaFederaisEntrada, &e.dbedPautaFederaisSaida})
    c->Texto = "0,00";
  for (TCampoTributo* c : {&e.dbedReducaoICMS, &e.dbedCargaTributaria, &e.dbedAliquotaICMS, &e.dbedAliquotaICMSST,
                           &e.dbedAliquotaIPIEntrada, &e.dbedAliquotaIPISaida, &e.dbedAliquotaPISEntrada,
                           &e.dbedAliquotaPISSaida, &e.dbedAliquotaCofinsEntrada, &e.dbedAliquotaCofinsSaida})
    c->Texto = "0";
  if (!abertura) {
    edPercentualDestino = edPercentualFundo = edBaseUF = edBaseFundo = "0";
    edEnquadramentoIPI = "999";
  }
}

void TfrmTributacaoLogic::VaiPasso(int passo)
{
  if (passo == 6 && Passo == 5) {
    dbedCalcValorICMS = "( BCICMS * ( ALICMS / 100))";
    dbedCalcBCICMS = "VLP";
    if (TipoEmpresa != "N") dbedCalcValorICMS.clear(), dbedCalcBCICMS.clear();
  }
  Passo = passo;
}

void TfrmTributacaoLogic::AbreItens(const Variant& regra)
{
  cdsItens.Close();
  fdqItens.Close();
  fdqItens.ParamByName("PARAM").Value(regra);
  cdsItens.Open(fdqItens);
}

void TfrmTributacaoLogic::FechaItemPendente()
{
  if (!cdsItens.Active()) return;
  const db::TDataSetState s = cdsItens.State();
  if (s != db::TDataSetState::dsInsert && s != db::TDataSetState::dsEdit) return;
  if (Texto(cdsItens.FieldByName("ESTADO")).empty()) cdsItens.Cancel();
  else cdsItens.Post();
}

void TfrmTributacaoLogic::Padroes()
{
  IDTributacao = 0;
  AbreItens(Variant(-1));
  // The blank row that takes a benefit code before any item is added; never stored.
  cdsItens.Append();
  cdsCad.FieldByName("ALIQUOTAREF").AsCurrency(Currency());
  Pergunta = true;
}

void TfrmTributacaoLogic::AposAltera()
{
  try {
    IDTributacao = cdsCad.FieldByName("CODIGO").AsInteger();
    AbreItens(Variant(IDTributacao));
    if (cdsItens.IsEmpty()) cdsItens.Append();
    else {
      cdsItens.First();
      cdsItens.Edit();
    }
    const int origem = IndiceOrigem(Texto(cdsCad.FieldByName("ORIGEM")));
    if (origem >= 0) cbOrigemInicial = origem;
    const std::string cst = Texto(cdsCad.FieldByName("CST"));
    if (TipoEmpresa == "N") {
      if (const int i = IndicePorCodigo(ListaCSTICMS(), cst); i >= 0) cbCST = i;
    } else if (const int i = IndicePorCodigo(ListaCSOSN(), cst); i >= 0) cbCSON = i;
    Pergunta = true;
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, msgtributacao::FalhaAlterar, e.what());
  }
}

std::optional<TFalhaValidacao> TfrmTributacaoLogic::Checa()
{
  if (Texto(cdsCad.FieldByName("DESCRICAO")).empty())
    return TFalhaValidacao{msgtributacao::Descricao, eMSG::INF_OTHER, "dbedDescricao", "tsBasicos"};
  if (cdsItens.Active() && (cdsItens.State() == db::TDataSetState::dsInsert || !cdsItens.IsEmpty())) {
    const std::string beneficio = Texto(cdsItens.FieldByName("CODIGOBENEFICIO"));
    if (!beneficio.empty() && !ValidaCodigoBeneficio(beneficio)) {
      // The benefit code is typed on the ICMS step.
      Passo = 3;
      return TFalhaValidacao{msgtributacao::Beneficio, eMSG::MSG_WAR, "", "tsBasicos", "CODIGOBENEFICIO"};
    }
  }
  return std::nullopt;
}

void TfrmTributacaoLogic::AntesGrava()
{
  const std::string codigo =
      TipoEmpresa == "N" ? CodigoDe(ListaCSTICMS(), cbCST, 2) : CodigoDe(ListaCSOSN(), cbCSON, 3);
  cdsCad.FieldByName("CST").AsString(codigo);
  cdsCad.FieldByName("ORIGEM").AsString(CodigoDe(ListaOrigem(), cbOrigemInicial, 1));
}

void TfrmTributacaoLogic::Aplica()
{
  // The header and its items are one store: a failure at any item leaves neither in the database.
  const bool novo = cdsCad.State() == db::TDataSetState::dsInsert;
  FechaItemPendente();
  // Rows without a state (the blank row, or one given only a benefit code) are never stored.
  for (cdsItens.First(); !cdsItens.Eof();) {
    if (Texto(cdsItens.FieldByName("ESTADO")).empty()) cdsItens.Delete();
    else cdsItens.Next();
  }
  try {
    db::TTransactionScope t(m_dm.FDConnection1);
    if (novo) {
      db::Query gen(m_dm.FDConnection1, &t.GetTransaction());
      gen.SQL("SELECT GEN_ID(GEN_TRIBUTACAO_ID, 1) FROM RDB$DATABASE");
      gen.Open();
      cdsCad.FieldByName("CODIGO").AsInteger(gen.Fields(0).AsInteger());
    }
    cdsCad.Post();
    const int codigo = cdsCad.FieldByName("CODIGO").AsInteger();
    cdsCad.ApplyUpdates(t, "TRIBUTACAO", {"CODIGO"});
    for (cdsItens.First(); !cdsItens.Eof(); cdsItens.Next()) {
      cdsItens.Edit();
      cdsItens.FieldByName("IDTRIBUTACAO").AsInteger(codigo);
      cdsItens.Post();
    }
    cdsItens.ApplyUpdates(t, "TRIBUTACAO_ITENS", {"CODIGO"});
    t.Commit();
    cdsCad.MergeChangeLog();
    cdsItens.MergeChangeLog();
    IDTributacao = codigo;
  } catch (...) {
    // Nothing was stored: a new header gives its drawn key back, so the next try draws again.
    if (novo && cdsCad.Active()) {
      try {
        if (cdsCad.State() == db::TDataSetState::dsBrowse) cdsCad.Edit();
        cdsCad.FieldByName("CODIGO").Clear();
      } catch (const std::exception&) {
      }
    }
    throw;
  }
  m_dm.FDConnection1AfterCommit();
  fdqItens.Close();
}

void TfrmTributacaoLogic::InsereItem(int estado)
{
  TTributacaoItensLogic& e = Editor;
  const std::string icms =
      TipoEmpresa == "N" ? CodigoDe(ListaCSTICMS(), e.cbCSTItens, 2) : CodigoDe(ListaCSOSN(), e.cbCSONItens, 3);
  // Every number is read before the row is appended, so a text that is no number adds nothing; the
  // step of the edit that holds it comes to the front with the focus on it.
  struct TNumero {
    const char* Campo;
    const TCampoTributo* Edit;
    int Passo;
    const char* Nome;
  };
  const TNumero numeros[] = {
      {"ALIQUOTA_IPISAIDA", &e.dbedAliquotaIPISaida, 4, "dbedAliquotaIPISaida"},
      {"ALIQUOTA_IPIENTRADA", &e.dbedAliquotaIPIEntrada, 4, "dbedAliquotaIPIEntrada"},
      {"CORINGA_ICMS", &e.dbedPautaICMS, 3, "dbedPautaICMS"},
      {"CORINGA_ICMSST", &e.dbedPautaICMSST, 3, "dbedPautaICMSST"},
      {"ALIQUOTA_ICMSSAIDA", &e.dbedAliquotaICMS, 3, "dbedAliquotaICMS"},
      {"ALIQUOTA_ICMSSTSAIDA", &e.dbedAliquotaICMSST, 3, "dbedAliquotaICMSST"},
      {"REDUCAO_ICMSSAIDA", &e.dbedReducaoICMS, 3, "dbedReducaoICMS"},
      {"PAUTA_FEDERALENTRADA", &e.dbedPautaFederaisEntrada, 5, "dbedPautaFederaisEntrada"},
      {"PAUTA_FEDERALSAIDA", &e.dbedPautaFederaisSaida, 5, "dbedPautaFederaisSaida"},
      {"ALIQUOTA_PISSAIDA", &e.dbedAliquotaPISSaida, 5, "dbedAliquotaPISSaida"},
      {"ALIQUOTA_PISENTRADA", &e.dbedAliquotaPISEntrada, 5, "dbedAliquotaPISEntrada"},
      {"ALIQUOTA_COFINSSAIDA", &e.dbedAliquotaCofinsSaida, 5, "dbedAliquotaCofinsSaida"},
      {"ALIQUOTA_COFINSENTRADA", &e.dbedAliquotaCofinsEntrada, 5, "dbedAliquotaCofinsEntrada"},
      {"CARGAICMS", &e.dbedCargaTributaria, 3, "dbedCargaTributaria"}};
  std::vector<std::pair<const char*, Currency>> valores;
  for (const TNumero& n : numeros) {
    try {
      valores.emplace_back(n.Campo, Numero(n.Edit->Texto));
    } catch (const EConvertError&) {
      Passo = n.Passo;
      CampoFoco = n.Nome;
      throw;
    }
  }

  FechaItemPendente();
  cdsItens.Append();
  try {
    auto set = [this](const char* campo, const Variant& v) { cdsItens.FieldByName(campo).SetValue(v); };
    set("SOMAPISCOFINS", Variant(cbPisCofins ? 1 : 0));
    for (const auto& [campo, v] : valores) set(campo, Variant(v));
    set("FORMULA_BASEICMS", Variant(dbedCalcBCICMS));
    set("FORMULA_VALORICMS", Variant(dbedCalcValorICMS));
    set("FORMULA_BASEICMSST", Variant(dbedCalcBCICMSST));
    set("FORMULA_VALORICMSST", Variant(dbedCalcValorICMSST));
    set("FORMULA_TOTALNF", Variant(dbedCalcValorBaseIPI));
    set("ESTADO", Variant(ListaEstados().at(static_cast<size_t>(estado))));
    set("TIPO_PESSOAPFPJ", Variant(cbPFPJ));
    set("TIPO_PESSOACONTRIBUINTE", Variant(cbContribuinte));
    set("TIPO_PESSOACONSUMIDOR", Variant(cbConsumidor));
    set("CST_ICMSSAIDA", Variant(icms));
    set("ORIGEM", Variant(CodigoDe(ListaOrigem(), cbOrigem, 1)));
    const std::string saida = CodigoDe(ListaCSTFederaisSaida(), e.cbCSTFederaisSaida, 2);
    const std::string entrada = CodigoDe(ListaCSTFederaisEntrada(), e.cbCSTFederaisEntrada, 2);
    set("CST_PISSAIDA", Variant(saida));
    set("CST_COFINSSAIDA", Variant(saida));
    set("CST_PISENTRADA", Variant(entrada));
    set("CST_COFINSENTRADA", Variant(entrada));
    set("CST_IPISAIDA", Variant(CodigoDe(ListaCSTIPISaida(), e.cbCSTIPISaida, 2)));
    set("CST_IPIENTRADA", Variant(CodigoDe(ListaCSTIPIEntrada(), e.cbCSTIPIEntrada, 2)));
    set("TIPO_BASEICMS", Variant(e.cbModBCICMS));
    set("TIPO_BASEICMSST", Variant(e.cbModBCST));
    set("ALIQUOTAUFDESTINO", Variant(NumeroOuZero(edPercentualDestino)));
    set("ALIQUOTAFUNDOPROBREZA", Variant(NumeroOuZero(edPercentualFundo)));
    set("BASEUFDESTINO", Variant(NumeroOuZero(edBaseUF)));
    set("BASEFUNDOPOBREZA", Variant(NumeroOuZero(edBaseFundo)));
    set("ENQUADRAMENTOIPI", Variant(edEnquadramentoIPI));
    set("TIPO_DIFAL", Variant(cbDifal));
    set("TIPO_CONTRIBUINTEIPI", Variant(cbContribuinteIPI));
    set("TIPO_PESSOAISENTO", Variant(cbIsento));
    set("TIPO_SUFRAMA", Variant(cbSuframa));
    set("TIPO_PESSOAREGIME", Variant(cbRegime));
  } catch (...) {
    cdsItens.Cancel();
    throw;
  }
  Passo = 1;
}

void TfrmTributacaoLogic::btnSalvarItensClick()
{
  CampoFoco.clear();
  Editor.CamposFederais();
  ValidaCampos = 1;
  if (std::optional<TFalhaItem> f = Editor.ValidaItens()) {
    ValidaCampos = 0;
    MostraMensagem(eMSG::ERR_OTHER, f->Mensagem);
    Passo = f->Passo;
    CampoFoco = f->Campo;
    return;
  }
  bool replicar = false;
  if (Pergunta) {
    replicar = m_mensagem.MostraMensagem(eMSG::MSG_CONF, msgtributacao::Replicar) == MsgSim;
    Pergunta = false;
  }
  try {
    for (const std::string& uf : EstadosDoItem(cbUF, replicar)) {
      std::string indice;
      BuscaEstado(uf, indice);
      InsereItem(std::stoi(indice));
    }
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, e.what());
    return;
  }
  ResetaEditor(false);
}

void TfrmTributacaoLogic::btnDelItensClick()
{
  if (!cdsItens.Active()) return;
  if (cdsItens.State() == db::TDataSetState::dsInsert) {
    cdsItens.Cancel();
    return;
  }
  if (cdsItens.IsEmpty()) return;
  cdsItens.Cancel();
  cdsItens.Delete();
}

void TfrmTributacaoLogic::btnDetalhamentoClick()
{
  try {
    FechaItemPendente();
    if (!cdsItens.Active() || cdsItens.IsEmpty()) return;
    m_dm.prmRelatorio = "tributacao_detalhes";
    m_relatorio.Mostra("tributacao_detalhes", TabelaRelatorio(cdsItens, "DETALHESTRIBUTACAO"),
                       {{"MORV_TIPOEMPRESA", Variant(TipoEmpresa)}});
  } catch (const std::exception& e) {
    MostraMensagem(eMSG::ERR_OTHER, e.what());
  }
}

void TfrmTributacaoLogic::RecebePessoa(const std::vector<TEscrita>& escritas)
{
  TBUSCAPESSOAS p;
  auto inteiro = [](const Variant& v) { return v.IsNull() ? -1 : StrToIntDef(v.AsString(), -1); };
  for (const TEscrita& e : escritas) {
    const std::string texto = e.Valor.IsNull() ? std::string() : Trim(e.Valor.AsString());
    if (e.Tipo == TTipoEscrita::Texto && e.Destino == "lbNomePessoa") lbNomePessoa = texto;
    if (e.Tipo != TTipoEscrita::Campo) continue;
    const std::string& d = e.Destino;
    if (d == "varPessoas.ID") p.ID = std::max(0, inteiro(e.Valor));
    else if (d == "varPessoas.NOME") p.NOME = texto;
    else if (d == "varPessoas.PESSOAFISICAJURIDICA") p.PESSOAFISICAJURIDICA = texto;
    else if (d == "varPessoas.CONTRIBUINTEICMS") p.CONTRIBUINTEICMS = inteiro(e.Valor);
    else if (d == "varPessoas.CONSUMIDORFINAL") p.CONSUMIDORFINAL = inteiro(e.Valor);
    else if (d == "varPessoas.CONTRIBUINTEIPI") p.CONTRIBUINTEIPI = inteiro(e.Valor);
    else if (d == "varPessoas.ISENTO") p.ISENTO = inteiro(e.Valor);
    else if (d == "varPessoas.SUFRAMA") p.SUFRAMA = inteiro(e.Valor);
    else if (d == "varPessoas.REGIME") p.REGIME = inteiro(e.Valor);
    else if (d == "varPessoas.UF") p.UF = texto;
  }
  varPessoas = p;
}

void TfrmTributacaoLogic::PessoaTributacao()
{
  if (varPessoas.ID <= 0) return;
  std::string indice;
  BuscaEstado(varPessoas.UF, indice);
  int uf = -1;
  if (indice.empty() || std::from_chars(indice.data(), indice.data() + indice.size(), uf).ec != std::errc()) {
    MostraMensagem(eMSG::ERR_OTHER, "'" + varPessoas.UF + "' não é um valor inteiro válido");
    return;
  }
  cbUF = uf;
  if (varPessoas.PESSOAFISICAJURIDICA == "F") cbPFPJ = 1;
  else if (varPessoas.PESSOAFISICAJURIDICA == "J") cbPFPJ = 2;
  Perfil(cbContribuinte, varPessoas.CONTRIBUINTEICMS);
  Perfil(cbConsumidor, varPessoas.CONSUMIDORFINAL);
  Perfil(cbContribuinteIPI, varPessoas.CONTRIBUINTEIPI);
  Perfil(cbIsento, varPessoas.ISENTO);
  Perfil(cbSuframa, varPessoas.SUFRAMA);
  Perfil(cbRegime, varPessoas.REGIME);
}
