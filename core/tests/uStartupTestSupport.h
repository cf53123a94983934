#pragma once
// Small fixtures shared by the tests of the start-up units: a private executable folder holding the
// test's morvconfig.ini, a recording message dialog, a protecting secret store and databases with
// the program's schema.

#include "core/startup/uConfigSecret.h"
#include "core/screens/uMensagemLogic.h"
#include "core/screens/uMensagemSeam.h"
#include "core/startup/uSchema.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Paths.h"
#include "platform/testing/TestDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace startup_test {

// A folder of its own that the program takes for its executable's folder while the object lives.
class TTempExeDir {
public:
  TTempExeDir()
  {
    std::random_device rd;
    m_dir = (std::filesystem::temp_directory_path() / ("quelvar-startup-" + std::to_string(rd()) + std::to_string(rd())))
                .string();
    std::filesystem::create_directories(m_dir);
    SetExecutableDir(m_dir);
    // Drive letters ("c:", the report base's default) resolve inside this folder too: tests of
    // other processes running at the same time write templates of the same names.
    SetDriveRoot(m_dir + "/drives");
  }
  ~TTempExeDir()
  {
    SetDriveRoot("");
    SetExecutableDir("");
    std::error_code ec;
    std::filesystem::remove_all(m_dir, ec);
  }
  const std::string& Dir() const { return m_dir; }
  std::string Ini() const { return m_dir + "/morvconfig.ini"; }
  // Writes morvconfig.ini with `text` (lines separated by "\n").
  void WriteIni(const std::string& text) const { WriteFileBytes(Ini(), text); }
  std::string ReadIni() const { return ReadTextFile(Ini()); }

private:
  std::string m_dir;
};

// One message as the program showed it.
struct TShown {
  eMSG Tipo;
  std::string Mensagem, Titulo, Detalhes;
};

// Records every message and log line; questions get the answers queued in Respostas, in turn
// (MsgNao once they run out); text prompts get the texts queued in Textos.
class TRecordingMensagem : public IMensagem {
public:
  int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo,
                     const std::string& detalhes) override
  {
    Shown.push_back({tipo, mensagem, titulo, detalhes});
    if (tipo == eMSG::MSG_INPUT_TEXT) {
      // A typed answer is left where the dialog leaves it; none left is a cancelled prompt.
      MsgTexto = Textos.empty() ? std::string() : Textos.front();
      const int r = Textos.empty() ? 0 : 1;
      if (!Textos.empty()) Textos.erase(Textos.begin());
      return r;
    }
    if (tipo != eMSG::MSG_CONF && tipo != eMSG::CONF_OTHER) return MsgSemResposta;
    if (Respostas.empty()) return MsgNao;
    int r = Respostas.front();
    Respostas.erase(Respostas.begin());
    return r;
  }
  void GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes) override
  {
    Logged.push_back({eMSG::MSG_INF, mensagem, titulo, detalhes});
  }
  std::string Describe() const
  {
    std::string out;
    for (const TShown& s : Shown) out += std::string(eMSGName(s.Tipo)) + " [" + s.Titulo + "] " + s.Mensagem + " (" + s.Detalhes + ")\n";
    return out;
  }
  std::vector<TShown> Shown;
  std::vector<TShown> Logged;
  std::vector<int> Respostas;
  // The texts typed at the prompts (MSG_INPUT_TEXT), in turn.
  std::vector<std::string> Textos;
};

// A store that marks protected values "ENC:" and reverses their text.
class TReversingSecret : public IConfigSecret {
public:
  std::string Reveal(const std::string& stored) const override
  {
    if (stored.rfind("ENC:", 0) != 0) return stored;
    return std::string(stored.rbegin(), stored.rend() - 4);
  }
  std::string Protect(const std::string& plain) const override { return "ENC:" + std::string(plain.rbegin(), plain.rend()); }
  bool NeedsProtection(const std::string& stored) const override { return stored.rfind("ENC:", 0) != 0; }
};

inline void SchemaBuild(db::Connection& c)
{
  TSchema(c).Upgrade();
}

inline void Exec(db::Connection& c, const std::string& sql)
{
  db::Query q(c);
  q.SQL(sql);
  q.ExecSQL();
}

// Adds state SP, city 1 and company `codigo` named `nome` with its CONFIG row.
inline void AddEmpresa(const db::TConnectionParams& params, int codigo, const std::string& nome, int dataServidor = 0)
{
  db::Connection c(params);
  c.Connect();
  Exec(c, "UPDATE OR INSERT INTO ESTADO (CODIGO, SIGLA, DESCRICAO, IBGE) VALUES (35, 'SP', 'SAO PAULO', '35') MATCHING (CODIGO)");
  Exec(c, "UPDATE OR INSERT INTO CIDADE (CODIGO, CIDADE, ESTADO, IBGE) VALUES (1, 'SAO PAULO', 'SP', '3550308') MATCHING (CODIGO)");
  db::Query q(c);
  q.SQL("INSERT INTO EMPRESA (CODIGO, RAZAOSOCIAL, FANTASIA, CIDADE, CREDITOICMS) VALUES (:C, :N, :N, 1, '1')");
  q.ParamByName("C").AsInteger(codigo);
  q.ParamByName("N").AsString(nome);
  q.ExecSQL();
  q.SQL("INSERT INTO CONFIG (IDEMPRESA, G_DATASERVIDOR) VALUES (:C, :D)");
  q.ParamByName("C").AsInteger(codigo);
  q.ParamByName("D").AsInteger(dataServidor);
  q.ExecSQL();
}

} // namespace startup_test
