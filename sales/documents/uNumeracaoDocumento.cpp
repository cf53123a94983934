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

namespace {

// The statement that takes the number. Another counter holding the model's row makes it wait; when
// that counter commits, a transaction that reads what is committed gets an update conflict and the
// block takes the row again at once, on the server, reading the number just stored: the row passes
// from one counter to the next without a trip back to the program and without a pause while it is
// free. Once the statement has waited as long as a cashier would (kEsperaMaxima: a true deadlock,
// which the server reports only after its own scan, must not keep it going) the conflict reaches
// the program. With `IDNF` above 0 the document's row gets the number in the same trip when it is
// not the proposed one.
std::string SqlTomaNumero(const char* coluna, bool releLinha)
{
  const std::string c = coluna;
  const std::string atualiza = "      UPDATE MODELO SET " + c + " = MAXVALUE(COALESCE(" + c + ", 0) + 1, :PROPOSTO)\n"
                               "       WHERE CODIGO = :CODIGO RETURNING " + c + " INTO :NUMERO;\n";
  return "EXECUTE BLOCK (PROPOSTO INTEGER = :PROPOSTO, CODIGO INTEGER = :CODIGO, IDNF INTEGER = :IDNF)\n"
         "RETURNS (NUMERO INTEGER) AS\n"
         "DECLARE VARIABLE INICIO TIMESTAMP;\n"
         "BEGIN\n"
         "  NUMERO = NULL;\n"
         "  INICIO = CAST('NOW' AS TIMESTAMP);\n" +
         (releLinha ? "  WHILE (NUMERO IS NULL) DO\n"
                      "  BEGIN\n"
                      "    BEGIN\n" +
                          atualiza +
                          "      IF (ROW_COUNT = 0) THEN NUMERO = -1;\n"
                          "      WHEN GDSCODE DEADLOCK, GDSCODE UPDATE_CONFLICT, GDSCODE LOCK_CONFLICT DO\n"
                          "        IF (DATEDIFF(MILLISECOND FROM INICIO TO CAST('NOW' AS TIMESTAMP)) >= " +
                          std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(kEsperaMaxima).count()) +
                          ") THEN EXCEPTION;\n"
                          "    END\n"
                          "  END\n"
                    : atualiza + "  IF (ROW_COUNT = 0) THEN NUMERO = -1;\n") +
         "  IF (NUMERO > 0 AND NUMERO <> :PROPOSTO AND :IDNF > 0) THEN\n"
         "    UPDATE NF SET DOCUMENTO = :NUMERO WHERE CODIGO = :IDNF;\n"
         "  SUSPEND;\n"
         "END";
}

} // namespace

int TomaNumeroModelo(TFDConnectionMorv& conexao, int idModelo, int ambiente, int proposto, int idnf)
{
  ExigeTransacao(conexao, "TomaNumeroModelo");
  if (proposto <= 0) return proposto;
  // Only a transaction that reads what is committed sees the number the winner stored; one that
  // sees a snapshot would conflict again on every attempt.
  const db::TIsolation isolamento = conexao.FDTransaction().Isolation();
  const bool releLinha = isolamento == db::TIsolation::ReadCommitted || isolamento == db::TIsolation::DirtyRead;
  // Every document takes its number: the statement stays prepared on the connection.
  db::Query& q = conexao.FDConnection().KeptQuery(SqlTomaNumero(ambiente == 1 ? "DOC_PRODUCAO" : "DOC_TESTE", releLinha),
                                                  &conexao.FDTransaction());
  q.ParamByName("PROPOSTO").AsInteger(proposto);
  q.ParamByName("CODIGO").AsInteger(idModelo);
  q.ParamByName("IDNF").AsInteger(idnf);
  const auto inicio = std::chrono::steady_clock::now();
  for (int tentativa = 1;; ++tentativa) {
    try {
      // The block gives one row, read with its execution: one trip.
      q.Execute();
      const int numero = q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
      return numero > 0 ? numero : proposto;
    } catch (const db::EDatabaseError& e) {
      if (!ConflitoDeBloqueio(e) || !releLinha || std::chrono::steady_clock::now() - inicio > kEsperaMaxima) throw;
      // Many counters took the row before this one: a short random pause spreads the ones that
      // keep losing before they ask again.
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
