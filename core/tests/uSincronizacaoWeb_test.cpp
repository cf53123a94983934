#include "core/startup/uSincronizacaoWeb.h"

#include "core/tests/uConexaoTestSupport.h"

#include "platform/crypto/Digest.h"
#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/testing/net/TestHttpsServer.h"

#include <gtest/gtest.h>

#include <set>

using namespace startup_test;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;

namespace {

TTestHttpsServer::TOptions Http()
{
  TTestHttpsServer::TOptions o;
  o.Tls = false;
  return o;
}

TEST(uSincronizacaoWeb, JsonValueTexts)
{
  struct Caso {
    const char* json;
    bool decimal;
    const char* texto;
  };
  const Caso casos[] = {
      {"\"12345678\"", false, "12345678"}, {"10.5", true, "10,5"},      {"10.5", false, "10.5"},
      {"\"null\"", false, "null"},         {"\"1.2.3\"", true, "1,2,3"}, {"7", true, "7"},
  };
  for (const Caso& c : casos) EXPECT_EQ(TrataTextoJSON(c.json, c.decimal), c.texto) << c.json;

  EXPECT_EQ(ConverteDataHoraJSON("\"2024-03-05 14:07:09\""), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
  EXPECT_EQ(ConverteDataHoraJSON("2024/03/05T14.07.09"), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));  // separators skipped
  EXPECT_THROW(ConverteDataHoraJSON("2024-xx-05 14:07:09"), EConvertError);
  EXPECT_THROW(ConverteDataHoraJSON("2024-03"), EConvertError);
}

TEST(uSincronizacaoWeb, ReachabilityAnswersOnlyTo200And302)
{
  TTestHttpsServer servidor(Http());
  struct Caso {
    int status;
    bool responde;
  };
  const Caso casos[] = {{200, true}, {302, true}, {301, false}, {404, false}, {500, false}};
  for (const Caso& c : casos) {
    TScriptedReply r;
    r.Status = c.status;
    if (c.status / 100 == 3) r.Headers = {{"Location", "/outro"}};
    servidor.Script(r);
    EXPECT_EQ(VerificaConexaoURL(servidor.Url("/users/sign_in"), 0), c.responde) << c.status;
  }
  // Mode 0 without a scheme gets http:// in front, the address kept in its own case.
  const std::string semEsquema = "127.0.0.1:" + std::to_string(servidor.Port()) + "/Status/OK";
  EXPECT_TRUE(VerificaConexaoURL(semEsquema, 0));
  // Mode 1 asks the sign-in page of the settings, whatever the address given.
  EXPECT_TRUE(VerificaConexaoURL("ignorado", 1, servidor.Url("/users/sign_in")));
  EXPECT_FALSE(VerificaConexaoURL(servidor.Url("/"), 1, ""));
  const auto recebidos = servidor.Received();
  ASSERT_EQ(recebidos.size(), std::size(casos) + 2);
  EXPECT_EQ(recebidos[std::size(casos)].Path, "/Status/OK");
  EXPECT_EQ(recebidos[std::size(casos)].Header("User-Agent"), "InetURL:/1.0");
  EXPECT_EQ(recebidos.back().Path, "/users/sign_in");
  // Nothing listening.
  EXPECT_FALSE(VerificaConexaoURL("http://127.0.0.1:1/", 0));
}

const char* const kMembros[] = {
    "descricao", "unidade", "customedio", "custovenda", "preco", "ncm", "tributacao", "codigobarras", "tipoproduto",
    "lubrificante", "codigoanp", "codigogerencial", "empresa", "grupo", "subgrupo", "marca", "unsaida",
    "fatorconversao", "precoprazo", "precoatacado", "margemlucro", "produtosecundario", "fatorsecundario",
    "tipagem", "comissao", "tributacaosuperior", "isentoipi", "peso", "item", "estoquef", "estoqueg",
    "g_pontocompra", "g_minimo", "g_maximo", "locacao", "descricaoalongada", "aplicacao", "margem1pp",
    "margem2pp", "margem1pa", "margem2pa", "margemlucro2", "ativo", "grade_pai", "grade_filho", "d_cor",
    "d_tamanho", "d_largura", "d_altura", "d_profundidade", "d_capacidade", "md5", "enquadramentoipi",
    "controlelote", "pacote", "data_atualizacao", "iat", "ippt", "stecf", "cest", "descontomaximo",
    "codigobalanca", "permitemudarvalor", "idgrupoimpressao", "temobscomanda", "usaprecobalanca",
    "validadebalanca", "codigoservico", "produtocompermissao", "sincronizado", "estoquesecundario",
    "untributada", "fatoruntributada", "precopacote", "quantidadepacote"};

// A product with every member: text, decimal and the time; `nulos` members are JSON null.
std::string Produto(const std::string& descricao, double preco, const std::set<std::string>& nulos = {})
{
  std::string item;
  for (const char* m : kMembros) {
    std::string v;
    const std::string nome = m;
    if (nulos.count(nome)) v = "null";
    else if (nome == "descricao") v = "\"" + descricao + "\"";
    else if (nome == "preco") v = std::to_string(preco).substr(0, std::to_string(preco).find('.') + 2);
    else if (nome == "data_atualizacao") v = "\"2024-03-05 14:07:09\"";
    else if (nome == "ncm") v = "\"22021000\"";
    else if (nome == "unidade") v = "\"null\"";
    else v = "\"x\"";
    item += (item.empty() ? "" : ",") + ("\"" + nome + "\":" + v);
  }
  return "{\"item\":{" + item + "}}";
}

std::vector<db::TFieldDef> CamposProdutoFilial()
{
  std::vector<db::TFieldDef> campos;
  for (const char* m : kMembros) {
    db::TFieldDef d;
    d.Name = m;
    d.DataType = d.Name == "data_atualizacao" ? db::TFieldType::ftDateTime : db::TFieldType::ftString;
    d.Size = 100;
    campos.push_back(d);
  }
  return campos;
}

class FiliaisFixture : public ::testing::Test {
protected:
  FiliaisFixture() : f("integridade")
  {
    AddEmpresa(f.base.Params(), 1, "MATRIZ LTDA");
    f.CriaConexao("CAMINHO=" + f.base.Path() + "\n");
    f.Sql("INSERT INTO CONFIG_WEB (IDEMPRESA, URL_BASE) VALUES (1, '" + servidor.Url("/api/") + "')");
    f.Sql("INSERT INTO FILIAIS (IDEMPRESA, LOGIN, SENHA) VALUES (1, 'loja1', '" + f.dm->Secret().Protect("s3nha:x") + "')");
    f.Sql("INSERT INTO FILIAIS (IDEMPRESA, LOGIN, SENHA) VALUES (1, 'loja2', 'outra')");
    destino.CreateDataSet(CamposProdutoFilial());
  }
  std::vector<std::string> Pedidos() const
  {
    std::vector<std::string> r;
    for (const auto& e : servidor.Received()) r.push_back(e.Path + (e.Query.empty() ? "" : "?" + e.Query));
    return r;
  }

  TTestHttpsServer servidor{Http()};
  TConexaoFixture f;
  TRecordingMensagem msg;
  db::ClientDataSet destino;
};

TScriptedReply Json(const std::string& corpo, int status = 200)
{
  TScriptedReply r;
  r.Status = status;
  r.Body = corpo;
  r.ContentType = "application/json";
  return r;
}

TEST_F(FiliaisFixture, PagesOneToTheLastAreAskedWithBasicAuthentication)
{
  servidor.Script(Json("{\"total_page\":3,\"total_products\":3,\"products\":[" + Produto("NAO LIDO", 1) + "]}"));
  servidor.Script(Json("{\"products\":[" + Produto("UM", 10.5, {"marca", "cest"}) + "]}"));
  servidor.Script(Json("{\"products\":[" + Produto("DOIS", 2) + "]}"));
  servidor.Script(Json("{\"products\":[" + Produto("TRES", 3) + "]}"));
  BaixaProdutosFiliais(*f.dm, destino, msg);
  EXPECT_TRUE(msg.Shown.empty()) << msg.Describe();
  EXPECT_EQ(Pedidos(), (std::vector<std::string>{"/api/get_products_api", "/api/get_products_api?page=1",
                                                 "/api/get_products_api?page=2", "/api/get_products_api?page=3"}));
  for (const auto& e : servidor.Received())
    EXPECT_EQ(e.Header("Authorization"), "Basic " + crypto::Base64Encode("loja1:s3nha:x"));

  ASSERT_EQ(destino.RecordCount(), 3);
  destino.First();
  EXPECT_EQ(destino.RecNo(), 1);
  EXPECT_EQ(destino.FieldByName("descricao").AsString(), "UM");
  EXPECT_EQ(destino.FieldByName("preco").AsString(), "10,5");
  EXPECT_EQ(destino.FieldByName("ncm").AsString(), "22021000");
  EXPECT_EQ(destino.FieldByName("unidade").AsString(), "null");  // the JSON string of the four letters
  EXPECT_TRUE(destino.FieldByName("marca").IsNull());
  EXPECT_TRUE(destino.FieldByName("cest").IsNull());
  EXPECT_EQ(destino.FieldByName("data_atualizacao").AsDateTime(), EncodeDateTime(2024, 3, 5, 14, 7, 9, 0));
  destino.Last();
  EXPECT_EQ(destino.FieldByName("descricao").AsString(), "TRES");
}

TEST_F(FiliaisFixture, NothingIsAskedOrAddedWithoutProductsOrLogin)
{
  servidor.Script(Json("{\"total_page\":4,\"total_products\":0,\"products\":[]}"));
  BaixaProdutosFiliais(*f.dm, destino, msg);
  EXPECT_EQ(Pedidos().size(), 1u);
  EXPECT_TRUE(destino.IsEmpty());

  f.Sql("UPDATE FILIAIS SET LOGIN = '' WHERE LOGIN = 'loja1'");
  BaixaProdutosFiliais(*f.dm, destino, msg);
  EXPECT_EQ(Pedidos().size(), 1u);
  EXPECT_TRUE(msg.Shown.empty()) << msg.Describe();
}

TEST_F(FiliaisFixture, AReplyThatIsNotJsonKeepsTheRowsAlreadyAdded)
{
  servidor.Script(Json("{\"total_page\":3,\"total_products\":3}"));
  servidor.Script(Json("{\"products\":[" + Produto("UM", 1) + "," + Produto("UM B", 1) + "]}"));
  servidor.Script(Json("<html>Erro interno</html>", 500));
  BaixaProdutosFiliais(*f.dm, destino, msg);
  EXPECT_EQ(destino.RecordCount(), 2);
  EXPECT_EQ(destino.State(), db::TDataSetState::dsBrowse);
  ASSERT_EQ(msg.Shown.size(), 1u);
  EXPECT_EQ(msg.Shown[0].Tipo, eMSG::MSG_ERR);
  EXPECT_FALSE(msg.Shown[0].Mensagem.empty());
  EXPECT_EQ(Pedidos().size(), 3u);  // page 3 is never asked

  // A product lacking a member stops at it, the half-read row dropped.
  servidor.Script(Json("{\"total_page\":1,\"total_products\":1}"));
  servidor.Script(Json("{\"products\":[{\"item\":{\"descricao\":\"SO ISSO\"}}]}"));
  BaixaProdutosFiliais(*f.dm, destino, msg);
  EXPECT_EQ(destino.RecordCount(), 2);
  EXPECT_EQ(msg.Shown.size(), 2u);
}

class TThreadFake : public ISincronizacaoWebThread {
public:
  void Start() override { ++inicios; }
  int inicios = 0;
};

TEST(uSincronizacaoWeb, ManualStartOfAGroup)
{
  TConexaoFixture f("integridade");
  AddEmpresa(f.base.Params(), 1, "MATRIZ LTDA");
  f.Sql("INSERT INTO NF (CODIGO, SINCRONIZADO) VALUES (1, 1)");
  f.Sql("INSERT INTO PESSOAS (CODIGO, NOME, SINCRONIZADO) VALUES (90, 'CLIENTE', 1)");
  f.CriaConexao("CAMINHO=" + f.base.Path() + "\n");
  auto pendentes = [&](const char* tabela) {
    db::Connection c(f.base.Params());
    c.Connect();
    db::Query q(c);
    q.SQL(std::string("SELECT COUNT(*) AS N FROM ") + tabela + " WHERE SINCRONIZADO = 0");
    q.Open();
    return q.FieldByName("N").AsInteger();
  };

  struct Caso {
    const char* grupo;
    int resposta;  // -1 closes the dialog
    bool inicia, zeraNF;
  };
  const Caso casos[] = {
      {"DOCUMENTOS", 2, false, false},
      {"DOCUMENTOS", -1, false, false},
      {"DOCUMENTOS", 1, true, false},
      {"DOCUMENTOS", 0, true, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.grupo) + " " + std::to_string(c.resposta));
    TThreadFake thread;
    thread.sincPessoas = true;
    if (c.resposta < 0) f.seam.AnswerClose();
    else f.seam.AnswerText(std::to_string(c.resposta));
    IniciaSincronizacaoWeb(*f.dm, f.mensagem, thread, c.grupo);
    EXPECT_EQ(thread.inicios, c.inicia ? 1 : 0);
    if (c.inicia) {
      EXPECT_TRUE(thread.sincDocumentos);
      EXPECT_FALSE(thread.sincPessoas || thread.sincProdutos || thread.getDelivery || thread.sincMovimentos);
    }
    EXPECT_EQ(pendentes("NF"), c.zeraNF ? 1 : 0);
  }
  EXPECT_EQ(pendentes("PESSOAS"), 0);
  EXPECT_TRUE(ZeraSincronizado(*f.dm, "PESSOAS"));
  EXPECT_EQ(pendentes("PESSOAS"), 1);
  EXPECT_TRUE(ZeraSincronizado(*f.dm, "DUPLICATAS"));
  EXPECT_FALSE(ZeraSincronizado(*f.dm, "NF; DELETE FROM NF"));
  EXPECT_FALSE(ZeraSincronizado(*f.dm, "DELIVERY"));  // no such table on this base
}

}  // namespace
