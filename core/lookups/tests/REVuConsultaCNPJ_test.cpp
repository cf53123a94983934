#include "core/lookups/REVuConsultaCNPJ.h"

#include "core/lookups/REVuConsultaCNPJWS.h"

#include "fiscal/common/validators/REVuValidador.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

#include <iostream>

namespace consulta_cnpj_teste {

namespace {

using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;
using quelvar::testing::UnusedLocalPort;
using P = TREVuCNPJProvedorWS;

constexpr const char* kCNPJ = "11222333000181";
constexpr const char* kCNPJFormatado = "11.222.333/0001-81";

// The component with every host at one local fake; CNPJ.ws's two hosts apart by a path prefix.
struct TFakeCNPJ {
  TTestHttpsServer server;
  TREVuConsultaCNPJ cnpj;
  TFakeCNPJ()
  {
    cnpj.CaPem = TTestPki::Shared().Ca().CertPem;
    cnpj.TimeOut = 5000;
    const std::string base = server.Url("");
    cnpj.Hosts = {base, base, base + "/comercial", base + "/publica", base + "/minha"};
  }
};

TScriptedReply Json(int status, std::string corpo)
{
  return {status, std::move(corpo), "application/json; charset=utf-8", {}, 0};
}

const std::string kBrasilAPI =
    "{\"cnpj\":\"11222333000181\",\"razao_social\":\"LOJA EXEMPLO LTDA\",\"nome_fantasia\":\"EXEMPLO\","
    "\"data_inicio_atividade\":\"2005-01-03\",\"porte\":\"MICRO EMPRESA\",\"cnae_fiscal\":4751201,"
    "\"cnae_fiscal_descricao\":\"Comércio varejista de informática\",\"cnaes_secundarios\":[{\"codigo\":9511800,"
    "\"descricao\":\"Reparação de computadores\"},{\"codigo\":4761003,\"descricao\":\"Papelaria\"}],"
    "\"descricao_identificador_matriz_filial\":\"MATRIZ\",\"descricao_tipo_de_logradouro\":\"AVENIDA\","
    "\"logradouro\":\"PAULISTA\",\"numero\":\"1000\",\"complemento\":\"SALA 1\",\"bairro\":\"BELA VISTA\","
    "\"cep\":1310100,\"municipio\":\"SAO PAULO\",\"codigo_municipio_ibge\":3550308,\"uf\":\"SP\","
    "\"descricao_situacao_cadastral\":\"ATIVA\",\"situacao_especial\":\"\",\"data_situacao_cadastral\":\"2005-01-03\","
    "\"data_situacao_especial\":null,\"codigo_natureza_juridica\":2062,\"email\":\"loja@exemplo.com.br\","
    "\"ddd_telefone_1\":\"1133334444\",\"capital_social\":150000.5,\"opcao_pelo_simples\":true,"
    "\"data_opcao_pelo_simples\":\"2007-07-01\",\"data_exclusao_do_simples\":null,\"opcao_pelo_mei\":false,"
    "\"descricao_motivo_situacao_cadastral\":\"SEM MOTIVO\"}";

const std::string kReceitaWS =
    "{\"status\":\"OK\",\"cnpj\":\"11.222.333/0001-81\",\"nome\":\"LOJA EXEMPLO LTDA\",\"fantasia\":\"EXEMPLO\","
    "\"abertura\":\"03/01/2005\",\"porte\":\"ME\",\"atividade_principal\":[{\"code\":\"47.51-2-01\",\"text\":\"Comércio\"}],"
    "\"atividades_secundarias\":[{\"code\":\"95.11-8-00\",\"text\":\"Reparação\"}],\"tipo\":\"MATRIZ\","
    "\"logradouro\":\"AV PAULISTA\",\"numero\":\"1000\",\"complemento\":\"\",\"cep\":\"01.310-100\",\"bairro\":\"BELA VISTA\","
    "\"municipio\":\"SAO PAULO\",\"uf\":\"SP\",\"situacao\":\"ATIVA\",\"data_situacao\":\"03/01/2005\","
    "\"natureza_juridica\":\"206-2 - Sociedade Empresária Limitada\",\"email\":\"\",\"telefone\":\"(11) 3333-4444\","
    "\"efr\":\"\",\"motivo_situacao\":\"\",\"capital_social\":\"150000.50\",\"simples\":{\"optante\":true,"
    "\"data_opcao\":\"01/07/2007\",\"data_exclusao\":null},\"simei\":{\"optante\":false}}";

// CNPJ.ws: the street already starts with its type; two active registrations of other states, one
// inactive and one active of the establishment's state.
std::string CNPJws(const std::string& logradouro)
{
  return "{\"razao_social\":\"LOJA EXEMPLO LTDA\",\"capital_social\":\"150000.50\",\"porte\":{\"id\":\"01\","
         "\"descricao\":\"Micro Empresa\"},\"natureza_juridica\":{\"id\":\"2062\",\"descricao\":\"Sociedade Empresária "
         "Limitada\"},\"simples\":{\"simples\":\"Sim\",\"data_opcao_simples\":\"2007-07-01\",\"mei\":\"Não\"},"
         "\"motivo_situacao_cadastral\":{\"id\":0,\"descricao\":\"SEM MOTIVO\"},\"estabelecimento\":{\"cnpj\":"
         "\"11222333000181\",\"nome_fantasia\":\"EXEMPLO\",\"data_inicio_atividade\":\"2005-01-03\",\"tipo_logradouro\":"
         "\"RUA \",\"logradouro\":\"" + logradouro + "\",\"numero\":\"10\",\"complemento\":null,\"cep\":\"01310100\","
         "\"bairro\":\"CONSOLACAO\",\"email\":\"a@b.c\",\"ddd1\":\"11\",\"telefone1\":\"33334444\",\"situacao_cadastral\":"
         "\"Ativa\",\"tipo\":\"Matriz\",\"cidade\":{\"ibge_id\":3550308,\"nome\":\"São Paulo\"},\"estado\":{\"sigla\":"
         "\"SP\"},\"atividade_principal\":{\"id\":\"4751201\",\"descricao\":\"Comércio\"},\"atividades_secundarias\":["
         "{\"id\":\"9511800\",\"descricao\":\"Reparação\"}],\"inscricoes_estaduais\":[{\"inscricao_estadual\":\"111\","
         "\"ativo\":true,\"estado\":{\"sigla\":\"RJ\"}},{\"inscricao_estadual\":\"222\",\"ativo\":true,\"estado\":{\"sigla\":"
         "\"MG\"}},{\"inscricao_estadual\":\"333\",\"ativo\":true,\"estado\":{\"sigla\":\"SP\"}},{\"inscricao_estadual\":"
         "\"444\",\"ativo\":false,\"estado\":{\"sigla\":\"SP\"}}]}}";
}

// Results compared as text, field by field.
std::string Resumo(const TREVuConsultaCNPJ& c)
{
  std::string cnae2;
  for (const std::string& l : c.CNAE2) cnae2 += l + ";";
  return c.CNPJ + "|" + c.RazaoSocial + "|" + c.Fantasia + "|" + c.EmpresaTipo + "|" + DateToStr(c.Abertura) + "|" +
         c.Porte + "|" + c.NaturezaJuridica + "|" + c.CNAE1 + "|" + cnae2 + "|" + c.Endereco + "|" + c.Numero + "|" +
         c.Complemento + "|" + c.Bairro + "|" + c.CEP + "|" + c.Cidade + "|" + c.UF + "|" + c.IBGE_Municipio + "|" +
         c.IBGE_UF() + "|" + c.Situacao + "|" + DateToStr(c.DataSituacao) + "|" + c.EndEletronico + "|" + c.Telefone +
         "|" + c.InscricaoEstadual + "|" + FloatToStr(c.CapitalSocial) + "|" + (c.Simples ? "S" : "N") +
         DateToStr(c.DataOpcaoSimples) + "|" + (c.Mei ? "S" : "N") + "|" + c.MotivoSituacaoCad;
}

struct TCaso {
  const char* nome;
  P provedor;
  std::string usuario;
  int defasagem = 999;
  TScriptedReply resposta;
  std::string caminho;
  std::pair<std::string, std::string> cabecalho;
  bool achou = false;
  std::string resumo;  // of the results after the lookup; "" when it raises
  std::string erro;
};

const TCaso kCasos[] = {
    {"BrasilAPI: CEP de sete dígitos ganha o zero", P::cwsBrasilAPI, "", 999, Json(200, kBrasilAPI),
     std::string("/api/cnpj/v1/") + kCNPJ, {"Accept", "application/json"}, true,
     "11222333000181|LOJA EXEMPLO LTDA|EXEMPLO|MATRIZ|03/01/2005|MICRO EMPRESA|2062|4751201 Comércio varejista de "
     "informática|9511800 Reparação de computadores;4761003 Papelaria;|AVENIDA PAULISTA|1000|SALA 1|BELA VISTA|01310100|"
     "SAO PAULO|SP|3550308|35|ATIVA|03/01/2005|loja@exemplo.com.br|1133334444||150000,5|S01/07/2007|N|SEM MOTIVO"},
    {"BrasilAPI: CNPJ desconhecido", P::cwsBrasilAPI, "", 999,
     Json(404, "{\"message\":\"CNPJ 11222333000181 não encontrado.\",\"type\":\"service_error\"}"),
     std::string("/api/cnpj/v1/") + kCNPJ, {}, false, "", "Erro:404 - CNPJ 11222333000181 não encontrado."},
    {"BrasilAPI: erro sem mensagem", P::cwsBrasilAPI, "", 999, Json(500, "{}"), std::string("/api/cnpj/v1/") + kCNPJ, {},
     false, "", "Erro:500 - Internal Server Error"},
    {"Minha Receita lê como a BrasilAPI", P::cwsMinhaReceita, "", 999, Json(200, kBrasilAPI),
     std::string("/minha/") + kCNPJ, {}, true,
     "11222333000181|LOJA EXEMPLO LTDA|EXEMPLO|MATRIZ|03/01/2005|MICRO EMPRESA|2062|4751201 Comércio varejista de "
     "informática|9511800 Reparação de computadores;4761003 Papelaria;|AVENIDA PAULISTA|1000|SALA 1|BELA VISTA|01310100|"
     "SAO PAULO|SP|3550308|35|ATIVA|03/01/2005|loja@exemplo.com.br|1133334444||150000,5|S01/07/2007|N|SEM MOTIVO"},
    {"ReceitaWS sem token, datas dia/mês/ano", P::cwsReceitaWS, "", 999, Json(200, kReceitaWS),
     std::string("/v1/cnpj/") + kCNPJ, {"Authorization", ""}, true,
     "11.222.333/0001-81|LOJA EXEMPLO LTDA|EXEMPLO|MATRIZ|03/01/2005|ME|206-2 - Sociedade Empresária Limitada|"
     "47.51-2-01 Comércio|95.11-8-00 Reparação;|AV PAULISTA|1000||BELA VISTA|01310100|SAO PAULO|SP|||ATIVA|03/01/2005||"
     "(11) 3333-4444||150000,5|S01/07/2007|N|"},
    {"ReceitaWS com token pede a defasagem", P::cwsReceitaWS, "tk", 30, Json(200, kReceitaWS),
     std::string("/v1/cnpj/") + kCNPJ + "/days/30", {"Authorization", "Bearer tk"}, true, "", ""},
    {"ReceitaWS com status de erro e mensagem", P::cwsReceitaWS, "", 999,
     Json(200, "{\"status\":\"ERROR\",\"message\":\"CNPJ rejeitado pela Receita Federal\"}"),
     std::string("/v1/cnpj/") + kCNPJ, {}, false, "", "Erro:200 - CNPJ rejeitado pela Receita Federal"},
    {"ReceitaWS com status de erro sem mensagem", P::cwsReceitaWS, "", 999, Json(200, "{\"status\":\"ERROR\",\"message\":\" \"}"),
     std::string("/v1/cnpj/") + kCNPJ, {}, false, "", "Erro:200 - Status [ERROR]"},
    {"CNPJ.ws público: a rua que já começa pelo tipo, a inscrição do estado", P::cwsCNPJWS, "", 999,
     Json(200, CNPJws("Rua Augusta")), std::string("/publica/cnpj/") + kCNPJ, {"x_api_token", ""}, true,
     "11222333000181|LOJA EXEMPLO LTDA|EXEMPLO|Matriz|03/01/2005|Micro Empresa|Sociedade Empresária Limitada|4751201 "
     "Comércio|9511800 Reparação;|Rua Augusta|10||CONSOLACAO|01310100|São Paulo|SP|3550308|35|Ativa|30/12/1899|a@b.c|"
     "1133334444|333|150000,5|S01/07/2007|N|0 SEM MOTIVO"},
    {"CNPJ.ws comercial com token: a rua ganha o tipo", P::cwsCNPJWS, "tk", 999, Json(200, CNPJws("Augusta")),
     std::string("/comercial/cnpj/") + kCNPJ, {"x_api_token", "tk"}, true,
     "11222333000181|LOJA EXEMPLO LTDA|EXEMPLO|Matriz|03/01/2005|Micro Empresa|Sociedade Empresária Limitada|4751201 "
     "Comércio|9511800 Reparação;|RUA Augusta|10||CONSOLACAO|01310100|São Paulo|SP|3550308|35|Ativa|30/12/1899|a@b.c|"
     "1133334444|333|150000,5|S01/07/2007|N|0 SEM MOTIVO"},
    {"CNPJ.ws com erro", P::cwsCNPJWS, "", 999,
     Json(404, "{\"status\":404,\"titulo\":\"Não Encontrado\",\"detalhes\":\"CNPJ não encontrado na base.\"}"),
     std::string("/publica/cnpj/") + kCNPJ, {}, false, "", "Erro: 404 - CNPJ não encontrado na base.Código:404 - Not Found"},
    {"CNPJ.ws com status sem título", P::cwsCNPJWS, "", 999, Json(200, "{\"status\":\"pendente\"}"),
     std::string("/publica/cnpj/") + kCNPJ, {}, false, "", ""},
};

TEST(REVuConsultaCNPJ, CadaProvedorComSeuPedidoESeusResultados)
{
  for (const TCaso& c : kCasos) {
    TFakeCNPJ f;
    f.cnpj.Provedor = c.provedor;
    f.cnpj.Usuario = c.usuario;
    f.cnpj.DefasagemMaximo = c.defasagem;
    f.cnpj.RazaoSocial = "ANTERIOR";
    f.server.Script(c.resposta);
    std::string erro;
    bool achou = false;
    try {
      achou = f.cnpj.Consulta(kCNPJFormatado, "", false);
    } catch (const EREVuConsultaCNPJWSException& e) {
      erro = e.Message();
    }
    EXPECT_EQ(erro, c.erro) << c.nome;
    EXPECT_EQ(achou, c.achou) << c.nome;
    if (!c.erro.empty()) {
      EXPECT_EQ(f.cnpj.RazaoSocial, "ANTERIOR") << c.nome << ": resultados mudaram";
    }
    if (!c.resumo.empty()) {
      EXPECT_EQ(Resumo(f.cnpj), c.resumo) << c.nome;
    }
    if (c.erro.empty()) {
      EXPECT_EQ(f.cnpj.HTTPResultCode, c.resposta.Status) << c.nome;
      EXPECT_EQ(f.cnpj.HTTPResponse, c.resposta.Body) << c.nome;
    }
    const auto recebidos = f.server.Received();
    ASSERT_EQ(recebidos.size(), 1u) << c.nome;
    EXPECT_EQ(recebidos[0].Method, "GET") << c.nome;
    EXPECT_EQ(recebidos[0].Path, c.caminho) << c.nome;
    if (!c.cabecalho.first.empty()) {
      EXPECT_EQ(recebidos[0].Header(c.cabecalho.first), c.cabecalho.second) << c.nome;
    }
  }
}

TEST(REVuConsultaCNPJ, CNPJInvalidoOuSemProvedorNaoEnviaNada)
{
  TFakeCNPJ f;
  f.cnpj.Provedor = P::cwsBrasilAPI;
  f.cnpj.RazaoSocial = "ANTERIOR";
  try {
    f.cnpj.Consulta("11.222.333/0001-82");
    FAIL() << "dígito errado aceito";
  } catch (const EREVuConsultaCNPJException& e) {
    EXPECT_FALSE(e.Message().empty());
    EXPECT_EQ(e.Message(), ValidarCNPJ("11.222.333/0001-82"));
  }
  f.cnpj.Provedor = P::cwsNenhum;
  EXPECT_FALSE(f.cnpj.Consulta(kCNPJ));
  EXPECT_THROW(f.cnpj.Captcha(std::cout), EREVuConsultaCNPJException);
  EXPECT_EQ(f.cnpj.RazaoSocial, "ANTERIOR");
  EXPECT_TRUE(f.server.Received().empty());
}

TEST(REVuConsultaCNPJ, SemConexaoDaFalsoEStatusZero)
{
  const P provedores[] = {P::cwsBrasilAPI, P::cwsReceitaWS, P::cwsCNPJWS, P::cwsMinhaReceita};
  const std::string semNinguem = "https://127.0.0.1:" + std::to_string(UnusedLocalPort());
  for (P p : provedores) {
    TREVuConsultaCNPJ c;
    c.Hosts = {semNinguem, semNinguem, semNinguem, semNinguem, semNinguem};
    c.Provedor = p;
    c.RazaoSocial = "ANTERIOR";
    c.HTTPResultCode = 200;
    EXPECT_FALSE(c.Consulta(kCNPJ)) << static_cast<int>(p);
    EXPECT_EQ(c.HTTPResultCode, 0) << static_cast<int>(p);
    EXPECT_EQ(c.RazaoSocial, "") << static_cast<int>(p);
  }
}

TEST(REVuConsultaCNPJ, RespostaQueNaoEJSONNomeiaOServico)
{
  const struct {
    P provedor;
    const char* servico;
  } casos[] = {{P::cwsBrasilAPI, "BrasilAPI"}, {P::cwsReceitaWS, "ReceitaWS"}, {P::cwsCNPJWS, "CNPJ.ws"}};
  for (const auto& c : casos) {
    TFakeCNPJ f;
    f.cnpj.Provedor = c.provedor;
    f.cnpj.RazaoSocial = "ANTERIOR";
    f.server.Script({429, "Too many requests, please try again later.", "text/plain", {}, 0});
    try {
      f.cnpj.Consulta(kCNPJ);
      ADD_FAILURE() << c.servico;
    } catch (const EREVuConsultaCNPJWSException& e) {
      EXPECT_EQ(e.Message().rfind(std::string("Resposta inválida do serviço ") + c.servico + ": ", 0), 0u) << e.Message();
    }
    EXPECT_EQ(f.cnpj.RazaoSocial, "ANTERIOR");
  }
}

TEST(REVuConsultaCNPJ, DatasNasDuasFormas)
{
  const TDateTime dia = EncodeDate(2005, 1, 3);
  const struct {
    const char* texto;
    bool diaMesAno;
    TDateTime esperado;
  } casos[] = {{"2005-01-03", false, dia}, {"2005/01/03", false, dia}, {"2005.01.03", false, dia},
               {"03/01/2005", true, dia},  {"", false, TDateTime()},    {"sem data", false, TDateTime()},
               {"2005-13-40", false, TDateTime()}};
  for (const auto& c : casos) EXPECT_EQ(LerDataCNPJ(c.texto, c.diaMesAno), c.esperado) << c.texto;
}

} // namespace

}  // namespace consulta_cnpj_teste
