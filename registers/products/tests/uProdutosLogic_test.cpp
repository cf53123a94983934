// The product register's rules over a small catalogue: a table of searches (a quote, a "%", the
// exact code switch, an extra code, the row limits of the settings file and of the company, the last
// sale order, grade children, the counters' item types, the detailed filters), the order kept after
// a title click, the shaping of the form by the company's and the user's switches, the defaults of a
// new product, BuscaTipo, the row colours and the average-cost gate.

#include "registers/products/tests/uProdutosTestSupport.h"

#include <gtest/gtest.h>

using namespace produtos_test;
using produtos::TTipoBusca;
using produtos::TTipoRetorno;

namespace {

class ProdutosLogic : public TProdutosBase {};

TEST_F(ProdutosLogic, SearchesGiveTheExpectedRows)
{
  struct Caso {
    const char* nome;
    const char* config;  // SET list of CONFIG, or ""
    const char* ini;     // morvconfig.ini of the terminal, or "" for none
    TTipoRetorno retorno;
    const char* texto;
    const char* order;
    bool abreTela;
    const char* esperado;
    std::function<void(TFiltroProdutos&)> filtro = {};
    const char* tipo = "P";
    int ativo = 1;
  };
  const TTipoRetorno R = TTipoRetorno::trpNenhum, PDV = TTipoRetorno::trpPDV, NF = TTipoRetorno::trpNFProdutoSaida;
  const Caso casos[] = {
      // With no order and a text that is not a code, the rows are sorted by the management code.
      {"texto vazio: os ativos do local", "", "", R, "", "", false, "124,125,1,2,9,4,5,6,7,3,123"},
      {"texto vazio em ordem de código", "", "", R, "", "CODIGO", false, "1,2,3,4,5,6,7,9,123,124,125"},
      {"começo da descrição", "", "", R, "ARROZ", "", false, "1,2,9"},
      {"uma aspa encontra o que diz", "", "", R, "FEIJAO D'AGUA", "", false, "3"},
      {"um % é um %", "", "", R, "BOLACHA 100%", "", false, "4"},
      {"um _ é um _", "", "", R, "BOLACHA 100_", "", false, ""},
      {"espaços como curinga: o % da caixa de pesquisa", "PROD_PREENCHELIKEESPACO = 1", "", R, "ARROZ%1", "", false, "1"},
      {"espaços como curinga: um % digitado também", "PROD_PREENCHELIKEESPACO = 1", "", R, "BOLACHA 100%", "", false,
       "4,5"},
      {"código de barras", "", "", R, "7891000100103", "", false, "1"},
      {"código gerencial pelo começo", "", "", R, "A10", "", false, "1,2,9"},
      {"código: o código, o gerencial e a descrição que começam com ele", "", "", R, "123", "", false, "123,124,125"},
      {"PROD_PESQUISAEXATA: só o código ou o gerencial iguais", "PROD_PESQUISAEXATA = 1", "", R, "123", "", false,
       "123,124"},
      {"PROD_PESQUISAEXATA não muda um texto", "PROD_PESQUISAEXATA = 1", "", R, "ARROZ", "", false, "1,2,9"},
      {"código extra desligado", "", "", R, "XYZ-99", "", false, ""},
      {"código extra: só o ativo, uma vez", "PROD_UTILIZAMULTIPLOSCODIGO = 1", "", R, "XYZ-99", "", false, "2"},
      {"código extra na vista dos desativados", "PROD_UTILIZAMULTIPLOSCODIGO = 1", "", R, "XYZ-99", "", false, "8", {},
       "P", 0},
      {"PESQUISA_QUANTIDADE limita", "PESQUISA_QUANTIDADE = 2", "", R, "", "", false, "1,2"},
      {"ULTIMAVENDA nunca é limitada, a venda mais nova primeiro", "PESQUISA_QUANTIDADE = 2", "", R, "", "ULTIMAVENDA",
       false, "2,123,1,7,3,4,5,6,9,124,125"},
      {"QTDEITENS_PROD_IN na abertura do cadastro", "PESQUISA_QUANTIDADE = 2",
       "[CAD_PRODUTO]\nQTDEITENS_PROD_IN=3\nQTDEITENS_PROD_OUT=4\n", R, "", "", true, "1,2,3"},
      {"QTDEITENS_PROD_IN só na abertura", "PESQUISA_QUANTIDADE = 2",
       "[CAD_PRODUTO]\nQTDEITENS_PROD_IN=3\nQTDEITENS_PROD_OUT=4\n", R, "", "", false, "1,2"},
      {"QTDEITENS_PROD_OUT no seletor", "", "[CAD_PRODUTO]\nQTDEITENS_PROD_IN=3\nQTDEITENS_PROD_OUT=4\n",
       TTipoRetorno::trpEtiqueta, "", "", true, "1,2,4,3"},
      {"ordem descendente por descrição", "", "", R, "ARROZ", "DESCRICAO", false, "1,2,9",
       [](TFiltroProdutos& f) { f.TipoOrder = "DESC"; }},
      {"filhos de grade aparecem no cadastro", "G_USAGRADE = 1", "", R, "CAMISA", "", false, "6,7"},
      {"filhos de grade escondidos no seletor", "G_USAGRADE = 1", "", NF, "CAMISA", "", false, "7"},
      {"o PDV não vende uso e consumo", "", "", PDV, "ARROZ", "", false, "1,2"},
      {"a não ser com PROD_USOCONSUMONAVENDA", "PROD_USOCONSUMONAVENDA = 1", "", PDV, "ARROZ", "", false, "1,2,9"},
      {"serviços", "", "", R, "", "", false, "200", {}, "S"},
      {"detalhada: um tipo de item sempre", "", "", R, "ARROZ", "", false, "1,2",
       [](TFiltroProdutos& f) { f.Detalhada = true; }},
      {"detalhada: o tipo escolhido", "", "", R, "ARROZ", "", false, "9", [](TFiltroProdutos& f) {
         f.Detalhada = true;
         f.TipoItem = 7;
       }},
      {"detalhada: grupo", "", "", R, "", "", false, "1,2,3", [](TFiltroProdutos& f) {
         f.Detalhada = true;
         f.Grupo = "1";
         f.GrupoEscolhido = true;
       }},
      {"detalhada: fornecedor", "", "", R, "", "", false, "2", [](TFiltroProdutos& f) {
         f.Detalhada = true;
         f.Fornecedor = "50";
       }},
      {"detalhada: NCM com aspa", "", "", R, "", "", false, "", [](TFiltroProdutos& f) {
         f.Detalhada = true;
         f.NCM = "1'0";
       }},
      {"detalhada: sem limite", "PESQUISA_QUANTIDADE = 1", "", R, "", "CODIGO", false, "1,2,3,4,5,6,7,123,124,125",
       [](TFiltroProdutos& f) { f.Detalhada = true; }},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Run("UPDATE CONFIG SET PROD_PESQUISAEXATA = 0, PROD_UTILIZAMULTIPLOSCODIGO = 0, PESQUISA_QUANTIDADE = 0, "
        "G_USAGRADE = 0, PROD_USOCONSUMONAVENDA = 0, PROD_PREENCHELIKEESPACO = 0");
    if (*c.config) Run(std::string("UPDATE CONFIG SET ") + c.config);
    std::filesystem::remove(m_ini);
    if (*c.ini) EscreveIni(c.ini);
    TfrmProdutosLogic l(Produtos(), c.tipo, c.retorno);
    l.AbreTela();
    l.Ativo = c.ativo;
    if (c.filtro) c.filtro(l.Filtro);
    l.Pesquisa(c.texto, c.order, l.Filtro.TipoOrder, c.abreTela);
    EXPECT_EQ(Codigos(l.fdqProdutos), c.esperado);
    EXPECT_EQ(l.SqlForReport.find(c.texto[0] ? c.texto : "\x01"), std::string::npos) << "the text is a parameter";
  }
  EXPECT_EQ(Mensagens(), std::vector<std::string>{});
}

TEST_F(ProdutosLogic, ATitleClickSortsAndTheOrderIsKeptForTheNextOpening)
{
  EscreveIni("[CAD_PRODUTO]\nQTDEITENS_PROD_IN=0\n");
  {
    TfrmProdutosLogic l(Produtos(), "P");
    l.AbreTela();
    l.Pesquisa("ARROZ", l.VarColuna, l.VarColunaOrdem, false);
    l.OrdenaPorTitulo("DESCRICAO");
    EXPECT_EQ(Codigos(l.fdqProdutos), "9,2,1");
    l.OrdenaPorTitulo("DESCRICAO");
    EXPECT_EQ(Codigos(l.fdqProdutos), "1,2,9");
    EXPECT_EQ(l.VarColunaOrdem, "DESC");
  }
  TfrmProdutosLogic l(Produtos(), "P");
  l.AbreTela();
  EXPECT_EQ(l.VarColuna, "DESCRICAO");
  EXPECT_EQ(l.VarColunaOrdem, "DESC");
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"WAIT_TEXT Aguarde a ordenação!", "WAIT_TEXT Aguarde a ordenação!"}));
}

TEST_F(ProdutosLogic, TheSwitchesShapeTheListAndTheRecord)
{
  Run("UPDATE CONFIG SET PROD_MOSTRAMARCA = 1, PROD_MOSTRAGRUPO = 1, CAD_MARGEM1 = 1, G_EXIBESIMILARES = 1, "
      "G_TIPOBUSCAPROD = 1");
  Run("UPDATE USUARIOS SET USER_EXIBEMARCA = 1, USER_EXIBEGRUPO = 0, PROD_EXIBEBOTAOCLONAR = 1 WHERE CODIGO = 1");
  EscreveIni("[PRODUTO]\nFOTOPRODUTO=25\n");
  TProdutosSetup s = Produtos();
  s.LarguraTela = 1366;
  TfrmProdutosLogic p(s, "P");
  p.AbreTela();
  const TTelaProdutos& t = p.TelaProdutos();
  EXPECT_EQ(t.Caption, "CADASTRO DE PRODUTOS");
  EXPECT_FALSE(t.ColunasOcultas.count("MARCA"));
  EXPECT_TRUE(t.ColunasOcultas.count("GRUPO")) << "the company shows it, the user does not";
  EXPECT_FALSE(t.ColunasOcultas.count("UNIDADEENTRADA")) << "a column of no switch is always shown";
  EXPECT_EQ(t.LarguraFoto, 342);
  EXPECT_EQ(t.TipoBusca, 1);
  EXPECT_TRUE(t.Visivel.at("btnClonar"));
  EXPECT_FALSE(t.Habilitado.at("dbedMargem1"));
  EXPECT_TRUE(t.Habilitado.at("dbedMargem2"));
  EXPECT_FALSE(t.Visivel.at("IINCLUIR1")) << "the register uses its buttons";
  p.AplicarConfiguracaoCadProdutos();
  EXPECT_TRUE(p.TelaProdutos().Visivel.at("tsSimilares"));
  EXPECT_FALSE(p.TelaProdutos().Visivel.at("tsMedidas"));
  EXPECT_TRUE(p.Direitos().Incluir);

  TfrmProdutosLogic servicos(Produtos(), "S", TTipoRetorno::trpDAV);
  servicos.AbreTela();
  const TTelaProdutos& ts = servicos.TelaProdutos();
  EXPECT_EQ(ts.Caption, "CADASTRO DE SERVIÇOS");
  std::vector<std::string> colunas;
  for (const std::string& c : ColunasPesquisaProdutos())
    if (!ts.ColunasOcultas.count(c)) colunas.push_back(c);
  EXPECT_EQ(colunas, (std::vector<std::string>{"CODIGO", "DESCRICAO", "UNIDADE", "PRECO"}));
  int abas = 0;
  for (const char* a : {"tsBasicos", "tsPrecos", "tsTributacao", "tsGerencial", "tsTransportador", "tsSimilares",
                        "tsGrade", "tsMedidas", "tsPacote", "tsFormula", "tbsFoto", "tsMedicamento"})
    abas += ts.Visivel.at(a) ? 1 : 0;
  EXPECT_EQ(abas, 4);
  EXPECT_TRUE(ts.Visivel.at("IINCLUIR1")) << "the picker offers the menu's items";
  EXPECT_EQ(ts.CaptionSubProdutos, "Tipos");

  // A user without a rights row of the fuels register gets none of the guarded buttons.
  Run("DELETE FROM USUARIOS_CADASTRO WHERE IDCONFIGCAD = 7");
  TfrmProdutosLogic combustiveis(Produtos(), "C");
  combustiveis.AbreTela();
  EXPECT_EQ(combustiveis.TelaProdutos().Caption, "CADASTRO DE COMBUSTÍVEIS");
  EXPECT_FALSE(combustiveis.Direitos().Incluir || combustiveis.Direitos().Alterar || combustiveis.Direitos().Deletar);
}

TEST_F(ProdutosLogic, TheListIsFilledAtOpeningUnlessTheSettingsSayNot)
{
  struct Caso {
    const char* ini;
    TTipoRetorno retorno;
    bool preenche;
  };
  const Caso casos[] = {{"", TTipoRetorno::trpNenhum, true},
                        {"[CAD_PRODUTO]\nDESATIVA_PESQUISA_PROD_IN=1\n", TTipoRetorno::trpNenhum, false},
                        {"[CAD_PRODUTO]\nDESATIVA_PESQUISA_PROD_IN=1\n", TTipoRetorno::trpPDV, true},
                        {"[CAD_PRODUTO]\nDESATIVA_PESQUISA_PROD_OUT=1\n", TTipoRetorno::trpPDV, false}};
  for (const Caso& c : casos) {
    std::filesystem::remove(m_ini);
    if (*c.ini) EscreveIni(c.ini);
    TfrmProdutosLogic l(Produtos(), "P", c.retorno);
    EXPECT_EQ(l.PesquisaNaAbertura(), c.preenche) << c.ini;
  }
}

TEST_F(ProdutosLogic, ANewProductStartsWithTheCompanysDefaults)
{
  Run("UPDATE CONFIG SET CAD_MARGEM1 = 0");
  TfrmProdutosLogic l(Produtos(), "P");
  l.AbreTela();
  l.btnIncluirClick();
  db::ClientDataSet& c = l.cdsCadProdutos;
  auto texto = [&](const char* f) { return c.FieldByName(f).IsNull() ? std::string("null") : c.FieldByName(f).AsString(); };
  const std::pair<const char*, const char*> esperados[] = {
      {"UNSAIDA", "UN"},        {"UNIDADE", "CX"},          {"MARGEMLUCRO", "30"},   {"MARGEMLUCRO2", "0"},
      {"MARGEM1PP", "35"},      {"G_MINIMO", "2"},          {"NCM", "1"},            {"TRIBUTACAO", "1"},
      {"LUBRIFICANTE", "1"},    {"TIPAGEM", "OU"},          {"DRUG_CLASSE", "N"},    {"ENQUADRAMENTOIPI", "999"},
      {"CONTROLAESTOQUE", "1"}, {"APLICADESCONTORATEIO", "1"}, {"VALIDADEBALANCA", "1"}, {"FATORCONVERSAO", "1"}};
  for (const auto& [campo, valor] : esperados) EXPECT_EQ(texto(campo), valor) << campo;
  l.imCancelaClick();

  Run("UPDATE CONFIG SET CAD_MARGEM1 = 1");
  TfrmProdutosLogic s(Produtos(), "S");
  s.AbreTela();
  s.btnIncluirClick();
  EXPECT_EQ(s.cdsCadProdutos.FieldByName("UNSAIDA").AsString(), "UN");
  EXPECT_EQ(s.cdsCadProdutos.FieldByName("TIPOPRODUTO").AsString(), "09");
  EXPECT_EQ(s.cdsCadProdutos.FieldByName("NCM").AsInteger(), 2);
  EXPECT_EQ(s.cdsCadProdutos.FieldByName("MARGEMLUCRO").AsString(), "0");
  EXPECT_EQ(s.cdsCadProdutos.FieldByName("MARGEMLUCRO2").AsString(), "23");
}

TEST(ProdutosBuscaTipo, ConvertsBetweenTheCodeAndTheComboIndex)
{
  const std::pair<const char*, const char*> casos[] = {{"99", "11"}, {"11", "99"}, {"10", "10"}, {"7", "07"},
                                                       {"07", "7"},  {"00", "0"},  {"0", "00"}};
  for (const auto& [entrada, saida] : casos) EXPECT_EQ(TfrmProdutosLogic::BuscaTipo(entrada), saida) << entrada;
}

TEST_F(ProdutosLogic, RowsAreColouredByStockNcmAndGrade)
{
  Run("UPDATE CONFIG SET PROD_ESTOQUEZEROCOR = 6, PROD_FONTECOR = 4, PROD_MINIMOABAIXO = 9, PROD_GRADECOR = 7, "
      "PROD_AVISOSEMVENDA = 0");
  Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 0 WHERE IDPRODUTO = 3");
  Run("UPDATE PRODUTOS SET G_MINIMO = 20 WHERE CODIGO = 2");
  EscreveIni("[CAD_PRODUTO]\nDESATIVA_ONDRAW_GRID_PEQUISA=0\n");
  TfrmProdutosLogic l(Produtos(), "P");
  l.AbreTela();
  l.Pesquisa("", "", "", false);
  ASSERT_FALSE(l.SemCoresNaLista());
  auto cor = [&](int codigo) {
    l.fdqProdutos.Locate("CODIGO", {Variant(codigo)});
    return l.CorLinha(l.fdqProdutos.RecNo(), false, Now()).Fonte;
  };
  EXPECT_EQ(cor(1), RetornaCor(4, false));
  EXPECT_EQ(cor(2), RetornaCor(9, false)) << "below its minimum";
  EXPECT_EQ(cor(3), RetornaCor(6, false)) << "no stock";
  EXPECT_EQ(cor(6), RetornaCor(7, false)) << "a grade child";
}

TEST_F(ProdutosLogic, TheAverageCostOpensWithTheAccessCodeOnly)
{
  TMemIniFile ini("");
  GravaSenhaConfiguracao(ini, "4321");
  const std::string hash = ini.ReadString(kSecaoSenhaConfiguracao, kChaveSenhaConfiguracao, "");
  TSenhaConfiguracao senha([&] { return hash; }, [](std::chrono::seconds) {});
  TProdutosSetup s = Produtos();
  s.Senha = &senha;
  TfrmProdutosLogic l(s, "P");
  EXPECT_FALSE(l.Gerencial1Click("1234"));
  EXPECT_TRUE(l.Gerencial1Click("4321"));
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Senha errada!"});
}

} // namespace
