#pragma once
// What the register tests share: a database with the program's schema, a few states and cities and
// the users' rights, the working connection on it, a recording message dialog and a report runner
// that keeps what it was asked to print.

#include "registers/uRelatorioCadastro.h"

#include "core/tests/uStartupTestSupport.h"
#include "core/startup/uConnection.h"

#include "platform/testing/ui/KeyboardWalk.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace cadastro_test {

using startup_test::Exec;
using startup_test::TRecordingMensagem;
using startup_test::TTempExeDir;

// The register numbers the tests give rights in.
inline constexpr int kCidades = 17;
inline constexpr int kNCM = 23;
// A user with every right in both registers and one with no row at all.
inline constexpr int kUsuarioTotal = 1;
inline constexpr int kUsuarioSemDireitos = 2;

// Keeps every print asked for instead of printing.
class TRelatorioGravado : public IRelatorioCadastro {
public:
  void Mostra(const std::string& modelo, const report::TReportTable& dados,
              const TVariaveisRelatorio& variaveis = {}) override
  {
    Impressos.emplace_back(modelo, dados);
    Variaveis.push_back(variaveis);
  }
  // The values of `campo` in the rows of print `n`, joined with ",".
  std::string Coluna(size_t n, const std::string& campo) const
  {
    const report::TReportTable& t = Impressos.at(n).second;
    const int i = t.FieldIndex(campo);
    std::string out;
    for (const auto& row : t.Rows) out += (out.empty() ? "" : ",") + (i < 0 ? std::string("?") : row[static_cast<size_t>(i)].AsString());
    return out;
  }
  std::vector<std::pair<std::string, report::TReportTable>> Impressos;
  std::vector<TVariaveisRelatorio> Variaveis;  // of each print
};

// True when the database has table `nome`.
inline bool TemTabela(db::Connection& c, const std::string& nome)
{
  db::Query q(c);
  q.SQL("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N");
  q.ParamByName("N").AsString(nome);
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

// The schema, and the tables of other areas the registers read while those areas' schema files are
// not there yet (the rights and the tax rules).
inline void Build(db::Connection& c)
{
  startup_test::SchemaBuild(c);
  if (!TemTabela(c, "USUARIOS_CADASTRO"))
    Exec(c, "CREATE TABLE USUARIOS_CADASTRO (IDUSUARIOS INTEGER, IDCONFIGCAD INTEGER, "
            "INCLUIR INTEGER, ALTERAR INTEGER, DELETAR INTEGER, RELATORIO INTEGER, DETALHES INTEGER, OUTROS INTEGER)");
  if (!TemTabela(c, "TRIBUTACAO"))
    Exec(c, "CREATE TABLE TRIBUTACAO (CODIGO INTEGER NOT NULL PRIMARY KEY, CST VARCHAR(3), DESCRICAO VARCHAR(100))");
}

// What a keyboard walk of a register sees through the recording dialog `msg`: the messages shown
// since the last look, as "KIND text"; the answers "Sim" and "Não" to its questions (any other answer
// is a text typed at a prompt); and the stored row as `linha` reads it.
inline quelvar::testing::TWalkProbes SondasRegistro(TRecordingMensagem& msg, std::function<std::string()> linha)
{
  quelvar::testing::TWalkProbes p;
  p.Messages = [&msg] {
    std::vector<std::string> out;
    for (const auto& s : msg.Shown) out.push_back(std::string(eMSGName(s.Tipo)) + " " + s.Mensagem);
    msg.Shown.clear();
    return out;
  };
  p.Answer = [&msg](const std::vector<std::string>& respostas) {
    for (const std::string& r : respostas) {
      if (r == "Sim" || r == "Não") msg.Respostas.push_back(r == "Sim" ? MsgSim : MsgNao);
      else msg.Textos.push_back(r);
    }
  };
  p.PendingAnswers = [&msg] {
    const size_t n = msg.Respostas.size() + msg.Textos.size();
    msg.Respostas.clear();
    msg.Textos.clear();
    return n;
  };
  p.Row = std::move(linha);
  return p;
}

// Three states, six cities (one deactivated) and full rights for user 1 in the city and NCM registers.
class TCadastroBase : public ::testing::Test {
protected:
  TCadastroBase() : m_base("registers", Build)
  {
    Run("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (41, 'PR', 'PARANA', '41', '41')");
    Run("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (35, 'SP', 'SAO PAULO', '35', '35')");
    Run("INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE, CODIGOUF) VALUES (42, 'SC', 'SANTA CATARINA', '42', '42')");
    for (const char* c : {"'CURITIBA', '80000-000', 'PR', '4106902', 1", "'LONDRINA', '86000-000', 'PR', '4113700', 1",
                          "'SAO PAULO', '01000-000', 'SP', '3550308', 1", "'SANTOS', '11000-000', 'SP', '3548500', 1",
                          "'SAO JOSE', '88100-000', 'SC', '4216602', 1", "'SAO CARLOS', '13560-000', 'SP', '3548906', 0"})
      Run(std::string("INSERT INTO CIDADE (CIDADE, CEP, ESTADO, IBGE, ATIVO) VALUES (") + c + ")");
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO) VALUES (1, 'GERENTE')");
    Run("INSERT INTO USUARIOS (CODIGO, USUARIO) VALUES (2, 'CAIXA')");
    Direitos(kUsuarioTotal, kCidades, "1, 1, 1, 1, 1, 1");
    Direitos(kUsuarioTotal, kNCM, "1, 1, 1, 1, 1, 1");
    m_exe.WriteIni("[BANCO_DADOS]\nIP=localhost\nPATH=" + m_base.Path() + "\nUSERBD=SYSDBA\nEMPRESA=1\n");
    TdmConnectionSetup s;
    s.Mensagem = &m_msg;
    m_dm = std::make_unique<TdmConnection>(std::move(s));
    m_dm->ConectaBanco(0);
    m_dm->AbreConexao();
  }

  // Runs `sql` committed, on a connection other than the program's: the attachment the test base
  // keeps (a new attachment reads the tables' definitions and triggers again, most of a statement's
  // time), or, once the base has let it go, a connection of its own.
  void Run(const std::string& sql) const { m_base.Exec(sql); }
  // The first column of the rows of `sql`, joined with ",", read as Run runs (so only committed work
  // shows).
  std::string Le(const std::string& sql) const
  {
    db::Connection propria(m_base.Params());
    db::Query q(m_base.HeldOr(propria));
    q.SQL(sql);
    std::string out;
    for (q.Open(); !q.Eof(); q.Next()) out += (out.empty() ? "" : ",") + q.Fields(0).AsString();
    return out;
  }
  // Gives user `usuario` in register `registro` the six rights "INCLUIR, ..., OUTROS" (SQL values).
  void Direitos(int usuario, int registro, const std::string& valores) const
  {
    Run("INSERT INTO USUARIOS_CADASTRO (IDUSUARIOS, IDCONFIGCAD, INCLUIR, ALTERAR, DELETAR, RELATORIO, DETALHES, "
        "OUTROS) VALUES (" + std::to_string(usuario) + ", " + std::to_string(registro) +
        ", " + valores + ")");
  }
  // The texts of the messages shown, in order, as "KIND text".
  std::vector<std::string> Mensagens() const
  {
    std::vector<std::string> out;
    for (const auto& s : m_msg.Shown) out.push_back(std::string(eMSGName(s.Tipo)) + " " + s.Mensagem);
    return out;
  }
  // What a keyboard walk of a register sees: the messages shown (as Mensagens), the answers "Sim" and
  // "Não" to its questions, and the stored row as the first column of `sqlLinha` ("" for no row).
  quelvar::testing::TWalkProbes Sondas(std::string sqlLinha)
  {
    return SondasRegistro(m_msg, [this, sqlLinha] { return Le(sqlLinha); });
  }

  TTempExeDir m_exe;
  quelvar::testing::TTestDatabase m_base;
  TRecordingMensagem m_msg;
  std::unique_ptr<TdmConnection> m_dm;
  TRelatorioGravado m_rel;
};

} // namespace cadastro_test
