#include "registers/lookups/uConsultaCNPJLogic.h"

#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"

#include <gtest/gtest.h>

namespace {

using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;
using quelvar::testing::UnusedLocalPort;

const std::string kResposta =
    "{\"cnpj\":\"11222333000181\",\"razao_social\":\"LOJA EXEMPLO LTDA\",\"nome_fantasia\":\"\","
    "\"data_inicio_atividade\":\"2005-01-03\",\"porte\":\"MICRO EMPRESA\",\"cnae_fiscal\":4751201,"
    "\"cnae_fiscal_descricao\":\"Comércio\",\"cnaes_secundarios\":[{\"codigo\":9511800,\"descricao\":\"Reparação\"}],"
    "\"descricao_identificador_matriz_filial\":\"MATRIZ\",\"descricao_tipo_de_logradouro\":\"AVENIDA\","
    "\"logradouro\":\"PAULISTA\",\"numero\":\"1000\",\"bairro\":\"BELA VISTA\",\"cep\":1310100,\"municipio\":"
    "\"SAO PAULO\",\"codigo_municipio_ibge\":3550308,\"uf\":\"SP\",\"descricao_situacao_cadastral\":\"ATIVA\","
    "\"email\":\"loja@exemplo.com.br\",\"ddd_telefone_1\":\"1133334444\","
    "\"descricao_motivo_situacao_cadastral\":\"SEM MOTIVO\"}";

TEST(ConsultaCNPJLogic, AListaDeServicosEscolheOProvedor)
{
  TREVuConsultaCNPJ cnpj;
  TfrmConsultaCNPJLogic l(cnpj);
  EXPECT_EQ(TfrmConsultaCNPJLogic::ItensWebService(), (std::vector<std::string>{"BrasilAPI", "CNPJ WS", "Receita WS"}));
  const struct {
    int indice;
    TREVuCNPJProvedorWS provedor;
  } casos[] = {{1, TREVuCNPJProvedorWS::cwsCNPJWS},
               {-1, TREVuCNPJProvedorWS::cwsCNPJWS},
               {2, TREVuCNPJProvedorWS::cwsReceitaWS},
               {0, TREVuCNPJProvedorWS::cwsBrasilAPI}};
  for (const auto& c : casos) {
    l.cbWebServiceIndex = c.indice;
    l.AplicaWebService();
    EXPECT_EQ(cnpj.Provedor, c.provedor) << c.indice;
  }
}

TEST(ConsultaCNPJLogic, ConsultarMostraOsResultados)
{
  TTestHttpsServer server;
  server.Script({200, kResposta, "application/json; charset=utf-8", {}, 0});
  TREVuConsultaCNPJ cnpj;
  cnpj.CaPem = TTestPki::Shared().Ca().CertPem;
  cnpj.Hosts.BrasilAPI = server.Url("");
  TfrmConsultaCNPJLogic l(cnpj);
  l.AplicaWebService();
  l.editCNPJ = "11.222.333/0001-81";
  l.ListCNAE2 = {"de antes"};
  ASSERT_TRUE(l.Consultar());
  EXPECT_EQ(l.EditTipo, "MATRIZ");
  EXPECT_EQ(l.EditAbertura, "03/01/2005");
  EXPECT_EQ(l.EditPorte, "MICRO EMPRESA");
  EXPECT_EQ(l.EditSituacao, "ATIVA");
  EXPECT_EQ(l.EditMotivo, "SEM MOTIVO");
  EXPECT_EQ(l.EditRazaoSocial, "LOJA EXEMPLO LTDA");
  EXPECT_EQ(l.EditEndereco, "AVENIDA PAULISTA");
  EXPECT_EQ(l.EditCidadeIbge, "3550308");
  EXPECT_EQ(l.EditUfIBGE, "35");
  EXPECT_EQ(l.EditCEP, "01310100");
  EXPECT_EQ(l.EditCNAE1, "4751201 Comércio");
  EXPECT_EQ(l.ListCNAE2, (std::vector<std::string>{"9511800 Reparação"}));

  // A service that does not answer shows the emptied results (no day-zero date) and says so.
  cnpj.Hosts.BrasilAPI = "https://127.0.0.1:" + std::to_string(UnusedLocalPort());
  EXPECT_FALSE(l.Consultar());
  EXPECT_EQ(l.EditRazaoSocial, "");
  EXPECT_EQ(l.EditAbertura, "");
  EXPECT_TRUE(l.ListCNAE2.empty());
  EXPECT_EQ(l.MensagemNaoEncontrado(), "Não foi possível consultar o CNPJ: o serviço não respondeu.");

  // An invalid CNPJ raises and leaves what was shown.
  l.EditRazaoSocial = "MOSTRADO";
  l.editCNPJ = "11.222.333/0001-82";
  EXPECT_THROW(l.Consultar(), EREVuConsultaCNPJException);
  EXPECT_EQ(l.EditRazaoSocial, "MOSTRADO");
}

TEST(ConsultaCNPJLogic, ConfirmarEntregaUmRegistroDoQueATelaMostra)
{
  TREVuConsultaCNPJ cnpj;
  const struct {
    const char* nome;
    const char* fantasia;
    const char* telefone;
    const char* cep;
    const char* fantasiaEsperada;
    const char* telefoneEsperado;
    const char* cepEsperado;
  } casos[] = {
      {"sem consulta", "", "", "", "", "", ""},
      {"fantasia de asteriscos", " ******** ", "(11) 3333-4444", "01310-100", "LOJA EXEMPLO LTDA", "1133334444",
       "01310100"},
      {"dois telefones", "EXEMPLO", "(11) 3333-4444 / (11) 98888-7777", " 01310100 ", "EXEMPLO", "11333344441",
       "01310100"},
  };
  for (const auto& c : casos) {
    TfrmConsultaCNPJLogic l(cnpj);
    l.editCNPJ = " 11.222.333/0001-81 ";
    if (std::string(c.nome) != "sem consulta") {
      l.EditRazaoSocial = " LOJA EXEMPLO LTDA ";
      l.EditAbertura = "03/01/2005";
    }
    l.EditFantasia = c.fantasia;
    l.EditTelefone = c.telefone;
    l.EditCEP = c.cep;
    std::vector<TCadPessoasReceitaFederal> lista(2);
    l.Confirmar(lista);
    ASSERT_EQ(lista.size(), 1u) << c.nome;
    EXPECT_EQ(lista[0].CPFCNPJ, "11.222.333/0001-81") << c.nome;
    EXPECT_EQ(lista[0].Fantasia, c.fantasiaEsperada) << c.nome;
    EXPECT_EQ(lista[0].Telefone, c.telefoneEsperado) << c.nome;
    EXPECT_EQ(lista[0].Cep, c.cepEsperado) << c.nome;
    if (std::string(c.nome) == "sem consulta") {
      EXPECT_EQ(lista[0].RazaoSocial, "") << c.nome;
      EXPECT_EQ(lista[0].Abertura, "") << c.nome;
    } else {
      EXPECT_EQ(lista[0].RazaoSocial, "LOJA EXEMPLO LTDA") << c.nome;
      EXPECT_EQ(lista[0].Abertura, "03/01/2005") << c.nome;
    }
  }
}

} // namespace
