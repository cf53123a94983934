#include "sales/documents/uNumeracaoDocumento.h"

#include "sales/documents/uCopiaLinha.h"

#include "platform/db/DatabaseError.h"
#include "platform/db/Query.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

namespace {

// Firebird's "update conflicts with concurrent update" comes as a deadlock followed by the conflict.
constexpr int64_t kDeadlock = 335544336;
constexpr int64_t kUpdateConflict = 335544451;
constexpr int64_t kLockConflict = 335544345;
constexpr int64_t kLockTimeout = 335544510;
// A conflict means another transaction stored a number and committed while this one waited; the
// next attempt reads it. With many counters on one model a counter may lose that race many times
// in a row, each time waiting for the winner's commit, so attempts are bounded by the time a
// cashier would wait rather than by their count.
constexpr auto kEsperaMaxima = std::chrono::seconds(20);

int OuZero(const db::TField& f)
{
  return f.IsNull() ? 0 : f.AsInteger();
}

} // namespace

std::optional<TNumeroModelo> BuscaNumero(TFDConnectionMorv& conexao, const std::string& modelo, int empresa,
                                         int idModelo)
{
  db::Transaction& t = conexao.FDTransaction();
  db::Query q(conexao.FDConnection(), t.Active() ? &t : nullptr);
  q.SQL("SELECT * FROM BUSCA_NUMERO(:PARAM_MODELO, :PARAM_EMPRESA, :PARAM_IDMODELO)");
  q.ParamByName("PARAM_MODELO").AsString(modelo);
  q.ParamByName("PARAM_EMPRESA").AsInteger(empresa);
  q.ParamByName("PARAM_IDMODELO").AsInteger(idModelo);
  q.Open();
  std::optional<TNumeroModelo> numero;
  if (!q.Eof()) {
    numero = TNumeroModelo{};
    const db::TField& documento = q.FieldByName("VAL_NUMERO");
    numero->Documento = documento.IsNull() ? 1 : documento.AsInteger();
    numero->Serie = OuZero(q.FieldByName("VAL_SERIE"));
    numero->Ambiente = OuZero(q.FieldByName("VAL_AMBIENTE"));
    numero->Emissao = OuZero(q.FieldByName("VAL_EMISSAO"));
  }
  q.Close();
  return numero;
}

int TomaNumeroModelo(TFDConnectionMorv& conexao, int idModelo, int ambiente, int proposto)
{
  ExigeTransacao(conexao, "TomaNumeroModelo");
  if (proposto <= 0) return proposto;
  const char* coluna = ambiente == 1 ? "DOC_PRODUCAO" : "DOC_TESTE";
  // Every document takes its number: the statement stays prepared on the connection.
  db::Query& q = conexao.FDConnection().KeptQuery(std::string("UPDATE MODELO SET ") + coluna + " = MAXVALUE(COALESCE(" +
                                                      coluna + ", 0) + 1, :PROPOSTO) " + "WHERE CODIGO = :CODIGO RETURNING " +
                                                      coluna,
                                                  &conexao.FDTransaction());
  q.ParamByName("PROPOSTO").AsInteger(proposto);
  q.ParamByName("CODIGO").AsInteger(idModelo);
  // Only a transaction that reads what is committed sees the number the winner stored; one that
  // sees a snapshot would conflict again on every attempt.
  const db::TIsolation isolamento = conexao.FDTransaction().Isolation();
  const bool releLinha = isolamento == db::TIsolation::ReadCommitted || isolamento == db::TIsolation::DirtyRead;
  const auto inicio = std::chrono::steady_clock::now();
  for (int tentativa = 1;; ++tentativa) {
    try {
      if (q.ExecSQL() == 0) return proposto;
      return q.Fields(0).AsInteger();
    } catch (const db::EDatabaseError& e) {
      if (!ConflitoDeBloqueio(e) || !releLinha || std::chrono::steady_clock::now() - inicio > kEsperaMaxima) throw;
      // The holder of the row has ended. Every counter that waited for it was woken at once: a
      // short random pause spreads them, so that one takes the row and the others wait for it
      // instead of all of them asking the base again together.
      EsperaAposConflito(tentativa + 1, 20);
    }
  }
}

bool ConflitoDeBloqueio(const std::exception& e)
{
  if (const auto* d = dynamic_cast<const db::EDatabaseError*>(&e)) {
    const int64_t c = d->GdsCode();
    if (c == kDeadlock || c == kUpdateConflict || c == kLockConflict || c == kLockTimeout) return true;
  }
  // The writers wrap the database's error in their own text: its words tell the kind.
  const std::string texto = e.what();
  if (texto.find(db::FirebirdErrorPrefix) == std::string::npos) return false;
  for (const char* marca : {"update conflicts with concurrent update", "deadlock", "lock conflict on no wait transaction",
                            "lock time-out on wait transaction"})
    if (texto.find(marca) != std::string::npos) return true;
  return false;
}

int EsperaAposConflito(int tentativa, int tetoMs)
{
  thread_local std::mt19937 gerador{std::random_device{}()};
  const int teto = std::clamp(1 << std::clamp(tentativa - 1, 0, 10), 1, std::max(1, tetoMs));
  const int ms = std::uniform_int_distribution<int>(1, teto)(gerador);
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return ms;
}
