#pragma once
// Card payments of the sale screens, the invoice form and the settlement of receivables, through the
// TEF component of the central data module; and the answers that module gives the component about
// the fiscal printer (a simulated state) and its receipts (printed as ordinary reports).

#include "core/startup/uConnection.h"
#include "core/payments/uTEFTipos.h"

#include "payments/tef/REVuTEFD.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TRelatorio;

// The payment dialog of the sales counter, while it is open: a refused card payment keeps it from
// saving the sale (the Tag of its save button goes to 0).
class IFechamentoTEF {
public:
  virtual ~IFechamentoTEF() = default;
  virtual void TEFNegado() = 0;
};

// What the TEF events need of the screen around them.
struct TEventosTEFSetup {
  // Lets the message queue run once; unset: QCoreApplication::processEvents when there is one.
  std::function<void()> ProcessaMensagens;
  // Closes the wait notice shown while a receipt prints; unset: nothing.
  std::function<void()> FechaEspera;
  // The pause in which the operator tears off a copy, taken in steps; and the pause of a line feed.
  std::chrono::milliseconds EsperaDestaque{3000};
  std::chrono::milliseconds PassoDestaque{200};
  std::chrono::milliseconds PausaPulaLinhas{200};
};

// Connects the events of dm.TEF to the central data module: the waits let the screen run, the
// manager's messages are not shown here, the fiscal-printer steps move dm.estadoSimuladoEcf, the
// questions about the printer are answered from it and from dm.TEFValor, and each copy of a card
// receipt (management report or linked receipt alike) is printed with rel.ImprimeNaoFiscal on the
// template "postef" under the wait notice "Imprimindo comprovante TEF... Aguarde o TEF finalizar.",
// answering 0 when it could not be printed (an error, or no "postef" template). `dm` and `rel` must
// outlive the connection.
void ConectaEventosTEF(TdmConnection& dm, TRelatorio& rel, TEventosTEFSetup setup = {});

// The answer of TEFInfoECF for the state `estado` and the card amount `valor`: the subtotal as
// currency text (zero while in payment), the state letter ("L", "V", "P", "R", "O") or "0".
std::string RespostaInfoECF(TREVuTEFDInfoECF info, tEstadoEcfSimulado estado, Currency valor);

// The payment manager of an operation's GERENCIADOR (its list "NENHUM", "GPI  - TEF DIAL", "GPII -
// TEF DISC (TECBAN)", "GPH - HIPER TEF - HIPERCARD", "GPX - TEF GPU - TAURUS", "GPS - SITEF DEDICADO",
// "GPB - TEF BORBACARD"): 0 gpNenhum, 1 gpTefDial, 2 gpTefDisc, 3 gpHiperTef, 4 gpTefGpu, 5
// gpCliSiTef; nothing for 6 (a manager the component has no kind for) or any other number.
std::optional<TREVuTEFDTipo> TipoGerenciadorTEF(int gerenciador);

// A card payment of `valor` through the manager `tipo`, linked to document `documento`. Sets
// dm.TEFValor and moves the simulated printer to tpsVenda. Approved: dm.IndiceTransacaoTef + 1, and
// `saida` (also returned) holds the NSU. Refused: `saida` is "0", `fechamento` (when given) is told,
// and Exception "Transação Negada" is thrown. Throws Exception "TEF não inicializado." when the
// manager does not start (it is then not asked to pay); the component's errors pass through.
std::string EfetuaTEF(TdmConnection& dm, TREVuTEFDTipo tipo, int documento, std::string& saida, Currency valor,
                      IFechamentoTEF* fechamento = nullptr);
// The administrative menu of the active manager (`tipo` is started first when it is not): the
// simulated printer goes to tpsLivre. Every error is shown (ERR_OTHER "Não foi possível enviar a
// solicitação!", caption "OPS, ALGO DEU ERRADO!"); never throws.
void AdministrativoTEF(TdmConnection& dm, TREVuTEFDTipo tipo);
// `dados` filled from the pending answers in order (the last one's data remain): TipoVenda "C" for
// credit, "D" otherwise; CodigoAut its NSU; Bandeira field 132 from the fourth character, trimmed.
TTef& PreencheDadosTEF(const std::vector<TREVuTEFDResp>& pendentes, TTef& dados);
// Prints and confirms the pending card receipts, then stops the gpTefDial manager.
void FinalizaTEF(TdmConnection& dm);
