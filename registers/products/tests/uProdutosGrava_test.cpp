// The product register's checks and store: a table of records over the checks of a save (each
// message, the tab and control to focus, and whether the save may go on), the store of a new and of
// an altered product with its stock, integrity marks, price lists and picture, a commit that fails,
// the plain and the grade copy, the delete of a grade parent and the deactivation of a product with
// stock.

#include "registers/products/tests/uProdutosTestSupport.h"

#include "registers/people/uCadastros.h"

#include "platform/db/DatabaseError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace produtos_test;

namespace {

class ProdutosGrava : public TProdutosBase {
protected:
  ProdutosGrava()
  {
    Run("INSERT INTO UNIDADES (CODIGO, DESCRICAO) VALUES ('CX', 'CAIXA')");
    Run("INSERT INTO NCM (CODIGO, DESCRICAO, NCM, CODIGOBENEFICIO) VALUES (3, 'CAMISAS', '61051000', 'PR800001')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST, ALIQUOTAECF) VALUES (2, 'SUBSTITUICAO', '060', 'FF')");
    Run("INSERT INTO TRIBUTACAO (CODIGO, DESCRICAO, CST) VALUES (3, 'ERRADA', 'ABC')");
    Run("UPDATE PRODUTOS SET CODIGOBARRAS = '789DESATIVADO' WHERE CODIGO = 8");
    Run("UPDATE PRODUTOS SET CODIGOBALANCA = '0' WHERE CODIGO = 2");
    Run("UPDATE PRODUTOS SET CODIGOBALANCA = '123456' WHERE CODIGO = 3");
    Run("UPDATE PRODUTOS SET CODIGOBARRAS = 'SEM GTIN' WHERE CODIGO = 4");
    Run("SET GENERATOR GEN_PRODUTOS_ID TO 200");
    Run("SET GENERATOR GEN_PRODUTO_CODIGOS_ID TO 10");
  }

  // A register with the special rights `direitos` granted (the others refused).
  TProdutosSetup Setup(std::set<int> direitos = {})
  {
    TProdutosSetup s = Produtos();
    s.VerificaPermissaoEspecial = [this, direitos](int codigo) {
      Pedidos.push_back(codigo);
      return direitos.count(codigo) > 0;
    };
    s.ReplicaCadastroBancos = [this](int pessoa, int produto) { Replicados.emplace_back(pessoa, produto); };
    return s;
  }

  // A new product that every check passes.
  static void Valido(TfrmProdutosLogic& l, const std::string& descricao = "PRODUTO NOVO")
  {
    l.AbreTela();
    l.btnIncluirClick();
    db::ClientDataSet& c = l.cdsCadProdutos;
    c.FieldByName("DESCRICAO").AsString(descricao);
    c.FieldByName("UNIDADE").AsString("UN");
  }

  std::vector<int> Pedidos;
  std::vector<std::pair<int, int>> Replicados;
};

struct TCasoValida {
  const char* Nome;
  std::vector<std::pair<const char*, Variant>> Campos;  // set on a valid new product
  std::vector<std::string> Mensagens;                   // "KIND text", in order
  const char* Aba = "";
  const char* Controle = "";
  bool Passa = false;
  std::vector<int> Respostas = {};
  const char* Config = "";  // an UPDATE of CONFIG first
  int IDProduto = 0;        // the product being altered (0: a new one)
};

const std::string kBarras1 =
    "MSG_WAR O Produto 1 - ARROZ TIPO 1 possui o mesmo código de barras que está sendo usado nesse cadastro";
const std::string kCEST = "MSG_WAR Numero de CEST é obrigatório para produtos substituição tributária, verifique se o "
                          "NCM está correto ou a tributação";
const std::string kNCM00 = "MSG_WAR Este NCM não deve ser utilizado em todos os produtos, ele é apenas para tipos "
                           "específicos de itens. O uso deste código pode acarretar em problemas fiscais que são de "
                           "responsabilidade exclusiva da empresa!";

const TCasoValida kCasos[] = {
    {"valid", {}, {}, "", "", true},
    {"own bar code", {{"CODIGOBARRAS", Variant("7891000100103")}}, {}, "", "", true, {}, "", 1},
    {"bar code of another", {{"CODIGOBARRAS", Variant("7891000100103")}}, {kBarras1}, "tsBasicos", "dbedCodigoBarras"},
    {"SEM GTIN", {{"CODIGOBARRAS", Variant("SEM GTIN")}}, {}, "", "", true},
    {"bar code of a deactivated product", {{"CODIGOBARRAS", Variant("789DESATIVADO")}}, {}, "", "", true},
    {"scale code of another",
     {{"CODIGOBALANCA", Variant("123456")}},
     {"MSG_WAR O Produto 3 - FEIJAO D'AGUA possui o mesmo código de BALANÇA que está sendo usado nesse cadastro"},
     "tsGerencial",
     "dbedBalanca"},
    {"scale code 0 at the checkout", {{"CODIGOBALANCA", Variant("0")}, {"BALANCACHECKOUT", Variant(1)}}, {}, "", "", true},
    {"checkout scale without a code",
     {{"BALANCACHECKOUT", Variant(1)}},
     {"MSG_WAR Informe código de balança, caso não tenha utilize \"0\""},
     "tsGerencial",
     "dbedBalanca"},
    {"1234 with 6 digits",
     {{"CODIGOBALANCA", Variant("1234")}},
     {"MSG_WAR O Código da Balança : 1234 é inválido.\r\nA quantidade de dígitos deve ser igual a utilizada nas "
      "configurações.\r\n\r\nConfiguração : 6\r\nQuantidade digitada : 4"},
     "tsGerencial",
     "dbedBalanca",
     false,
     {},
     "G_DIGITOSBALANCA = 6"},
    {"1234 at the checkout", {{"CODIGOBALANCA", Variant("1234")}, {"BALANCACHECKOUT", Variant(1)}}, {}, "", "", true},
    {"substitution without CEST", {{"TRIBUTACAO", Variant(2)}}, {kCEST}},
    {"checks 3 and 4 go on",
     {{"TRIBUTACAO", Variant(2)}, {"NCM", Variant(2)}, {"DESCRICAO", Variant("")}},
     {kCEST, kNCM00, "MSG_WAR O campo DESCRIÇÃO é obrigatório!"},
     "tsBasicos",
     "dbedDescricao"},
    {"NCM 00 is a notice", {{"NCM", Variant(2)}}, {kNCM00}, "", "", true},
    {"service without its code", {{"TIPOPRODUTO", Variant("09")}}, {"MSG_WAR O campo código de serviço é obrigatório"}},
    {"unknown sale unit", {{"UNSAIDA", Variant("XX")}}, {"MSG_WAR O campo UNIDADE é obrigatório!"}, "tsBasicos", "dbedUnSaida"},
    {"pack quantity 1",
     {{"QUANTIDADEPACOTE", Variant(Currency(1))}},
     {"MSG_WAR Quantidade de pacote deve ser igual ou superior a 2"},
     "tsPrecos",
     "dbedQuantidadePacote"},
    {"pack quantity 2", {{"QUANTIDADEPACOTE", Variant(Currency(2))}}, {}, "", "", true},
    {"unknown entry unit", {{"UNIDADE", Variant("ZZ")}}, {"MSG_WAR O campo UNIDADE é obrigatório!"}, "tsBasicos", "dbedUnEntrada"},
    {"unknown taxable unit", {{"UNTRIBUTADA", Variant("ZZ")}}, {"MSG_WAR O campo UNIDADE é obrigatório!"}, "tsBasicos", "dbedUnTributada"},
    {"unknown brand", {{"MARCA", Variant(5)}}, {"MSG_WAR O campo MARCA é obrigatório!"}, "tsGerencial", "edCadMarca"},
    {"unknown group", {{"GRUPO", Variant(9)}}, {"MSG_WAR O campo GRUPO é obrigatório!"}, "tsGerencial", "edCadGrupo"},
    {"unknown sub-group", {{"SUBGRUPO", Variant(9)}}, {"MSG_WAR O campo SUBGRUPO é obrigatório!"}, "tsGerencial",
     "edCadSubGrupo"},
    {"unit factor 0 between UN and CX",
     {{"UNIDADE", Variant("CX")}, {"FATORCONVERSAO", Variant(Currency(0))}},
     {"MSG_WAR Para unidade de entrada diferente de saída, o valor de conversão não pode ser ZERO"},
     "tsBasicos",
     "dbedFator"},
    {"unit factor 0 with one unit", {{"FATORCONVERSAO", Variant(Currency(0))}}, {}, "", "", true},
    {"tax factor 0", {{"FATORUNTRIBUTADA", Variant(Currency(0))}}, {"MSG_WAR O campo fator tributável é obrigatório!"}},
    {"empty maximum discount",
     {{"DESCONTOMAXIMO", Variant()}},
     {"MSG_WAR O campo DESCONTO MÁXIMO não pode ser vazio, preencha com ZERO para liberar até 100% de desconto!"},
     "tsPrecos",
     "dbedDescontoMaximo"},
    {"empty cost of sale", {{"CUSTOVENDA", Variant()}}, {"MSG_WAR O campo CUSTO é obrigatório!"}, "tsPrecos", "dbedCusto"},
    {"empty price", {{"PRECO", Variant()}}, {"MSG_WAR O campo VALOR é obrigatório!"}, "tsPrecos", "dbedValor"},
    {"no NCM", {{"NCM", Variant(0)}}, {"MSG_WAR O campo NCM é obrigatório!"}, "tsTributacao", "edNCM"},
    {"lubricant without ANP",
     {{"LUBRIFICANTE", Variant(0)}},
     {"MSG_WAR O campo ANP é obrigatório para lubrificantes!"},
     "tsTributacao",
     "dbedCodigoANP"},
    {"unknown tax rule", {{"TRIBUTACAO", Variant(77)}}, {"MSG_WAR O campo Tributação é obrigatório!"}, "tsTributacao", "dbedTributacao"},
    {"tax rule with a CST that is no number",
     {{"TRIBUTACAO", Variant(3)}},
     {"ERR_OTHER Não foi possível enviar a solicitação!"}},
    {"commission 100", {{"COMISSAO", Variant(Currency(100))}}, {}, "", "", true},
    {"commission 100,01",
     {{"COMISSAO", Variant(Currency::FromRaw(1000100))}},
     {"MSG_WAR O valor de base para comissão não pode ser superior a 100%!"},
     "tsGerencial",
     "dbedComissao"},
    {"price below cost answered Não",
     {{"PRECO", Variant(Currency::FromRaw(99900))}, {"CUSTOVENDA", Variant(Currency(10))}},
     {"CONF_OTHER Valor de custo está maior que o preço de venda, deseja continuar?"},
     "",
     "",
     false,
     {MsgNao}},
    {"price below cost answered Sim",
     {{"PRECO", Variant(Currency::FromRaw(99900))}, {"CUSTOVENDA", Variant(Currency(10))}},
     {"CONF_OTHER Valor de custo está maior que o preço de venda, deseja continuar?"},
     "",
     "",
     true,
     {MsgSim}},
    {"price equal to cost", {{"PRECO", Variant(Currency(10))}, {"CUSTOVENDA", Variant(Currency(10))}}, {}, "", "", true},
    {"controlled medicine without presentation",
     {{"DRUG_CONTROLADO", Variant(1)},
      {"DRUG_NUMEROREGISTRO", Variant("1234")},
      {"DRUG_PRECOMAXIMO", Variant(Currency(20))},
      {"IDTABDCB", Variant(7)}},
     {"MSG_WAR Obrigatório o preenchimento do campo \"Apresentação\" do medicamento!"},
     "tsMedicamento",
     "dbedApresentacao"},
    {"controlled medicine without register number",
     {{"DRUG_CONTROLADO", Variant(1)}},
     {"MSG_WAR Obrigatório o preenchimento do campo \"Número de Registro\" do medicamento!"},
     "tsMedicamento",
     "dbedNumeroRegistro"},
    {"medicine that is not controlled", {{"MEDICAMENTO", Variant(1)}}, {}, "", "", true},
    {"repeated description answered Não",
     {{"DESCRICAO", Variant("arroz velho")}},
     {"MSG_WAR Já existe um produto com essa descrição.\r\n\r\nCod. Produto: 8\r\nDescrição : ARROZ VELHO",
      "MSG_CONF Deseja gravar mesmo assim?"},
     "tsBasicos",
     "dbedDescricao",
     false,
     {MsgNao},
     "PROD_VALIDARMESMADESCRICAO = 1"},
    {"repeated description answered Sim",
     {{"DESCRICAO", Variant("ARROZ VELHO")}},
     {"MSG_WAR Já existe um produto com essa descrição.\r\n\r\nCod. Produto: 8\r\nDescrição : ARROZ VELHO",
      "MSG_CONF Deseja gravar mesmo assim?"},
     "",
     "",
     true,
     {MsgSim},
     "PROD_VALIDARMESMADESCRICAO = 1"},
    {"repeated description without the switch", {{"DESCRICAO", Variant("ARROZ VELHO")}}, {}, "", "", true},
    {"benefit code rejected",
     {{"CODIGOBENEFICIO", Variant("XYZ")}},
     {"MSG_WAR Código Benefício inválido. Verifique!!!"},
     "tsTributacao",
     "dbedBeneficio"},
};

TEST_F(ProdutosGrava, EachCheckGivesItsMessageTabAndVerdict)
{
  for (const TCasoValida& c : kCasos) {
    if (*c.Config) Run(std::string("UPDATE CONFIG SET ") + c.Config + " WHERE IDEMPRESA = 1");
    TfrmProdutosLogic l(Setup(), "P");
    Valido(l);
    l.IDProduto = c.IDProduto;
    for (const auto& [campo, valor] : c.Campos) l.cdsCadProdutos.FieldByName(campo).SetValue(valor);
    m_msg.Shown.clear();
    m_msg.Respostas = c.Respostas;
    l.Valida();
    EXPECT_EQ(Mensagens(), c.Mensagens) << c.Nome;
    EXPECT_EQ(l.ValidaCampos == 1, c.Passa) << c.Nome;
    EXPECT_EQ(l.UltimaFalha().Aba, c.Aba) << c.Nome;
    EXPECT_EQ(l.UltimaFalha().Controle, c.Controle) << c.Nome;
    EXPECT_TRUE(m_msg.Respostas.empty()) << c.Nome << ": a question was not asked";
    if (*c.Config) Run("UPDATE CONFIG SET PROD_VALIDARMESMADESCRICAO = 0, G_DIGITOSBALANCA = 6 WHERE IDEMPRESA = 1");
  }
}

TEST_F(ProdutosGrava, AFailedCheckWritesNothingAndTheBenefitCodeComesFromTheNCM)
{
  TfrmProdutosLogic l(Setup(), "P");
  Valido(l, "CAMISETA");
  l.cdsCadProdutos.FieldByName("UNSAIDA").AsString("XX");
  l.imGravarClick();
  EXPECT_EQ(l.ValidaCampos, 0);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE DESCRICAO = 'CAMISETA'"), "0");
  EXPECT_EQ(l.cdsCadProdutos.State(), db::TDataSetState::dsInsert);  // the user goes on typing

  l.cdsCadProdutos.FieldByName("UNSAIDA").AsString("UN");
  l.cdsCadProdutos.FieldByName("NCM").AsInteger(3);
  l.cdsCadProdutos.FieldByName("DESCRICAOALONGADA").AsString("gola\\v");
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(Le("SELECT CODIGOBENEFICIO || '|' || DESCRICAOALONGADA FROM PRODUTOS WHERE DESCRICAO = 'CAMISETA'"),
            "PR800001|GOLA\\ V");
}

TEST_F(ProdutosGrava, ANewProductIsStoredWithItsCodeStockAndMarks)
{
  TfrmProdutosLogic l(Setup(), "P");
  Valido(l, "caderno");
  l.EstoqueInicial = "5";
  l.Cadastros().cdsCodigosProduto.Append();
  l.Cadastros().cdsCodigosProduto.FieldByName("TEXTOCODIGO").AsString("CAD-1");
  l.Cadastros().cdsCodigosProduto.Post();
  Run("INSERT INTO LISTAPRECO (ID, DESCRICAO, ATIVO) VALUES (1, 'ATACADO', 1)");
  l.AdicionaListaPreco(1, "ATACADO");
  m_msg.Shown.clear();
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(l.IDProduto, 201);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER PRODUTO: 201 inserido com sucesso!"});
  EXPECT_EQ(l.FiltroAposGravar, "CADERNO");
  EXPECT_EQ(Le("SELECT DESCRICAO || '|' || ATIVO || '|' || IAT || '|' || IIF(MD5 IS NULL, 0, 1) FROM PRODUTOS WHERE CODIGO = 201"),
            "CADERNO|1|T|1");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM INTEGRIDADE WHERE COD = 'P' AND CODID = 201"), "1");
  EXPECT_EQ(Le("SELECT IDPRODUTO FROM PRODUTO_CODIGOS WHERE TEXTOCODIGO = 'CAD-1'"), "201");
  EXPECT_EQ(Le("SELECT IDPRODUTO || '|' || VALOR FROM LISTAPRECOITENS WHERE IDLISTAPRECO = 1"), "201|0.0000");
  EXPECT_EQ(Le("SELECT A.EMPRESA || '|' || A.IDLOCALESTOQUE || '|' || I.ESTOQUEATUAL || '|' || I.ESTOQUEAJUSTE || '|' || "
               "I.DIFERENCA FROM AJUSTE A JOIN AJUSTE_ITENS I ON I.IDAJUSTE = A.ID WHERE I.IDPRODUTO = 201"),
            "1|1|0.0000|5.0000|5.0000");
  EXPECT_EQ(Le("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 201 AND IDLOCALESTOQUE = 1"), "5");
  EXPECT_EQ(Replicados, (std::vector<std::pair<int, int>>{{0, 201}}));

  // Without a stock no adjustment is written.
  TfrmProdutosLogic sem(Setup(), "P");
  Valido(sem, "CADERNO 2");
  sem.EstoqueInicial = "";
  sem.imGravarClick();
  ASSERT_EQ(sem.ValidaCampos, 1);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM AJUSTE_ITENS WHERE IDPRODUTO = 202"), "0");
}

TEST_F(ProdutosGrava, ACommitThatFailsLeavesNoRowAndTheNextTryStoresOne)
{
  TProdutosSetup s = Setup();
  bool falha = true;
  s.Confirma = [&falha](db::TTransactionScope& t) {
    if (falha) throw db::EDatabaseError("connection lost at commit");
    t.Commit();
  };
  TfrmProdutosLogic l(s, "P");
  Valido(l, "REGUA");
  l.EstoqueInicial = "2";
  l.Cadastros().cdsCodigosProduto.Append();
  l.Cadastros().cdsCodigosProduto.FieldByName("TEXTOCODIGO").AsString("REG-1");
  l.Cadastros().cdsCodigosProduto.Post();
  l.imGravarClick();
  EXPECT_EQ(l.ValidaCampos, 0);
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE DESCRICAO = 'REGUA'"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTO_CODIGOS WHERE TEXTOCODIGO = 'REG-1'"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM AJUSTE_ITENS"), "0");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM INTEGRIDADE"), "0");
  EXPECT_TRUE(Replicados.empty());

  falha = false;
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE DESCRICAO = 'REGUA'"), "1");
  EXPECT_EQ(Le("SELECT P.CODIGO FROM PRODUTO_CODIGOS C JOIN PRODUTOS P ON P.CODIGO = C.IDPRODUTO WHERE C.TEXTOCODIGO = 'REG-1'"),
            std::to_string(l.IDProduto));
}

// Alters the listed product `codigo`.
void Altera(TfrmProdutosLogic& l, int codigo, const std::string& texto)
{
  l.AbreTela();
  l.Pesquisa(texto, "", "", false);
  ASSERT_TRUE(l.cdsPesquisa.Locate("CODIGO", {Variant(codigo)})) << texto;
  l.btnAlterarClick();
  ASSERT_EQ(l.cdsCadProdutos.State(), db::TDataSetState::dsEdit);
}

TEST_F(ProdutosGrava, AnAlterationRewritesTheRowAndItsPriceLists)
{
  Run("INSERT INTO LISTAPRECO (ID, DESCRICAO, ATIVO) VALUES (1, 'ATACADO', 1)");
  Run("INSERT INTO LISTAPRECO (ID, DESCRICAO, ATIVO) VALUES (2, 'VAREJO', 1)");
  Run("INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (1, 5, 10, 0)");
  Run("INSERT INTO LISTAPRECOITENS (IDLISTAPRECO, IDPRODUTO, VALOR, PERCENTUAL) VALUES (2, 5, 12, 0)");
  Run("UPDATE CONFIG SET PROD_VALIDARMESMADESCRICAO = 1 WHERE IDEMPRESA = 1");
  Run("UPDATE PRODUTOS SET DESCRICAO = 'ARROZ VELHO', UNSAIDA = 'UN', FATORCONVERSAO = 1, FATORUNTRIBUTADA = 1, "
      "UNTRIBUTADA = 'UN', DESCONTOMAXIMO = 0, CUSTOVENDA = 0, LUBRIFICANTE = 1 WHERE CODIGO = 5");
  TfrmProdutosLogic l(Setup(), "P");
  Altera(l, 5, "ARROZ VELHO");
  ASSERT_EQ(l.cdsLISTAPRECO.RecordCount(), 2);
  l.cdsLISTAPRECO.Locate("ID", {Variant(1)});
  l.RemoveListaPreco();
  l.cdsLISTAPRECO.Locate("ID", {Variant(2)});
  l.cdsLISTAPRECO.Edit();
  // Only the value and the percentage of a list's row are the user's.
  for (const char* fixo : {"ID", "DESCRICAO", "IDPRODUTO", "PRODUTO"})
    EXPECT_THROW(l.cdsLISTAPRECO.FieldByName(fixo).AsString("1"), db::EDatabaseError) << fixo;
  l.cdsLISTAPRECO.FieldByName("VALOR").AsCurrency(Currency(15));
  l.cdsLISTAPRECO.Post();
  l.AdicionaListaPreco(3, "PROMOCAO");  // the program still writes a new row's list and product
  EXPECT_EQ(l.cdsLISTAPRECO.FieldByName("DESCRICAO").AsString(), "PROMOCAO");
  l.RemoveListaPreco();
  m_msg.Shown.clear();
  // The description as it was opened (shared with inactive product 8) is not looked for again.
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(Mensagens(), std::vector<std::string>{"INF_OTHER Registro alterado com sucesso!"});
  EXPECT_EQ(Le("SELECT IDLISTAPRECO || '=' || VALOR FROM LISTAPRECOITENS WHERE IDPRODUTO = 5"), "2=15.0000");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM INTEGRIDADE WHERE COD = 'P' AND CODID = 5"), "1");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = 5 AND MD5 IS NOT NULL AND USERCADASTRO = 1"), "1");
  EXPECT_EQ(l.FiltroAposGravar, "");
}

TEST_F(ProdutosGrava, APictureThatCannotBeCopiedIsSaidAndTheRowKeepsItsOldOne)
{
  const std::string pasta = std::filesystem::path(m_base.Path()).parent_path().string() + "/fotos_" +
                            std::filesystem::path(m_base.Path()).stem().string() + "/";
  std::filesystem::remove_all(pasta);
  const std::string origem = pasta + "origem.png";
  std::filesystem::create_directories(pasta);
  std::ofstream(origem) << "png";
  Run("UPDATE PRODUTOS SET FOTOSTR = '/antiga/5.png', UNSAIDA = 'UN', FATORCONVERSAO = 1, FATORUNTRIBUTADA = 1, "
      "UNTRIBUTADA = 'UN', DESCONTOMAXIMO = 0, CUSTOVENDA = 0, LUBRIFICANTE = 1 WHERE CODIGO = 5");
  TProdutosSetup s = Setup();
  s.PastaFotos = pasta;
  {
    TfrmProdutosLogic l(s, "P");
    Altera(l, 5, "BOLACHA 1000");
    l.varOrigemFOTOSTR = pasta + "nao-existe.png";
    m_msg.Shown.clear();
    l.imGravarClick();
    ASSERT_EQ(l.ValidaCampos, 1);
    ASSERT_EQ(Mensagens().size(), 2u);
    EXPECT_EQ(Mensagens()[0], "MSG_WAR Não foi possível copiar a foto do produto!");
    EXPECT_EQ(Le("SELECT FOTOSTR FROM PRODUTOS WHERE CODIGO = 5"), "/antiga/5.png");
  }
  TfrmProdutosLogic n(s, "P");
  Valido(n, "COM FOTO");
  n.varOrigemFOTOSTR = origem;
  n.imGravarClick();
  ASSERT_EQ(n.ValidaCampos, 1);
  const std::string esperado = pasta + std::to_string(n.IDProduto) + ".png";
  EXPECT_EQ(Le("SELECT FOTOSTR FROM PRODUTOS WHERE CODIGO = " + std::to_string(n.IDProduto)), esperado);
  EXPECT_TRUE(std::filesystem::exists(esperado));
  std::filesystem::remove_all(pasta);
}

TEST_F(ProdutosGrava, APlainCopyIsRefusedUntilItsBarCodeChanges)
{
  Run("INSERT INTO PRODUTO_SIMILAR (P1, P2) VALUES (1, 2)");
  Run("UPDATE PRODUTOS SET UNSAIDA = 'UN', FATORCONVERSAO = 1, FATORUNTRIBUTADA = 1, UNTRIBUTADA = 'UN', "
      "DESCONTOMAXIMO = 0, CUSTOVENDA = 0, LUBRIFICANTE = 1, PRECO = 7 WHERE CODIGO = 1");
  TfrmProdutosLogic l(Setup(), "P");
  l.AbreTela();
  l.ClonaProduto(1);
  db::ClientDataSet& c = l.cdsCadProdutos;
  ASSERT_EQ(c.State(), db::TDataSetState::dsInsert);
  EXPECT_EQ(c.FieldByName("CLONE").AsInteger(), 1);
  EXPECT_EQ(c.FieldByName("DESCRICAO").AsString(), "ARROZ TIPO 1");
  EXPECT_EQ(c.FieldByName("PRECO").AsCurrency(), Currency(7));
  for (db::ClientDataSet* filhos : {&l.Cadastros().cdsSimilar, &l.Cadastros().cdsGrade, &l.Cadastros().cdsPacote,
                                    &l.Cadastros().cdsCodigosProduto, &l.Cadastros().cdsLote})
    EXPECT_TRUE(filhos->IsEmpty());
  m_msg.Shown.clear();
  l.imGravarClick();
  EXPECT_EQ(l.ValidaCampos, 0);
  EXPECT_EQ(Mensagens(), std::vector<std::string>{kBarras1});
  c.FieldByName("CODIGOBARRAS").AsString("7891000100110");
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(Le("SELECT CODIGO || '|' || CLONE FROM PRODUTOS WHERE CODIGOBARRAS = '7891000100110'"), "201|1");
}

TEST_F(ProdutosGrava, AGradeRowBecomesAChildProductOnSave)
{
  Run("UPDATE PRODUTOS SET DESCRICAO = 'CAMISA', UNSAIDA = 'UN', FATORCONVERSAO = 1, FATORUNTRIBUTADA = 1, "
      "UNTRIBUTADA = 'UN', DESCONTOMAXIMO = 0, CUSTOVENDA = 0, LUBRIFICANTE = 1, PRECO = 40 WHERE CODIGO = 7");
  TfrmProdutosLogic l(Setup(), "P");
  Altera(l, 7, "CAMISA");
  db::ClientDataSet& grade = l.Cadastros().cdsGrade;
  grade.Append();
  grade.FieldByName("DESCRICAO").AsString("camisa");
  grade.FieldByName("D_COR").AsString("azul");
  grade.FieldByName("IDPRODUTO").AsInteger(0);
  grade.FieldByName("ESTOQUE").AsCurrency(Currency(3));
  grade.Post();
  l.imGravarClick();
  ASSERT_EQ(l.ValidaCampos, 1) << m_msg.Describe();
  EXPECT_EQ(Le("SELECT CODIGO || '|' || DESCRICAO || '|' || GRADE_FILHO || '|' || GRADE_PAI || '|' || D_COR || '|' || "
               "CLONE || '|' || PRECO FROM PRODUTOS WHERE CODIGO > 200"),
            "201|CAMISA - AZUL|1|0|AZUL|1|40.0000");
  EXPECT_EQ(Le("SELECT IDGRADE || '|' || IDPRODUTO || '|' || DESCRICAO FROM PRODUTO_GRADE"), "7|201|CAMISA");
  // The new child's typed stock comes by an adjustment in the workstation's location.
  EXPECT_EQ(Le("SELECT I.IDPRODUTO || '|' || I.ESTOQUEATUAL || '|' || I.ESTOQUEAJUSTE || '|' || A.IDLOCALESTOQUE FROM "
               "AJUSTE_ITENS I JOIN AJUSTE A ON A.ID = I.IDAJUSTE"),
            "201|0.0000|3.0000|1");
  EXPECT_EQ(Le("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 201 AND IDLOCALESTOQUE = 1"), "3");

  // The parent of a grade is not deleted; a plain product is.
  l.AbreTela();
  l.Pesquisa("CAMISA", "", "", false);
  ASSERT_TRUE(l.cdsPesquisa.Locate("CODIGO", {Variant(7)}));
  m_msg.Shown.clear();
  m_msg.Respostas = {MsgSim};
  l.btnDeleteClick();
  EXPECT_EQ(Mensagens(), (std::vector<std::string>{"CONF_OTHER Deseja realmente excluir o cadastro?",
                                                   "ERR_OTHER Não foi possível enviar a solicitação!"}));
  EXPECT_EQ(m_msg.Shown.at(1).Detalhes, "Este produto é grade pai, você precisa remover os filhos para excluir");
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = 7"), "1");
  ASSERT_TRUE(l.cdsPesquisa.Locate("CODIGO", {Variant(201)}));
  m_msg.Respostas = {MsgSim};
  l.btnDeleteClick();
  EXPECT_EQ(Le("SELECT COUNT(*) FROM PRODUTOS WHERE CODIGO = 201"), "0");
}

struct TCasoDesativa {
  const char* Nome;
  std::vector<int> Respostas;
  std::set<int> Direitos;
  const char* Ativo;
  const char* Estoque;
  std::vector<int> Pedidos;
};

TEST_F(ProdutosGrava, DeactivatingAProductWithStockAsksForAZeroingAdjustment)
{
  const TCasoDesativa casos[] = {
      {"first question Não", {MsgNao}, {72, 99}, "1", "3", {}},
      {"right 72 refused", {MsgSim}, {}, "1", "3", {72}},
      {"adjustment Não", {MsgSim, MsgNao}, {72, 99}, "1", "3", {72}},
      {"right 99 refused", {MsgSim, MsgSim}, {72}, "1", "3", {72, 99}},
      {"adjustment Sim with right 99", {MsgSim, MsgSim}, {72, 99}, "0", "0", {72, 99}},
  };
  for (const TCasoDesativa& c : casos) {
    Run("UPDATE PRODUTOS SET ATIVO = 1 WHERE CODIGO = 4");
    Run("UPDATE PRODUTO_ESTOQUE SET ESTOQUE = 3 WHERE IDPRODUTO = 4");
    Pedidos.clear();
    TfrmProdutosLogic l(Setup(c.Direitos), "P");
    l.AbreTela();
    l.Pesquisa("BOLACHA 100%", "", "", false);
    ASSERT_TRUE(l.cdsPesquisa.Locate("CODIGO", {Variant(4)})) << c.Nome;
    m_msg.Shown.clear();
    m_msg.Respostas = c.Respostas;
    l.AtivaDesativa(0);
    EXPECT_EQ(Le("SELECT ATIVO FROM PRODUTOS WHERE CODIGO = 4"), c.Ativo) << c.Nome;
    EXPECT_EQ(Le("SELECT ESTOQUE FROM PRODUTO_ESTOQUE WHERE IDPRODUTO = 4"), c.Estoque) << c.Nome;
    EXPECT_EQ(Pedidos, c.Pedidos) << c.Nome;
    if (c.Respostas.size() > 1) {
      EXPECT_EQ(m_msg.Shown.at(1).Mensagem, "Esse produto possui estoque! Deseja realizar um ajuste para poder desativá-lo??")
          << c.Nome;
    }
  }
  EXPECT_EQ(Le("SELECT I.ESTOQUEAJUSTE || '|' || I.DIFERENCA FROM AJUSTE_ITENS I WHERE I.IDPRODUTO = 4"), "0.0000|0.0000");

  // Activation needs right 72 and copies the product to the synchronised bases.
  TfrmProdutosLogic l(Setup({72}), "P");
  l.AbreTela();
  l.Exibe(0);
  l.Pesquisa("BOLACHA 100%", "", "", false);
  ASSERT_TRUE(l.cdsPesquisa.Locate("CODIGO", {Variant(4)}));
  Replicados.clear();
  m_msg.Respostas = {MsgSim};
  l.AtivaDesativa(1);
  EXPECT_EQ(Le("SELECT ATIVO FROM PRODUTOS WHERE CODIGO = 4"), "1");
  EXPECT_EQ(Replicados, (std::vector<std::pair<int, int>>{{0, 4}}));
}

} // namespace
