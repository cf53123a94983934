#pragma once
// The fixture of the menu's database tests: company 1 on a fresh base, the working connection open
// over it, and the messages recorded.

#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TMenuBaseFixture : public ::testing::Test {
protected:
  explicit TMenuBaseFixture(const std::string& nome) : m_base(nome, startup_test::SchemaBuild)
  {
    startup_test::AddEmpresa(m_base.Params(), 1, "MATRIZ LTDA");
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nUSERBD=SYSDBA\nEMPRESA=1\n");
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->ConectaBanco(0);
    m_dm->AbreConexao();
  }
  // Runs `sql` committed, on a connection other than the program's (the one the test base keeps).
  void Run(const std::string& sql) const { m_base.Exec(sql); }
  startup_test::TTempExeDir m_exe;
  quelvar::testing::TTestDatabase m_base;
  startup_test::TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
};
