#include "core/persistence/uFDConnectionMorv.h"

#include "core/startup/uConnection.h"
#include "core/startup/uMorvConfig.h"

#include "platform/db/Query.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

namespace {

db::Transaction* Ativa(db::Transaction* t)
{
  return t && t->Active() ? t : nullptr;
}

// The first column of the first row of `sql` with :N bound to each of `names` in turn, trimmed;
// "" when no name gives a row.
std::string BuscaNome(db::Connection& c, db::Transaction* t, const std::string& sql,
                      std::initializer_list<std::pair<const char*, std::string>> fixed, std::string_view nome)
{
  const std::string given = Trim(nome);
  if (given.empty()) return {};
  for (const std::string& candidate : {given, UpperCase(given)}) {
    db::Query q(c, Ativa(t));
    q.SQL(sql);
    for (const auto& [param, value] : fixed) q.ParamByName(param).AsString(value);
    q.ParamByName("N").AsString(candidate);
    q.Open();
    if (!q.Eof()) {
      std::string found = TrimRight(q.Fields(0).AsString());
      q.Close();
      return found;
    }
    q.Close();
  }
  return {};
}

} // namespace

TFDConnectionMorv::TFDConnectionMorv(const db::TConnectionParams& params, TFalhaCriacao falha)
    : FFDConnection(params), FFDTransaction(FFDConnection, db::TIsolation::ReadCommitted)
{
  try {
    FFDConnection.Connect();
  } catch (const std::exception& e) {
    if (falha == TFalhaCriacao::Silenciosa) throw EAbort(e.what());
    throw Exception(e.what());
  }
}

TFDConnectionMorv::TFDConnectionMorv(const TDataBase& banco)
    : TFDConnectionMorv(ParametrosConexao(banco), TFalhaCriacao::Geral)
{
}

TFDConnectionMorv::TFDConnectionMorv(const TdmConnection& dm) : TFDConnectionMorv(dm.BancoAtual) {}

TFDConnectionMorv::~TFDConnectionMorv()
{
  // The row models' statements go first, while the attachment they were prepared on is there.
  m_comandos.clear();
  try {
    if (FFDTransaction.Active()) FFDTransaction.Rollback();
  } catch (...) {
    // The disconnect below rolls back what is left.
  }
  FFDConnection.Disconnect();
}

void TFDConnectionMorv::StartTransaction()
{
  try {
    FFDTransaction.StartTransaction();
  } catch (const std::exception& e) {
    throw EAbort(e.what());
  }
}

void TFDConnectionMorv::Commit()
{
  try {
    FFDTransaction.Commit();
  } catch (const std::exception& e) {
    throw EAbort(e.what());
  }
}

void TFDConnectionMorv::Rollback()
{
  try {
    FFDTransaction.Rollback();
  } catch (const std::exception& e) {
    throw EAbort(e.what());
  }
}

void TFDConnectionMorv::Close() noexcept
{
  FFDConnection.Disconnect();
}

TFDConnectionMorv::TComandoModelo* TFDConnectionMorv::ComandoModelo(const std::string& chave) noexcept
{
  const auto it = m_comandos.find(chave);
  return it == m_comandos.end() ? nullptr : it->second.get();
}

TFDConnectionMorv::TComandoModelo& TFDConnectionMorv::GuardaComandoModelo(std::string chave,
                                                                         std::unique_ptr<TComandoModelo> comando)
{
  TComandoModelo& guardado = *comando;
  m_comandos[std::move(chave)] = std::move(comando);
  return guardado;
}

int GeraIdNF(const TDataBase& banco)
{
  TFDConnectionMorv conexao(banco);
  return GeraIdNF(conexao);
}

int GeraIdNF(TFDConnectionMorv& conexao)
{
  // Drawn once per sale: the statement is kept prepared with the row models' own.
  static const std::string kChave = "GEN_NF_ID";
  TFDConnectionMorv::TComandoModelo* cmd = conexao.ComandoModelo(kChave);
  if (!cmd) {
    auto novo = std::make_unique<TFDConnectionMorv::TComandoModelo>();
    novo->Sql = "SELECT GEN_ID(GEN_NF_ID,1) FROM rdb$database";
    novo->Query = std::make_unique<db::Query>(conexao.FDConnection(), &conexao.FDTransaction());
    novo->Query->SQL(novo->Sql);
    cmd = &conexao.GuardaComandoModelo(kChave, std::move(novo));
  }
  db::Query& q = *cmd->Query;
  q.SetTransaction(Ativa(&conexao.FDTransaction()));
  q.Open();
  int id = q.FieldByName("GEN_ID").AsInteger();
  q.Close();
  return id;
}

int64_t GeraIdGenerator(TFDConnectionMorv& conexao, std::string_view generator)
{
  const std::string nome = NomeGeneratorBanco(conexao.FDConnection(), &conexao.FDTransaction(), generator);
  if (nome.empty()) throw Exception("O gerador " + std::string(generator) + " não existe no banco de dados");
  db::Query q(conexao.FDConnection(), Ativa(&conexao.FDTransaction()));
  q.SQL("SELECT GEN_ID(" + IdentificadorSQL(nome) + ",1) FROM RDB$DATABASE");
  q.Open();
  int64_t id = q.Fields(0).AsInt64();
  q.Close();
  return id;
}

std::string NomeTabelaBanco(db::Connection& c, db::Transaction* t, std::string_view nome)
{
  return BuscaNome(c, t, "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N", {}, nome);
}

std::string NomeColunaBanco(db::Connection& c, db::Transaction* t, const std::string& tabela, std::string_view coluna)
{
  return BuscaNome(c, t,
                   "SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T AND "
                   "RDB$FIELD_NAME = :N",
                   {{"T", tabela}}, coluna);
}

std::string NomeGeneratorBanco(db::Connection& c, db::Transaction* t, std::string_view nome)
{
  return BuscaNome(c, t, "SELECT RDB$GENERATOR_NAME FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N", {}, nome);
}

std::string IdentificadorSQL(std::string_view nome)
{
  return "\"" + StringReplace(nome, "\"", "\"\"", rfReplaceAll) + "\"";
}
