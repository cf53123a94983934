#pragma once
// The global routines that read or write the database: the CEST of an NCM, the late-payment interest
// at the stored rate, the switches that activate a record or set its delivery status, and the query
// factory. Table and column names given by callers are checked against the database's own metadata
// before they go into a statement; values always go as parameters.

#include "platform/db/ClientDataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TdmConnection;

// The metadata name of column `coluna` of table `tabela` (blanks trimmed, upper case), for use as a
// quoted identifier. Throws db::EDatabaseError naming them when the name is not a plain identifier
// (letters, digits, "_", "$") or the database has no such table or column.
std::string ColunaVerificada(db::Connection& connection, db::Transaction* transaction, std::string_view tabela,
                             std::string_view coluna);

// The CEST chooser: shown with the rows of several CEST codes for one NCM, it leaves the dataset on
// the row chosen.
using TEscolheCEST = std::function<void(db::ClientDataSet& linhas)>;
// The CEST of an NCM from TAB_CEST: rows whose NCM is the whole code, else its first 7, 6, 5, 4, 3 or
// 2 characters, the first of these keys that has rows deciding. One row gives its CEST; several go
// to `escolhe` (in CEST order) and the row it leaves current gives the CEST (without a chooser the
// first row). No row, or a blank NCM: "". Throws db::EDatabaseError.
std::string RetornaCEST(db::Connection& connection, db::Transaction* transaction, std::string_view ncm,
                        const TEscolheCEST& escolhe = {});

// Late-payment interest on `valor` after `dias` days at the monthly rate TAXA of the first JUROS
// period (in key order; null counts as 0, no period gives 0), simple when CONFIG.FIN_JUROSSIMPLES of
// company `empresa` is not 0, else compound (CalculaJuros of uFuncoes.h). No positive days: 0 without
// reading. Throws db::EDatabaseError.
Currency CalculaJuros(db::Connection& connection, db::Transaction* transaction, int empresa, Currency dias,
                      Currency valor);

// Sets ATIVO to `estado` on the row of `tabela` whose `campoChave` is `chave`, on the working
// connection's main transaction, then commits it (a new one starts). A key with no row changes
// nothing and is a success. A failure (a name the database does not know, a database error) shows
// INF_OTHER "Erro!" with its text as details and returns false.
bool AtualizaAtivo(TdmConnection& dm, int estado, int chave, std::string_view tabela, std::string_view campoChave);
// Sets STATUS_DELIVERY to `status` ("N" none, "P" preparing, "S" out for delivery, "A" waiting for
// pick-up) on the row of `tabela` whose `campoChave` is `chave`, as AtualizaAtivo does.
bool AtualizaStatusDelivery(TdmConnection& dm, std::string_view chave, std::string_view tabela,
                            std::string_view campoChave, std::string_view status);

// A query of `sql` with its parameters given `valores` in order of first appearance, opened. The
// caller owns it. Throws db::EDatabaseError for SQL errors, for a parameter left without a value and
// for more values than parameters.
std::unique_ptr<db::Query> AbreConsulta(db::Connection& connection, db::Transaction* transaction, std::string_view sql,
                                        const std::vector<Variant>& valores);
