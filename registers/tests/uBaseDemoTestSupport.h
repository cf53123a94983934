#pragma once
// The base of the program's first start, as a new user gets it: the demonstration company with its
// settings, products, groupings, people and administrator, and no row of the test's own. The program's
// connection is open on it with a recording message dialog, so that the registers and the documents
// are worked on it by keys as that user works them.

#include "registers/tests/uCadastroTestSupport.h"

#include "core/startup/uConfigSecret.h"
#include "core/startup/uStartup.h"

#include "platform/db/Query.h"
#include "platform/testing/ui/FormDriver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace base_demo_test {

using cadastro_test::TRelatorioGravado;
using startup_test::TRecordingMensagem;
using startup_test::TTempExeDir;

class TBaseDemo : public ::testing::Test {
protected:
  TBaseDemo()
  {
    quelvar::testing::EnsureApplication();
    const TPrimeiroInicio inicio = PreparaPrimeiroInicio(m_secret);
    EXPECT_TRUE(inicio.BancoCriado);
    AtualizaBancoPerfil(0, m_secret);
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    s.Secret = &m_secret;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->ConectaBanco(0);
    m_dm->AbreConexao();
    m_usuario = std::stoi(Le("SELECT CODIGO FROM USUARIOS WHERE USUARIO = 'ADMIN'"));
  }

  // The first column of the rows of `sql`, joined with ",", on a connection of its own (so only
  // committed work shows).
  std::string Le(const std::string& sql) const
  {
    db::Connection c(m_dm->ParametrosTrabalho());
    c.Connect();
    db::Query q(c);
    q.SQL(sql);
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + (q.Fields(0).IsNull() ? std::string() : q.Fields(0).AsString());
    return out;
  }
  // What a walk sees: the messages, the answers to the questions and the row `sqlLinha` reads.
  quelvar::testing::TWalkProbes Sondas(std::string sqlLinha)
  {
    return cadastro_test::SondasRegistro(m_msg, [this, sqlLinha] { return sqlLinha.empty() ? std::string() : Le(sqlLinha); });
  }
  // The screen context of the administrator in the demonstration company.
  TContextoTela Contexto() const
  {
    TContextoTela t;
    t.User = m_usuario;
    t.Empresa = 1;
    return t;
  }

  TTempExeDir m_exe;
  TPlainConfigSecret m_secret;
  TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
  TRelatorioGravado m_rel;
  int m_usuario = 0;
};

} // namespace base_demo_test
