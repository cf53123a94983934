#include "core/startup/uIntegridade.h"

#include "core/startup/uConnection.h"
#include "core/persistence/uFDConnectionMorv.h"
#include "core/routines/uFuncoes.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <vector>

namespace {

// Keys, the mark itself, the change time and the states that may change legitimately.
bool ForaDoTexto(const std::string& campo)
{
  static const std::array<const char*, 8> fora{"MD5",    "DATA_ATUALIZACAO", "ID",        "IDNF",
                                                "CODIGO", "STATUS",           "CANCELADA", "CANCELADOITEM"};
  const std::string c = UpperCase(campo);
  for (const char* f : fora)
    if (c == f) return true;
  return false;
}

bool Identificador(std::string_view s)
{
  if (s.empty()) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$')) return false;
  return true;
}

} // namespace

std::string TextoIntegridade(const db::Query& q)
{
  std::string texto;
  for (int i = 0; i < q.FieldCount(); ++i) {
    const db::TField& f = q.Fields(i);
    if (f.IsNull() || ForaDoTexto(f.FieldName())) continue;
    texto += Trim(f.AsString());
  }
  return texto;
}

std::string CalculaMD5Registro(const db::Query& q)
{
  return GeraMD5Hex(TextoIntegridade(q));
}

TIntegridade::TIntegridade(db::Connection& conexao, db::Transaction* transacao, IMensagem& log)
    : m_conexao(conexao), m_transacao(transacao), m_log(log)
{
}

std::string TIntegridade::Tabela(std::string_view nome)
{
  const std::string t = NomeTabelaBanco(m_conexao, m_transacao, Trim(std::string(nome)));
  if (t.empty()) throw db::EDatabaseError("A tabela '" + std::string(nome) + "' não existe no banco de dados");
  return t;
}

std::string TIntegridade::Coluna(const std::string& tabela, std::string_view nome)
{
  const std::string c = NomeColunaBanco(m_conexao, m_transacao, tabela, Trim(std::string(nome)));
  if (c.empty()) throw db::EDatabaseError("A tabela " + tabela + " não tem a coluna '" + std::string(nome) + "'");
  return c;
}

std::string TIntegridade::ChavePrimaria(const std::string& tabela)
{
  db::Query q(m_conexao, m_transacao);
  q.SQL("SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO FROM RDB$RELATION_CONSTRAINTS RC "
        "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
        "WHERE RC.RDB$RELATION_NAME = :TABELA AND RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
  q.ParamByName("TABELA").AsString(tabela);
  q.Open();
  std::vector<std::string> campos;
  for (; !q.Eof(); q.Next()) campos.push_back(q.FieldByName("CAMPO").AsString());
  q.Close();
  return campos.size() == 1 ? campos[0] : std::string();
}

std::string TIntegridade::CalculaMD5Tabela(std::string_view tabela, std::string_view chave, const std::string& valor)
{
  const std::string t = Tabela(tabela);
  db::Query q(m_conexao, m_transacao);
  q.SQL("SELECT * FROM " + IdentificadorSQL(t) + " WHERE " + IdentificadorSQL(Coluna(t, chave)) + " = :PARAM");
  q.ParamByName("PARAM").AsString(valor);
  q.Open();
  return q.Eof() ? GeraMD5Hex("") : CalculaMD5Registro(q);
}

bool TIntegridade::GravaMD5Tabela(std::string_view tabela, std::string_view chave, int id)
{
  const std::string t = Tabela(tabela);
  const std::string k = Coluna(t, chave);
  // The row is updated by its own key: a parent key (IDNF) would give every item the last item's digest.
  std::string pk = ChavePrimaria(t);
  if (pk.empty()) pk = k;

  db::Query linhas(m_conexao, m_transacao);
  if (id > 0) {
    linhas.SQL("SELECT * FROM " + IdentificadorSQL(t) + " P WHERE P." + IdentificadorSQL(k) + " = :PARAM");
    linhas.ParamByName("PARAM").AsInteger(id);
  } else {
    linhas.SQL("SELECT * FROM " + IdentificadorSQL(t) + " WHERE ((MD5 IS NULL) OR (MD5 = ''))");
  }
  linhas.Open();
  // The rows are read first: the updates must not move the cursor's selection.
  std::vector<std::pair<std::string, std::string>> marcas;  // key text, digest
  for (; !linhas.Eof(); linhas.Next())
    marcas.emplace_back(linhas.FieldByName(pk).AsString(), CalculaMD5Registro(linhas));
  linhas.Close();

  bool falhou = false;
  db::Query update(m_conexao, m_transacao);
  update.SQL("UPDATE " + IdentificadorSQL(t) + " SET MD5 = :PARAM WHERE " + IdentificadorSQL(pk) + " = :PARAM1");
  for (const auto& [chaveLinha, md5] : marcas) {
    try {
      update.ParamByName("PARAM").AsString(md5);
      update.ParamByName("PARAM1").AsString(chaveLinha);
      update.ExecSQL();
      if (AposGravar) AposGravar();
    } catch (const std::exception& e) {
      falhou = true;
      m_log.GravaLog("INTEGRIDADE", "Marca não gravada em " + t + " " + pk + " = " + chaveLinha, e.what());
    }
  }
  return !marcas.empty() && !falhou;
}

bool TIntegridade::VerificaMD5Tabela(std::string_view tabela, std::string_view chave, std::string_view campoData,
                                     const std::string& valor, bool periodo, TDateTime dataI, TDateTime dataF)
{
  // "NF T": the table and its alias.
  const std::string texto = Trim(std::string(tabela));
  const size_t espaco = texto.find(' ');
  const std::string alias = espaco == std::string::npos ? "T" : Trim(texto.substr(espaco + 1));
  if (!Identificador(alias)) throw db::EDatabaseError("Apelido de tabela inválido: '" + texto + "'");
  const std::string t = Tabela(texto.substr(0, espaco));
  const std::string k = Coluna(t, chave);
  const std::string a = IdentificadorSQL(UpperCase(alias));
  std::string filtroData;
  if (periodo) filtroData = a + "." + IdentificadorSQL(Coluna(t, campoData)) + " BETWEEN :DATAI AND :DATAF";

  db::Query q(m_conexao, m_transacao);
  const std::string de = "SELECT " + a + ".MD5, " + a + "." + IdentificadorSQL(k) + " AS CHAVE FROM " +
                         IdentificadorSQL(t) + " " + a;
  if (Trim(valor) != "0") {
    q.SQL(de + " WHERE " + a + "." + IdentificadorSQL(k) + " = :PARAM" + (periodo ? " AND " + filtroData : ""));
    q.ParamByName("PARAM").AsString(valor);
  } else {
    q.SQL(de + (periodo ? " WHERE " + filtroData : std::string()));
  }
  if (periodo) {
    q.ParamByName("DATAI").AsDateTime(dataI);
    q.ParamByName("DATAF").AsDateTime(dataF);
  }
  q.Open();
  std::vector<std::pair<std::string, std::string>> linhas;  // stored digest, key
  for (; !q.Eof(); q.Next())
    linhas.emplace_back(q.FieldByName("MD5").IsNull() ? std::string() : q.FieldByName("MD5").AsString(),
                        q.FieldByName("CHAVE").AsString());
  q.Close();
  if (linhas.empty()) return false;
  for (const auto& [gravado, chaveLinha] : linhas)
    if (gravado != CalculaMD5Tabela(t, k, chaveLinha)) return false;
  return true;
}

void TIntegridade::GravaIntegridade(std::string_view cod, int id)
{
  db::Query q(m_conexao, m_transacao);
  // ID is left out: a matched row would otherwise have its key set to null.
  q.SQL("UPDATE OR INSERT INTO INTEGRIDADE (COD, CODID) VALUES (:tabela, :id) MATCHING (COD, CODID)");
  q.ParamByName("tabela").AsString(std::string(cod));
  q.ParamByName("id").AsInteger(id);
  q.ExecSQL();
  if (AposGravar) AposGravar();
}

TIntegridade IntegridadePrincipal(TdmConnection& dm)
{
  dm.AbreConexao();
  TIntegridade r(dm.FDConnection1, &dm.FDTransaction1, dm.Mensagem());
  r.AposGravar = [&dm] { dm.Commit(); };
  return r;
}
