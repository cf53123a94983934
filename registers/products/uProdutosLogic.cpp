#include "registers/products/uProdutosLogic.h"

#include "registers/people/uCadastros.h"

#include "core/persistence/M_Produtos.h"
#include "core/startup/uConnection.h"
#include "core/startup/uMorvConfig.h"
#include "core/documents/uPadroesEmpresa.h"
#include "core/screens/uSenhaConfiguracao.h"

#include "platform/rtl/Exception.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>

using produtos::TTipoBusca;
using produtos::TTipoRetorno;

namespace {

int RegistroDoTipo(const std::string& tipo)
{
  if (tipo == "S") return 6;
  if (tipo == "C") return 7;
  return 5;
}

TDefinicaoCadastro DefinicaoProdutos(const std::string& tipo)
{
  TDefinicaoCadastro d;
  d.Tabela = "PRODUTOS";
  d.Chave = "CODIGO";
  d.Registro = RegistroDoTipo(tipo);
  d.SqlPesquisa = "SELECT P.CODIGO FROM PRODUTOS P WHERE 1 = 0";
  d.SqlCadastro = "SELECT * FROM PRODUTOS WHERE CODIGO = :PARAM";
  d.TemAtivo = true;
  d.TemValidacao = true;
  return d;
}

const TProdutosSetup& Exige(const TProdutosSetup& s)
{
  if (!s.dm || !s.Mensagem || !s.Relatorio)
    throw Exception("TfrmProdutosLogic: the connection, the message dialog and the report runner are required");
  return s;
}

// The list's columns a company switch and a user switch both show (a column not named here is
// always shown for products and fuels).
struct TChaveColuna {
  const char* Coluna;
  const char* Empresa;
  const char* Usuario;  // nullptr: the company's switch alone
};
const TChaveColuna kColunas[] = {
    {"NOMEFORNECEDOR", "PROD_MOSTRAFORNECEDOR", "PROD_MOSTRAFORNECEDOR"},
    {"CUSTOVENDA", "PROD_MOSTRAPRECOCUSTO", "USER_EXIBEPRECOCUSTO"},
    {"CUSTOMEDIO", "PROD_MOSTRACUSTOMEDIO", "USER_EXIBECUSTOMEDIO"},
    {"MARCA", "PROD_MOSTRAMARCA", "USER_EXIBEMARCA"},
    {"GRUPO", "PROD_MOSTRAGRUPO", "USER_EXIBEGRUPO"},
    {"SUBGRUPO", "PROD_MOSTRASUBGRUPO", "USER_EXIBESUBGRUPO"},
    {"CODIGOBARRAS", "PROD_MOSTRABARRAS", "USER_EXIBECODBARRAS"},
    {"CODIGOGERENCIAL", "PROD_MOSTRAGERENCIAL", "USER_EXIBECODGERENCIAL"},
    {"LOCALESTOQUE", "PROD_MOSTRALOCAL", "USER_EXIBELOCALIZACAOCODBALANCA"},
    {"CODBALANCA", "PROD_MOSTRACODBALANCA", "USER_EXIBECODBALANCA"},
    {"NCMSTRING", "PROD_MOSTRANCM", "USER_EXIBENCM"},
    {"FATOR", "PROD_MOSTRAFATOR", "USER_EXIBEFATOR"},
    {"CEST", "PROD_MOSTRACEST", "USER_EXIBECEST"},
    {"APLICACAO", "PROD_MOSTRAAPLICACAO", "USER_EXIBEAPLICACAO"},
    {"ESTOQUE_MINIMO", "PROD_MOSTRAMININO", "USER_EXIBEESTOQUEMIN"},
    {"ESTOQUETOTAL", "EXIBEESTOQUE", "VISUALIZAESTOQUE"},
    {"ESTOQUE_MAXIMO", "PROD_MOSTRAMAXIMO", "USER_EXIBEESTOQUEMAX"},
    {"UNIDADE", "PROD_MOSTRAUNIDADE", "USER_EXIBEUNIDADE"},
    {"CST_CODIGO", "PROD_MOSTRACST_CODIGO", "USER_EXIBECST_CODIGO"},
    {"DESCRICAOLONGA", "PROD_MOSTRAALONGADA", "USER_EXIBEDESCLONGA"},
    {"ULTIMACOMPRA", "PROD_MOSTRAULTIMACOMPRA", "USER_EXIBEULTIMACOMPRA"},
    {"ULTIMAVENDA", "PROD_MOSTRAULTIMAVENDA", "USER_EXIBEULTIMAVENDA"},
    {"DATACADASTRO", "PROD_MOSTRADATACADASTRO", "USER_MOSTRADATACADASTRO_PROD"},
    {"USERNAMECADASTRO", "PROD_MOSTRAUSERCADASTRO", "USER_MOSTRAUSERCADASTRO_PROD"},
    {"PRECOPRAZO", "PROD_MOSTRAPRACOPRAZO", "USER_MOSTRAPRACOPRAZO"},
    {"PRECOATACADO", "PROD_MOSTRAPRACOATACADO", "USER_EXIBEPRECOATACADO"},
    {"CUSTOORIGINAL", "PROD_MOSTRACUSTOORIGINAL", "USER_MOSTRACUSTOORIGINAL"},
    {"DESCRICAOMOEDA", "FIN_UTILIZACOTACAO", nullptr},
    {"MARGEMLUCRO", "PROD_USER_EXIBEMARGEM1", "USER_EXIBEMARGEM1"},
    {"MARGEMLUCRO2", "PROD_USER_EXIBEMARGEM2", "USER_EXIBEMARGEM2"},
    {"MARGEM1PP", "PROD_USER_EXIBEMARGEMPP1", "USER_EXIBEMARGEMPP1"},
    {"MARGEM2PP", "PROD_USER_EXIBEMARGEMPP2", "USER_EXIBEMARGEMPP2"},
    {"MARGEM1PA", "PROD_USER_EXIBEMARGEMPA1", "USER_EXIBEMARGEMPA1"},
    {"MARGEM2PA", "PROD_USER_EXIBEMARGEMPA2", "USER_EXIBEMARGEMPA2"},
};

// The tabs of the record panel, in order.
const char* const kAbas[] = {"tsBasicos",    "tsPrecos",  "tsTributacao", "tsGerencial",
                             "tsTransportador", "tsSimilares", "tsGrade",   "tsMedidas",
                             "tsPacote",     "tsFormula", "tbsFoto",      "tsMedicamento"};

// The controls the services register hides.
const char* const kOcultosServicos[] = {
    "cbTipoProduto", "lbTipoProduto", "cbLubrificante", "lbLubrificante", "dbedCodigoBarras", "lbCodigoBarras",
    "cbTributacaoSuperior", "cbIsentoIPI", "lbCodigoANP", "dbedCodigoANP", "gbOutrosDados", "lbFatorUN", "dbedFator",
    "cbMedicamento", "cbControleLote", "gbUnTributada", "gbOutrosPrecos", "gbCompras", "gbInformativos", "gbPack",
    "pnListaPreco", "gbICMSRetido", "gbBalanca", "gbRestricoes", "gbOutros", "gbProdutoSecundario", "gbFidelidade",
    "gbMultiplosCodigos", "lbCEST", "dbedCEST", "lbBeneficio", "dbedBeneficio", "lbNotaListaPreco", "btnEstoque",
    "btnLote", "btnReserva", "btnGrade", "btnSimilares", "gbDataReserva", "gbFuncoes", "gbDetalheProduto"};

} // namespace

TfrmProdutosLogic::TfrmProdutosLogic(const TProdutosSetup& setup, std::string tipoProduto, TTipoRetorno tipoRetorno,
                                     TTipoBusca tipoBusca)
    : TfrmCadastroLogic(*Exige(setup).dm, *setup.Mensagem, *setup.Relatorio, setup.Usuario, setup.Empresa,
                        DefinicaoProdutos(tipoProduto)),
      TipoProduto(std::move(tipoProduto)), TipoRetorno(tipoRetorno), TipoBusca(tipoBusca), m_s(setup)
{
  m_precos = std::make_unique<TCalculaPrecos>(
      TVariantePreco::vpProduto,
      TRegrasPreco{Config("PROD_OCUSTOSOBREVENDA") == 1, Config("PROD_MARGEMAVISTAFIXA") == 1,
                   Config("PROD_MARGEMAPRAZOFIXA") == 1, Config("PROD_MARGEMATACADOFIXA") == 1});
  Filtro.DataReservaInicio = Filtro.DataReservaFim = Now();
  if (!m_s.Cadastros) m_cadastrosProprio = std::make_unique<TdmCadastros>(m_dm);
  m_cadastros = m_s.Cadastros ? m_s.Cadastros : m_cadastrosProprio.get();
  m_tela.AtrasoPesquisa = std::max(0, Config("PROD_DELAYBUSCA"));
}

TfrmProdutosLogic::~TfrmProdutosLogic() = default;

int TfrmProdutosLogic::Config(const char* coluna) const
{
  return ConfigInteiro(m_s.Config, coluna);
}

int TfrmProdutosLogic::Usuario(const char* coluna) const
{
  if (!fdqConfigUser.Active() || fdqConfigUser.IsEmpty()) return 0;
  const db::TClientField* f = const_cast<db::ClientDataSet&>(fdqConfigUser).FindField(coluna);
  return (f && !f->IsNull()) ? f->AsInteger() : 0;
}

std::string TfrmProdutosLogic::CaminhoIni() const
{
  return m_s.CaminhoIni.empty() ? MorvConfigPath() : m_s.CaminhoIni;
}

bool TfrmProdutosLogic::NaoExibeItensGrade() const
{
  // Grade children are offered through their parent's grade (the similar-products form) where the
  // company works with grades; elsewhere every product is listed.
  return Config("G_USAGRADE") == 1 && TipoRetorno != TTipoRetorno::trpNenhum;
}

void TfrmProdutosLogic::AbreTela()
{
  TfrmCadastroLogic::AbreTela();
  varNCMExpirado = 0;
  VarPodePesquisar = true;
  std::map<std::string, bool>& v = m_tela.Visivel;
  v["lbBarrasGrade"] = v["edBarrasGrade"] = Config("PROD_LANCABARRASNAGRADE") == 1;
  v["gbPack"] = Config("PROD_UTILIZAPACK") == 1;
  v["FLISTADEPRECO1"] = false;
  v["btnTestaJson"] = !m_s.VersaoProducao;
  v["gbMultiplosCodigos"] = Config("PROD_UTILIZAMULTIPLOSCODIGO") == 1;
  v["gbDataReserva"] = Config("DAV_LOCACAO") == 1 || Config("NF_LOCACAO") == 1;
  MontaTela(TipoProduto);
  // In the register the buttons serve; the picker offers the menu's items instead.
  v["IINCLUIR1"] = v["AALTERAR1"] = ModoSelecao();
}

void TfrmProdutosLogic::MontaTela(const std::string& tipoTela)
{
  m_dm.AbreConexao();
  Consulta(fdqConfigUser, "SELECT * FROM USUARIOS U WHERE U.IDPESSOA = :IDPESSOA", {Variant(m_s.IDFuncionario)});

  const std::string ini = CaminhoIni();
  if (FileExists(ini)) {
    const TMemIniFile f(ini);
    VarColuna = f.ReadString("TELA", "ORDEMPRODUTO", "CODIGO");
    VarColunaOrdem = f.ReadString("TELA", "ORDEMPRODUTOTIPO", "");
    const double percentual = f.ReadFloat("PRODUTO", "FOTOPRODUTO", 50);
    m_tela.LarguraFoto = static_cast<int>(std::lround(percentual * m_s.LarguraTela / 100.0));
  }

  std::map<std::string, bool>& v = m_tela.Visivel;
  std::map<std::string, bool>& h = m_tela.Habilitado;
  v["btnClonar"] = Usuario("PROD_EXIBEBOTAOCLONAR") == 1;
  v["CUSTOVENDA_ESTOQUE"] = Config("PROD_MOSTRACUSTOREP") == 1 && Usuario("USER_EXIBECUSTOREP") == 1;
  v["CUSTOMEDIO_ESTOQUE"] = Config("PROD_MOSTRACUSTOMEDIO") == 1 && Usuario("USER_EXIBECUSTOMEDIO") == 1;

  m_tela.ColunasOcultas.clear();
  if (tipoTela == "S") {
    for (const std::string& c : ColunasPesquisaProdutos())
      if (c != "CODIGO" && c != "DESCRICAO" && c != "UNIDADE" && c != "PRECO") m_tela.ColunasOcultas.insert(c);
  } else {
    for (const TChaveColuna& c : kColunas)
      if (!(Config(c.Empresa) == 1 && (!c.Usuario || Usuario(c.Usuario) == 1))) m_tela.ColunasOcultas.insert(c.Coluna);
  }

  v["btnLote"] = Config("G_USALOTE") == 1 && Usuario("PROD_EXIBELOTEEMPANEL") == 0;
  v["btnGrade"] = Config("G_USAGRADE") == 1 && Usuario("PROD_EXIBEGRADEPANEL") == 0;
  v["btnSimilares"] = Config("G_EXIBESIMILARES") == 1 && Usuario("PROD_EXIBESIMILARPANEL") == 0;
  v["pnEstoque"] = Usuario("PROD_EXIBEESTOQUEPANEL") != 0;
  v["btnEstoque"] = !v["pnEstoque"];
  m_tela.AlturaSimilar = Usuario("PROD_TAMANHOSIMILAR");
  m_tela.AlturaLote = Usuario("PROD_TAMANHOLOTE");
  m_tela.AlturaGrade = Usuario("PROD_TAMANHOGRADE");
  v["btnReserva"] = Config("NF_LOCACAO") == 1 || Config("DAV_LOCACAO") == 1;

  const bool segundoJogo = Config("CAD_MARGEM1") != 0;
  h["dbedMargem1"] = h["dbedLPrazo1"] = h["dbedLAtacado1"] = !segundoJogo;
  h["dbedMargem2"] = h["dbedLPrazo2"] = h["dbedLAtacado2"] = segundoJogo;
  const bool paineis = Usuario("PROD_EXIBEPANELPRECOS") == 1;
  h["gbCustos"] = paineis && Usuario("PROD_EXIBECUSTOS") == 1;
  h["gbPrecos"] = paineis && Usuario("PROD_EXIBEPRECOS") == 1;
  h["gbOutrosPrecos"] = paineis && Usuario("PROD_EXIBEOUTROSPRECOS") == 1;

  for (const char* aba : kAbas) v[aba] = true;
  v["tsGrade"] = false;
  if (tipoTela == "P") {
    v["tsFormula"] = m_s.Industria;
    v["cbMatrizGrade"] = v["imHintGrade"] = Config("G_USAGRADE") == 1;
  }
  m_tela.TipoBusca = Config("G_TIPOBUSCAPROD") == 1 ? 1 : 0;

  m_tela.CaptionSubProdutos = "Sub-Produtos e Detalhes";
  if (tipoTela == "C") {
    m_tela.Caption = "CADASTRO DE COMBUSTÍVEIS";
    for (const char* c : {"cbLubrificante", "lbLubrificante", "dbedCodigoBarras", "lbCodigoBarras", "cbTributacaoSuperior",
                          "cbIsentoIPI", "lbTipoProduto", "cbTipoProduto", "gbOutrosDados", "lbFatorUN", "dbedFator",
                          "cbExame"})
      v[c] = false;
    v["lbCodigoANP"] = v["dbedCodigoANP"] = v["cbMedicamento"] = v["cbControleLote"] = true;
  } else if (tipoTela == "S") {
    m_tela.Caption = "CADASTRO DE SERVIÇOS";
    for (const char* c : kOcultosServicos) v[c] = false;
    v["cbExame"] = true;
    m_tela.CaptionSubProdutos = "Tipos";
    for (size_t i = 4; i < std::size(kAbas); ++i) v[kAbas[i]] = false;
  } else {
    m_tela.Caption = "CADASTRO DE PRODUTOS";
    v["lbCodigoANP"] = v["dbedCodigoANP"] = v["cbExame"] = false;
  }
}

void TfrmProdutosLogic::AplicarConfiguracaoCadProdutos()
{
  if (TipoProduto != "P") return;
  m_tela.Visivel["tsMedidas"] = Config("G_EXIBEMEDIDAS") == 1;
  m_tela.Visivel["tsSimilares"] = Config("G_EXIBESIMILARES") == 1;
  m_tela.Visivel["tsTransportador"] = Config("G_EXIBETRANSP") == 1;
}

bool TfrmProdutosLogic::PesquisaNaAbertura() const
{
  const std::string ini = CaminhoIni();
  if (!FileExists(ini)) return true;
  const TMemIniFile f(ini);
  return !f.ReadBool("CAD_PRODUTO", ModoSelecao() ? "DESATIVA_PESQUISA_PROD_OUT" : "DESATIVA_PESQUISA_PROD_IN", false);
}

bool TfrmProdutosLogic::SemCoresNaLista() const
{
  const std::string ini = CaminhoIni();
  if (!FileExists(ini)) return true;
  const TMemIniFile f(ini);
  return f.ReadBool("CAD_PRODUTO", "DESATIVA_ONDRAW_GRID_PEQUISA", false);
}

namespace {

std::string FormatoCasas(int casas)
{
  switch (casas) {
  case 0: return "#0";
  case 1: return "#,#0.0";
  case 2: return "#,##0.00";
  case 3: return "#,###0.000";
  default: return "#,####0.0000";
  }
}

} // namespace

std::string TfrmProdutosLogic::FormatoPreco() const
{
  const int casas = Config("PROD_CASASPRECO");
  return casas < 0 ? std::string("#,##0.00") : FormatoCasas(casas);
}

std::string TfrmProdutosLogic::FormatoEstoque() const
{
  const int casas = Config("PROD_CASASESTOQUE");
  return casas < 0 ? std::string("#,##0.00") : FormatoCasas(casas);
}

void TfrmProdutosLogic::Pesquisa(const std::string& texto, const std::string& order, const std::string& tipoOrder,
                                 bool abreTela)
{
  if (!VarPodePesquisar) return;
  m_order = order;
  m_tipoOrder = tipoOrder;
  m_abreTela = abreTela;
  TfrmCadastroLogic::Pesquisa(texto);
  VarPodePesquisar = true;
}

void TfrmProdutosLogic::ParametrosPesquisa(db::Query& q, const std::string& texto)
{
  TFiltroProdutos f = Filtro;
  f.Texto = texto;
  f.TipoProduto = TipoProduto;
  f.Ativo = Ativo;
  f.LocalEstoque = m_s.LocalEstoque;
  f.TipoRetorno = TipoRetorno;
  f.TipoBusca = TipoBusca;
  f.NaoExibeItensGrade = NaoExibeItensGrade();
  f.Order = m_order;
  f.TipoOrder = m_tipoOrder;
  f.LimiteIni = 0;
  const std::string ini = CaminhoIni();
  if (m_abreTela && FileExists(ini)) {
    const TMemIniFile arquivo(ini);
    f.LimiteIni = LeInteiroIni(arquivo, "CAD_PRODUTO", ModoSelecao() ? "QTDEITENS_PROD_OUT" : "QTDEITENS_PROD_IN", 0);
  }
  f.Cotacoes.clear();
  db::ClientDataSet moedas;
  Consulta(moedas,
           "SELECT M.DESCRICAO, M.SIMBOLO, C.COTACAO FROM MOEDA M INNER JOIN MOEDA_COTACAO C ON (M.ID = C.IDMOEDA AND "
           "M.PRINCIPAL = 0) WHERE C.DATAFINAL > CURRENT_DATE",
           {});
  for (moedas.First(); !moedas.Eof(); moedas.Next())
    f.Cotacoes.push_back({moedas.FieldByName("DESCRICAO").AsString(), moedas.FieldByName("SIMBOLO").AsString(),
                          moedas.FieldByName("COTACAO").AsFloat()});
  f.TemCodigoExtra = false;
  if (!texto.empty() && texto.size() <= 100 && Config("PROD_UTILIZAMULTIPLOSCODIGO") == 1) {
    db::ClientDataSet extra;
    Consulta(extra, "SELECT FIRST 1 PC.IDPRODUTO FROM PRODUTO_CODIGOS PC WHERE PC.TEXTOCODIGO = :TEXTO", {Variant(texto)});
    f.TemCodigoExtra = !extra.IsEmpty();
  }
  const TConsultaProdutos c = MontaPesquisaProdutos(f, m_s.Config);
  SqlForReport = c.SqlRelatorio;
  q.SQL(c.SQL);
  for (const auto& [nome, valor] : c.Parametros) q.ParamByName(nome).Value(valor);
  cdsPesquisa.SetIndexFieldNames(c.OrdenaGerencial ? "CODIGOGERENCIAL" : "");
}

void TfrmProdutosLogic::OrdenaPorTitulo(const std::string& coluna)
{
  const std::string c = UpperCase(coluna);
  if (c == "ULTIMAVENDA") {
    VarColuna = c;
    VarColunaOrdem.clear();
  } else if (c != VarColuna) {
    VarColuna = c;
    VarColunaOrdem.clear();
  } else {
    VarColunaOrdem = VarColunaOrdem.empty() ? "DESC" : "";
  }
  m_mensagem.MostraMensagem(eMSG::WAIT_TEXT, "Aguarde a ordenação!");
  Pesquisa(TextoPesquisa(), VarColuna, VarColunaOrdem, false);
  if (m_s.FechaMensagem) m_s.FechaMensagem();
  const std::string ini = CaminhoIni();
  if (FileExists(ini)) {
    TMemIniFile f(ini);
    f.WriteString("TELA", "ORDEMPRODUTO", VarColuna);
    f.WriteString("TELA", "ORDEMPRODUTOTIPO", VarColunaOrdem);
    f.UpdateFile();
  }
}

TCorLinha TfrmProdutosLogic::CorLinha(int recNo, bool selecionada, TDateTime hoje) const
{
  auto valor = [&](const char* campo) { return cdsPesquisa.ValueAt(recNo, campo); };
  auto numero = [&](const char* campo) {
    const Variant v = valor(campo);
    return v.IsNull() ? Currency(0) : v.AsCurrency();
  };
  auto cor = [&](const char* coluna) { return RetornaCor(Config(coluna), false); };
  TCorLinha r;
  const Currency minimo = numero("ESTOQUE_MINIMO"), total = numero("ESTOQUETOTAL");
  if (minimo > Currency(0)) {
    if (total == Currency(0)) r.Fonte = cor("PROD_MINIMOZEROCOR");
    else if (total == minimo) r.Fonte = cor("PROD_MINIMOIGUAL");
    else if (total < minimo) r.Fonte = cor("PROD_MINIMOABAIXO");
    else r.Fonte = cor("PROD_MINIMOACIMA");
  } else {
    if (total == Currency(0)) r.Fonte = cor("PROD_ESTOQUEZEROCOR");
    else if (total < Currency(0)) r.Fonte = cor("PROD_ESTOQUENEGATIVOCOR");
    else r.Fonte = cor("PROD_FONTECOR");
  }
  const Variant fimNCM = valor("NCMVIGENCIAF");
  if (!fimNCM.IsNull()) {
    const double dias = std::floor(hoje.Value()) - std::floor(fimNCM.AsDateTime().Value());
    if (dias > 0 && dias < 2000) r.Fonte = cor("PROD_NCMCOR");
  }
  if (const int semVenda = Config("PROD_AVISOSEMVENDA"); semVenda > 0) {
    // A product never sold counts as one whose last sale is long gone.
    const Variant venda = valor("ULTIMAVENDA");
    if (venda.IsNull() || std::floor(hoje.Value()) - std::floor(venda.AsDateTime().Value()) > semVenda)
      r.Fonte = cor("PROD_SEMVENDACOR");
  }
  if (Config("PROD_NCM00COR") > 0) {
    const Variant ncm = valor("NCMSTRING");
    if (!ncm.IsNull() && Trim(ncm.AsString()) == "00") r.Fonte = RetornaCor(Config("PROD_NCM00COR"), false);
  }
  const Variant grade = valor("ITEMGRADE");
  if (!grade.IsNull() && grade.AsInteger() == 1) r.Fonte = cor("PROD_GRADECOR");
  if (selecionada) {
    r.Selecionada = true;
    if (r.Fonte.Tipo == TTipoCor::ctRGB && r.Fonte.RGB == 0xFFFFFF) r.Fonte = {TTipoCor::ctTextoJanela, 0};
  }
  return r;
}

bool TfrmProdutosLogic::Seleciona()
{
  if (!cdsPesquisa.Active() || cdsPesquisa.IsEmpty() || !Chamador) return false;
  TEntregaProduto e;
  e.TipoRetorno = TipoRetorno;
  e.TipoBusca = TipoBusca;
  e.TipoProduto = TipoProduto;
  const int rec = cdsPesquisa.RecNo();
  for (const db::TFieldDef& d : cdsPesquisa.FieldDefs())
    if (!e.Linha.count(d.Name)) e.Linha[d.Name] = cdsPesquisa.ValueAt(rec, d.Name);
  const Variant preco = e.Linha["PRECO"];
  e.PrecoTexto = FormatFloat(FormatoPreco(), preco.IsNull() ? 0.0 : preco.AsFloat());
  e.Ordem1 = Config("PROD_ORDEM1");
  e.CancelaPelaOrdem = Config("PDV_CANCELAPELAORDEM") == 1;
  db::ClientDataSet pai;
  Consulta(pai, "SELECT GRADE_PAI FROM PRODUTOS WHERE CODIGO = :CODIGO", {e.Linha["CODIGO"]});
  e.GradePai = !pai.IsEmpty() && !pai.FieldByName("GRADE_PAI").IsNull() && pai.FieldByName("GRADE_PAI").AsInteger() == 1;
  return EntregaProduto(e, *Chamador, m_mensagem, m_s.CriaSimilares);
}

std::string TfrmProdutosLogic::BuscaTipo(const std::string& tipo)
{
  static const char* const codigos[] = {"00", "01", "02", "03", "04", "05", "06", "07", "08", "09"};
  for (int i = 0; i < 10; ++i) {
    if (tipo == codigos[i]) return std::to_string(i);
    if (tipo == std::to_string(i)) return codigos[i];
  }
  if (tipo == "10") return "10";
  if (tipo == "99") return "11";
  if (tipo == "11") return "99";
  return tipo;
}

bool TfrmProdutosLogic::Gerencial1Click(const std::string& codigo)
{
  if (m_s.Senha && m_s.Senha->Confere(codigo)) return true;
  m_mensagem.MostraMensagem(eMSG::INF_OTHER, "Senha errada!");
  return false;
}

void TfrmProdutosLogic::Padroes()
{
  db::ClientDataSet& c = cdsCad;
  auto inteiro = [&](const char* campo, int v) { c.FieldByName(campo).AsInteger(v); };
  auto texto = [&](const char* campo, std::string v) { c.FieldByName(campo).AsString(std::move(v)); };
  auto valor = [&](const char* campo, Currency v) { c.FieldByName(campo).AsCurrency(v); };
  const bool servico = TipoProduto == "S", combustivel = TipoProduto == "C";
  texto("CODIGOPRODUTO", "");
  texto("CODIGOGERENCIAL", "");
  texto("DESCRICAOALONGADA", "");
  texto("LOCACAO", "");
  texto("APLICACAO", "");
  texto("UNSAIDA", servico ? "UN" : ConfigTexto(m_s.Config, "CAD_UNSAIDA"));
  texto("UNIDADE", servico ? "UN" : ConfigTexto(m_s.Config, "CAD_UNENTRADA"));
  texto("UNTRIBUTADA", servico ? "UN" : ConfigTexto(m_s.Config, "CAD_UNTRIBUTADA"));
  for (const char* campo : {"FATORCONVERSAO", "FATORUNTRIBUTADA", "QUANTIDADEEMBALAGEM"}) valor(campo, 1);
  texto("TIPOFATORTRIBUTADO", "*");
  texto("TIPOFATOR", "*");
  for (const char* campo : {"GRUPO", "SUBGRUPO", "MARCA", "IDGRUPOIMPRESSAO", "IDPESSOA", "PACOTE", "GRADE_PAI",
                            "GRADE_FILHO", "CONTROLELOTE", "MEDICAMENTO", "EXAME", "ESTOQUESECUNDARIO", "CLONE",
                            "SINCRONIZADO", "ISENTOIPI", "LOJAVIRTUAL", "DELIVERY", "USAPRECOBALANCA", "BALANCACHECKOUT",
                            "BALANCAUNIDADE", "PRODUTOCOMPERMISSAO", "RESTRITOIDADE", "PERMITEMUDARVALOR",
                            "CALCULAQUANTIDADE", "TEMOBSCOMANDA", "IMPRIMEFICHA", "TEMOBSPDV", "INDUSTRIALIZANAVENDA",
                            "DRUG_GENERICO", "DRUG_CONTROLADO", "DRUG_INSUMO", "VACINA", "IDVACINA", "PACOTEEXATO"})
    inteiro(campo, 0);
  for (const char* campo : {"PESO", "FATORSECUNDARIO", "G_PONTOCOMPRA", "CUSTOMEDIO", "CUSTOREPOSICAO", "CUSTOICMS",
                            "CUSTOIPI", "CUSTOTRIBUTOS", "CUSTOOUTROS", "MVAENTRADA", "OUTROSCUSTOS", "CUSTOVENDA",
                            "PRECO", "PRECOPRAZO", "PRECOATACADO", "QUANTIDADEPACOTE", "PRECOPACOTE", "BASESTRETIDO",
                            "ALIQUOTASTRETIRDO", "VALORICMSSUBISTITUTO", "VALORICMSSTRETIDO", "DRUG_PRECOMAXIMO"})
    valor(campo, 0);
  valor("G_MINIMO", ConfigValor(m_s.Config, "PROD_GMINIMO"));
  valor("G_MAXIMO", ConfigValor(m_s.Config, "PROD_GMAXIMO"));
  valor("DESCONTOMAXIMO", ConfigValor(m_s.Config, "PROD_DESCONTOMAXIMO"));
  valor("COMISSAO", ConfigValor(m_s.Config, "PROD_COMISSAO"));
  inteiro("APLICADESCONTORATEIO", 1);
  inteiro("CONTROLAESTOQUE", 1);
  inteiro("VALIDADEBALANCA", 1);
  inteiro("TRIBUTACAOSUPERIOR", 1);
  inteiro("DRUG_HUMANO", 1);
  texto("DRUG_CLASSE", "N");
  texto("DRUG_APRESENTACAO", "");
  texto("DRUG_NUMEROREGISTRO", "");
  texto("ENQUADRAMENTOIPI", "999");
  texto("TIPAGEM", "OU");
  inteiro("USAFIDELIDADE", Config("PROD_USAFIDELIDADE"));
  inteiro("IDFIDELIDADE", Config("PROD_IDFIDELIDADE"));
  inteiro("LUBRIFICANTE", combustivel ? 0 : 1);
  const int tributacao = Config("CAD_TRIBUTACAOPADRAO");
  inteiro("TRIBUTACAO", (TipoProduto == "P" && tributacao >= 1) ? tributacao : 1);
  texto("TIPOPRODUTO", servico ? "09" : TipoProdutoPadrao(ConfigTexto(m_s.Config, "PROD_TIPOPRODUTO")));
  // The margin set that is typed starts from the company's margins; the other set is 0.
  const bool segundo = Config("CAD_MARGEM1") != 0;
  const std::pair<const char*, const char*> margens1[] = {
      {"MARGEMLUCRO", "CAD_MARGEMLUCRO1"}, {"MARGEM1PP", "CAD_MARGEMLUCRO1PRAZO"}, {"MARGEM1PA", "CAD_MARGEMLUCRO1ATACADO"}};
  const std::pair<const char*, const char*> margens2[] = {
      {"MARGEMLUCRO2", "CAD_MARGEMLUCRO2"}, {"MARGEM2PP", "CAD_MARGEMLUCRO2PRAZO"}, {"MARGEM2PA", "CAD_MARGEMLUCRO2ATACADO"}};
  for (const auto& [campo, config] : margens1) valor(campo, segundo ? Currency(0) : ConfigValor(m_s.Config, config));
  for (const auto& [campo, config] : margens2) valor(campo, segundo ? ConfigValor(m_s.Config, config) : Currency(0));
  c.FieldByName("DATA_ATUALIZACAO").AsDateTime(Now());
  inteiro("USERCADASTRO", m_usuario);
  // The NCM of a new product: the company's for products, "00" for services and fuels.
  const std::string ncm = TipoProduto == "P" ? ConfigTexto(m_s.Config, "PROD_NCM") : std::string("00");
  db::ClientDataSet n;
  Consulta(n, "SELECT FIRST 1 N.CODIGO FROM NCM N WHERE N.NCM = :NCM AND ((NOT N.VIGENCIAF < CURRENT_DATE) OR "
              "(N.VIGENCIAF IS NULL)) ORDER BY N.CODIGO",
           {Variant(ncm)});
  inteiro("NCM", n.IsEmpty() ? 0 : n.FieldByName("CODIGO").AsInteger());
  CarregaPrecos();
}

void TfrmProdutosLogic::AntesNovo()
{
  IDProduto = 0;
  m_gravandoNovo = false;
  m_descricaoAberta.clear();
  varPathFOTOSTR.clear();
  varOrigemFOTOSTR.clear();
  EstoqueInicial = "0";
  DeletarProdSimilar.clear();
  AbreFilhos(0);
  AbreListaPreco(0);
  // A new product is no medicine, grade or package yet: those tabs open when their box is ticked.
  for (const char* aba : {"tsMedicamento", "tsGrade", "tsPacote"}) m_tela.Visivel[aba] = false;
}

void TfrmProdutosLogic::AposAltera()
{
  db::ClientDataSet& c = cdsCad;
  IDProduto = c.FieldByName("CODIGO").AsInteger();
  m_gravandoNovo = false;
  m_descricaoAberta = c.FieldByName("DESCRICAO").IsNull() ? std::string() : c.FieldByName("DESCRICAO").AsString();
  varPathFOTOSTR = varOrigemFOTOSTR = c.FieldByName("FOTOSTR").IsNull() ? std::string() : c.FieldByName("FOTOSTR").AsString();
  EstoqueInicial.clear();
  DeletarProdSimilar.clear();
  AbreFilhos(IDProduto);
  AbreListaPreco(IDProduto);
  auto marcado = [&](const char* campo) { return !c.FieldByName(campo).IsNull() && c.FieldByName(campo).AsInteger() != 0; };
  m_tela.Visivel["tsMedicamento"] = marcado("MEDICAMENTO");
  if (TipoProduto == "P") {
    m_tela.Visivel["tsPacote"] = marcado("PACOTE");
    m_tela.Visivel["tsGrade"] = marcado("GRADE_PAI");
  }
  CarregaPrecos();
  // Opening a product for alteration rebuilds its cost of sale and margins.
  m_precos->Foco = TCampoPreco::Nenhum;
  m_precos->CalculaMVA();
  GuardaPrecos();
}

void TfrmProdutosLogic::CarregaPrecos()
{
  m_precos->Editando = true;
  for (int i = 0; i < kCamposPreco; ++i) {
    const auto campo = static_cast<TCampoPreco>(i);
    const db::TClientField& f = cdsCad.FieldByName(NomeCampoPreco(campo));
    m_precos->Carrega(campo, f.IsNull() ? TDecimal() : TDecimal::DeMoeda(f.AsCurrency()));
  }
}

void TfrmProdutosLogic::GuardaPrecos()
{
  for (int i = 0; i < kCamposPreco; ++i) {
    const auto campo = static_cast<TCampoPreco>(i);
    db::TClientField& f = cdsCad.FieldByName(NomeCampoPreco(campo));
    const Currency novo = m_precos->Valor(campo).Moeda();
    if (f.IsNull() || f.AsCurrency() != novo) f.AsCurrency(novo);
  }
}

void TfrmProdutosLogic::AntesGrava()
{
  db::ClientDataSet& c = cdsCad;
  GuardaPrecos();
  Normaliza();
  c.FieldByName("ITEM").AsString(TipoProduto);
  c.FieldByName("EMPRESA").AsInteger(m_empresa);
  c.FieldByName("USERCADASTRO").AsInteger(m_usuario);
  c.FieldByName("DATA_ATUALIZACAO").AsDateTime(Now());
  if (c.State() == db::TDataSetState::dsInsert) {
    c.FieldByName("ATIVO").AsInteger(1);
    c.FieldByName("DATACADASTRO").AsDateTime(Now());
  }
  DescProduto = c.FieldByName("DESCRICAO").AsString();
}
