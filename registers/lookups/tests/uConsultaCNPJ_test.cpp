// The CNPJ lookup window tried as a new user would: a CNPJ with a wrong digit, a service that fails,
// a lookup that fills the fields, another service's refusal that leaves them as they were, and
// "Confirmar" handing one record to the people register; closed with Esc it hands none.

#include "registers/lookups/uConsultaCNPJ.h"

#include "core/tests/uStartupTestSupport.h"
#include "fiscal/common/validators/REVuValidador.h"
#include "platform/testing/net/TestHttpsServer.h"
#include "platform/testing/net/TestPki.h"
#include "platform/testing/ui/FormDriver.h"
#include "platform/testing/ui/KeyboardWalk.h"

#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using quelvar::testing::TKeyboardWalk;
using quelvar::testing::TScriptedReply;
using quelvar::testing::TTestHttpsServer;
using quelvar::testing::TTestPki;
using quelvar::testing::TWalkProbes;
using startup_test::TRecordingMensagem;

const std::string kResposta =
    "{\"cnpj\":\"11222333000181\",\"razao_social\":\"LOJA EXEMPLO LTDA\",\"nome_fantasia\":\"********\","
    "\"data_inicio_atividade\":\"2005-01-03\",\"porte\":\"MICRO EMPRESA\",\"cnae_fiscal\":4751201,"
    "\"cnae_fiscal_descricao\":\"Comércio varejista especializado de equipamentos e suprimentos de informática\","
    "\"cnaes_secundarios\":[{\"codigo\":9511800,\"descricao\":\"Reparação e manutenção de computadores\"},"
    "{\"codigo\":4761003,\"descricao\":\"Comércio varejista de artigos de papelaria\"}],"
    "\"descricao_identificador_matriz_filial\":\"MATRIZ\",\"descricao_tipo_de_logradouro\":\"AVENIDA\","
    "\"logradouro\":\"PAULISTA\",\"numero\":\"1000\",\"complemento\":\"SALA 1\",\"bairro\":\"BELA VISTA\","
    "\"cep\":1310100,\"municipio\":\"SAO PAULO\",\"codigo_municipio_ibge\":3550308,\"uf\":\"SP\","
    "\"descricao_situacao_cadastral\":\"ATIVA\",\"email\":\"loja@exemplo.com.br\","
    "\"ddd_telefone_1\":\"(11) 3333-4444 / (11) 9999-8888\",\"descricao_motivo_situacao_cadastral\":\"SEM MOTIVO\"}";

TScriptedReply Json(int status, std::string corpo)
{
  return {status, std::move(corpo), "application/json; charset=utf-8", {}, 0};
}

class ConsultaCNPJ : public ::testing::Test {
protected:
  ConsultaCNPJ() { quelvar::testing::EnsureApplication(); }

  std::unique_ptr<TfrmConsultaCNPJ> Form()
  {
    TConsultaCNPJTela t;
    t.Mensagem = &m_msg;
    t.Contexto.Empresa = 1;
    t.Contexto.RazaoSocial = "MATRIZ LTDA";
    t.Contexto.CNPJ = "11222333000181";
    t.Lista = &m_lista;
    auto f = std::make_unique<TfrmConsultaCNPJ>(nullptr, t);
    f->CNPJ.CaPem = TTestPki::Shared().Ca().CertPem;
    const std::string base = m_server.Url("");
    f->CNPJ.Hosts = {base, base, base + "/comercial", base + "/publica", base + "/minha"};
    return f;
  }

  // The messages as "KIND text"; the stored row is the record handed to the people register.
  TWalkProbes Sondas()
  {
    TWalkProbes p;
    p.Messages = [this] {
      std::vector<std::string> out;
      for (const auto& s : m_msg.Shown) out.push_back(std::string(eMSGName(s.Tipo)) + " " + s.Mensagem);
      m_msg.Shown.clear();
      return out;
    };
    p.Answer = [](const std::vector<std::string>&) {};
    p.PendingAnswers = [] { return size_t{0}; };
    p.Row = [this] {
      std::string out;
      for (const TCadPessoasReceitaFederal& r : m_lista)
        out += (out.empty() ? "" : ",") + r.CPFCNPJ + "|" + r.RazaoSocial + "|" + r.Fantasia + "|" + r.Endereco + "|" +
               r.Numero + "|" + r.Complemento + "|" + r.Bairro + "|" + r.Cep + "|" + r.Email + "|" + r.Telefone + "|" +
               r.Abertura;
      return out;
    };
    return p;
  }

  TTestHttpsServer m_server;
  TRecordingMensagem m_msg;
  std::vector<TCadPessoasReceitaFederal> m_lista;
};

TEST_F(ConsultaCNPJ, UmUsuarioConsultaEConfirmaOCadastro)
{
  m_server.Script(Json(500, "{}"));
  m_server.Script(Json(200, kResposta));
  m_server.Script(Json(404, "{\"status\":404,\"titulo\":\"Não Encontrado\",\"detalhes\":\"CNPJ não encontrado.\"}"));
  auto form = Form();
  EXPECT_EQ(form->Caption(), "Consulta CNPJ");
  TKeyboardWalk walk(*form, Sondas(), "registers/ConsultaCNPJ/walk");
  walk.Run({
      {.Do = "", .Focus = "editCNPJ", .Page = "TabSheet2", .Png = "01-aberta.png"},
      // A wrong check digit: the validator says so and nothing is sent.
      {.Do = "11.222.333/0001-82<Alt+C>", .Focus = "editCNPJ", .Message = "MSG_WAR " + ValidarCNPJ("11222333000182"),
       .Row = ""},
      {.Do = "<Ctrl+A>11.222.333/0001-81<Enter>", .Focus = "cbWebService"},
      {.Do = "<Enter>", .Focus = "btn1"},
      // The service fails: said, and the user can try again.
      {.Do = "<Enter>", .Focus = "editCNPJ", .Message = "MSG_WAR Erro:500 - Internal Server Error"},
      {.Do = "<Alt+C>", .Focus = "btnConfirmar", .Png = "02-consultado.png"},
      // Another service refuses: its message, and the fields keep what they showed.
      {.Do = "<Shift+Tab><Shift+Tab><Down><Alt+C>", .Focus = "editCNPJ",
       .Message = "MSG_WAR Erro: 404 - CNPJ não encontrado.Código:404 - Not Found", .Png = "03-recusado.png"},
      {.Do = "<Alt+F>", .Row = "11.222.333/0001-81|LOJA EXEMPLO LTDA|LOJA EXEMPLO LTDA|AVENIDA PAULISTA|1000|SALA 1|"
                               "BELA VISTA|01310100|loja@exemplo.com.br|11333344441|03/01/2005"},
  });
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->ModalResult(), ui::mrOk);
  const auto recebidos = m_server.Received();
  ASSERT_EQ(recebidos.size(), 3u);
  EXPECT_EQ(recebidos[1].Path, "/api/cnpj/v1/11222333000181");
  EXPECT_EQ(recebidos[2].Path, "/publica/cnpj/11222333000181");
}

TEST_F(ConsultaCNPJ, FecharSemConfirmarNaoEntregaNada)
{
  m_server.Script(Json(200, kResposta));
  auto form = Form();
  TKeyboardWalk walk(*form, Sondas(), "registers/ConsultaCNPJ/esc");
  walk.Run({
      {.Do = "11222333000181<Alt+C>", .Focus = "btnConfirmar"},
      {.Do = "<Esc>", .Row = ""},
  });
  EXPECT_FALSE(form->isVisible());
  EXPECT_TRUE(m_lista.empty());
  EXPECT_EQ(form->findChild<QLineEdit*>("EditCEP")->text(), "01310100");
  EXPECT_EQ(form->findChild<QListWidget*>("ListCNAE2")->count(), 2);
}

} // namespace
