// The people register on the base of the program's first start, worked by keys as a new user works
// it: a new person starts with no birth date, no sex chosen and no phone, is stored with none of them
// (a birth date left blank stores none) and opens again so. PNGs of each are kept.

#include "registers/people/uPessoas.h"

#include "registers/people/uCadastros.h"
#include "registers/tests/uBaseDemoTestSupport.h"

#include "core/lookups/REVuCEP.h"

#include "core/startup/uDMConfig.h"

#include "platform/testing/net/TestHttpsServer.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <QLineEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using base_demo_test::TBaseDemo;
using quelvar::testing::TKeyboardWalk;

namespace {

const char* kLinha = "SELECT NOME || '|' || COALESCE(SEXO, '-') || '|' || COALESCE(CAST(DATANASCIMENTO AS VARCHAR(10)), "
                     "'-') || '|' || COALESCE(NULLIF(FONE01, ''), '-') || '|' || ENDERECO || '|' || NUMERORUA || '|' || "
                     "CIDADE FROM PESSOAS WHERE CODIGO > 4";  // the demonstration's own people end at 4

class PessoasDemo : public TBaseDemo {
protected:
  PessoasDemo()
  {
    m_config = std::make_unique<TDMConfig>(*m_dm);
    m_config->CarregaConfigEmpresa(1);
    m_cadastros = std::make_unique<TdmCadastros>(*m_dm);
    // The address of a CEP comes from a local stand-in of the CEP service.
    for (const TREVuCEPServico& s : ServicosCEP()) m_dm->REVuCEP1.SetHost(s.Nome, m_cep.Url(""));
    m_dm->REVuCEP1.SetWebService(TREVuCEPWebService::wsViaCep);
    m_cep.SetDefaultReply({200,
                           "{\"cep\":\"01001-000\",\"logradouro\":\"Praça da Sé\",\"complemento\":\"\",\"bairro\":\"Sé\","
                           "\"localidade\":\"São Paulo\",\"uf\":\"SP\",\"ibge\":\"3550308\"}",
                           "application/json; charset=utf-8"});
  }
  // The register as the main menu opens it for the administrator.
  TPessoasTela Tela()
  {
    TPessoasTela t;
    t.Cadastro.dm = m_dm.get();
    t.Cadastro.Mensagem = &m_msg;
    t.Cadastro.Relatorio = &m_rel;
    t.Cadastro.Contexto = Contexto();
    t.Cadastros = m_cadastros.get();
    t.Config = &m_config->fdqConfig;
    return t;
  }
  // The sex chosen on the form: the text of the checked choice, "" for none.
  static std::string Sexo(const QWidget& form)
  {
    const QWidget* grupo = form.findChild<QWidget*>("rgSexo");
    if (grupo == nullptr)
      return "?";
    for (const QRadioButton* b : grupo->findChildren<QRadioButton*>())
      if (b->isChecked())
        return b->text().toStdString();
    return "";
  }
  static std::string Texto(const QWidget& form, const char* nome)
  {
    const auto* e = form.findChild<QLineEdit*>(nome);
    return e ? e->text().toStdString() : "?";
  }
  quelvar::testing::TTestHttpsServer m_cep{quelvar::testing::TTestHttpsServer::TOptions{.Tls = false}};
  std::unique_ptr<TDMConfig> m_config;
  std::unique_ptr<TdmCadastros> m_cadastros;
};

TEST_F(PessoasDemo, ANewPersonStartsWithoutBirthDateSexOrPhoneAndIsStoredSo)
{
  TfrmPessoas form(nullptr, Tela());
  TKeyboardWalk walk(form, Sondas(kLinha), "registers/PessoasDemo");
  walk.Run({
      {.Do = "", .Focus = "edPesquisa", .Page = "pnConsulta", .Png = "01-lista.png"},
      {.Do = "<F4>", .Focus = "dbedNome", .Page = "pnCadastro", .Png = "02-novo.png"},
  });
  EXPECT_EQ(Texto(form, "dtNascimento"), "//");
  EXPECT_EQ(Sexo(form), "");
  EXPECT_EQ(Texto(form, "dbedFone01"), "");
  walk.Run({
      {.Do = "maria souza<Enter>", .Focus = "dbedApelido"},
      {.Do = "<Enter>52998224725<Enter>", .Focus = "dbedRG"},
      {.Do = "<Alt+P>01001000<Alt+B>", .Page = "pnCadastro"},
      {.Do = "<Alt+G>", .Focus = "dbedNumero", .Message = "INF_OTHER O campo NUMERO é obrigatório!", .Row = ""},
      {.Do = "10<Alt+G>", .Focus = "edPesquisa", .Page = "pnConsulta", .Message = "INF_OTHER Registro inserido com sucesso!",
       .Row = "MARIA SOUZA|-|-|-|PRAÇA DA SÉ|10|1", .Png = "03-gravada.png"},
      {.Do = "<Enter>", .Focus = "dbgConsulta"},
      {.Do = "<Enter>", .Focus = "dbedNome", .Page = "pnCadastro", .Png = "04-aberta.png"},
  });
  EXPECT_EQ(Texto(form, "dtNascimento"), "//");
  EXPECT_EQ(Sexo(form), "");
  EXPECT_EQ(Texto(form, "dbedFone01"), "");
  walk.Run({{.Do = "<Esc>", .Answer = "Sim", .Page = "pnConsulta",
             .Message = "CONF_OTHER Deseja cancelar este cadastro? O que foi digitado não será gravado."},
            {.Do = "<Esc>"}});
}

} // namespace
