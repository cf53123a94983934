#pragma once
// Integrity marks of the rows the program writes: the digest of a row's business values kept in its
// MD5 column, its check, and the list INTEGRIDADE of rows the program itself wrote. Table and column
// names given by callers are taken from the base's metadata before they go into a statement.

#include "core/screens/uMensagemSeam.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>
#include <string_view>

class TdmConnection;

// The integrity text of the current row of `q`: its fields in column order, each as the program
// writes it (pt-BR) and trimmed, joined without separators; null fields and the fields MD5,
// DATA_ATUALIZACAO, ID, IDNF, CODIGO, STATUS, CANCELADA and CANCELADOITEM are left out.
std::string TextoIntegridade(const db::Query& q);
// GeraMD5Hex of TextoIntegridade (32 upper-case hexadecimal digits).
std::string CalculaMD5Registro(const db::Query& q);

// The marks on one connection. Nothing is committed here: `AposGravar`, when set, runs after each
// row written (the working connection's version commits and restarts its main transaction there).
class TIntegridade {
public:
  // Works on `conexao` within `transacao` (when given and active); failed rows are logged to `log`.
  // All must outlive the object.
  TIntegridade(db::Connection& conexao, db::Transaction* transacao, IMensagem& log);

  // The digest of the row of `tabela` whose `chave` equals `valor` (the empty text's digest when no
  // row matches). Throws db::EDatabaseError (an unknown table or column included).
  std::string CalculaMD5Tabela(std::string_view tabela, std::string_view chave, const std::string& valor);
  // Writes the digest of each row of `tabela` whose `chave` is `id` (id > 0), or of every row not yet
  // marked (id < 1). Each row is updated by its own primary key, so rows sharing a parent key (the
  // items of one document) each get their own digest. A row whose update fails is logged and the
  // walk goes on. True when rows were processed and none failed. Throws db::EDatabaseError for an
  // unknown table or column or when the rows cannot be read.
  bool GravaMD5Tabela(std::string_view tabela, std::string_view chave, int id);
  // True when the stored digests match: of the row whose `chave` is `valor`, or of every row for
  // `valor` "0" (false when there is none); with `periodo`, only rows whose `campoData` lies between
  // `dataI` and `dataF`. `tabela` carries the alias T ("NF T"). A row that does not exist gives false.
  // Throws db::EDatabaseError for unknown names.
  bool VerificaMD5Tabela(std::string_view tabela, std::string_view chave, std::string_view campoData,
                         const std::string& valor, bool periodo, TDateTime dataI, TDateTime dataF);
  // Records that the program wrote row `id` of the table of code `cod` (one row per code and key).
  // Throws db::EDatabaseError.
  void GravaIntegridade(std::string_view cod, int id);

  std::function<void()> AposGravar;

private:
  std::string Tabela(std::string_view nome);
  std::string Coluna(const std::string& tabela, std::string_view nome);
  std::string ChavePrimaria(const std::string& tabela);

  db::Connection& m_conexao;
  db::Transaction* m_transacao;
  IMensagem& m_log;
};

// The marks on the working connection of `dm`, each write followed by a commit and restart of its
// main transaction.
TIntegridade IntegridadePrincipal(TdmConnection& dm);
