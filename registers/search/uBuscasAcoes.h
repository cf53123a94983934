#pragma once
// What a choice of some kinds does beyond handing values over: the comanda merge written in the
// database, the checks before a document is returned and the reservation's items added to the
// invoice. The screens that receive these choices belong to other parts of the program and answer
// through the small interfaces below.

#include "core/screens/uMensagemSeam.h"

#include "platform/db/ClientDataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <functional>
#include <string>

class TdmConnection;

// The return-items screen ("Selecione os Itens"), shown modally for the chosen document.
class IDevolucaoItens {
public:
  virtual ~IDevolucaoItens() = default;
  // Shows the items of document IDNF (number `documento`); `semTributacao` hides the tax choice.
  virtual void AbreDevolucao(int IDNF, int documento, bool semTributacao) = 0;
};

// The invoice's item entry, receiving a reservation's customer and items.
class IItensReservaNF {
public:
  virtual ~IItensReservaNF() = default;
  // dbedPessoa ← the reservation's customer code.
  virtual void Pessoa(const std::string& codigo) = 0;
  // dbedCodigoProduto ← produto, dbedQntProduto ← quantidade, then the add button. Throws Exception
  // when the invoice refuses the item.
  virtual void AdicionaItem(int produto, int quantidade) = 0;
};

// An item move whose reason was asked and left empty: nothing was merged.
class EMotivoComanda : public Exception {
public:
  using Exception::Exception;
};

// The comanda under the cursor of the comanda query (the source of a merge).
struct TComandaOrigem {
  int ID = 0;
  int IDPESSOA = 0;
  std::string NOMEPESSOA;
  int PAGATAXA = 0, PAGACOUVER = 0, QNT_COUVERT = 0;
};

// What the actions need of the program.
struct TAmbienteAcoes {
  TdmConnection& dm;
  IMensagem& mensagem;
  db::ClientDataSet* config = nullptr;  // the company's configuration row (null: every setting 0)
  int Usuario = 0;                      // the logged user
  // The special-right check (shows its own refusal); unset: every right is refused.
  std::function<bool(int codigo, const std::string& texto, const std::string& pergunta)> VerificaPermissaoEspecial;
  // The reason dialog of predefined reasons ("Motivo do Cancelamento"), answering the chosen or typed
  // text; unset: the text prompt is used instead.
  std::function<std::string()> PedeMotivo;
};

namespace msgbuscas {
inline constexpr const char* DigiteMotivo = "Digite o motivo da Transferência.";
inline constexpr const char* PrecisaMotivo = "Você precisa digitar um motivo!";
inline constexpr const char* SemMotivo = "SEM MOTIVO, NÃO UTILIZA ESSA CONFIGURAÇÃO";
inline constexpr const char* Fidelidade = "Neste documento foi utilizado crédito de fidelidade/cashback, deseja continuar?";
} // namespace msgbuscas

// Merges comanda `s` into comanda `destino` (its ID and ABERTA): asks right 108 (into a closed one)
// or 111 (into an open one), then, when items moves are logged, the reason, before anything is
// written; then moves the items and operations, gives the target the source's customer and charges
// with both comandas' covers, empties and closes the source ("DIVERSOS", one cover) and logs every
// item now on the target, in one transaction. False when the right was refused (nothing written).
// Throws EMotivoComanda "Você precisa digitar um motivo!" for an empty reason (nothing written), and the
// database's error when a statement fails (everything rolled back).
bool TransfereComanda(TAmbienteAcoes& a, const TComandaOrigem& s, int destino, bool destinoAberto);

// The checks before a document is returned (loyalty credit, period) and the return-items screen.
// `retorno` is 0 for an entry, 1 for an exit, 2 for an exit delivered later. Answers nothing: the
// search closes in every case.
void DevolveDocumento(TAmbienteAcoes& a, IDevolucaoItens* destino, int retorno, int idnf, int documento,
                      TDateTime dataEntrada, TDateTime hoje);

// Adds the items of reservation `idReserva` to the invoice in order. False when it has none. An item
// the invoice refuses shows the error (MSG_ERR) and ends the loop; the items added stay.
bool BuscaNFReservaItens(TAmbienteAcoes& a, IItensReservaNF& nf, int idReserva);
