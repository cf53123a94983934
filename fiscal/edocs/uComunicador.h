#pragma once
// The instruction queue of the document communicator: the terminals set for it queue a row of
// NFE_INSTRUCAO (InsereInstrucaoNFe) instead of talking to the authority, and the communicator
// (TComunicador, the program run as module "MorvComunicador") takes the rows oldest first and runs
// them through the sending routines for each document's company. A row is pending (ESTADO 0), taken
// (1) or done (2): done once a retry cannot change the answer (a final status, a rejection, a
// failure on this side); an authority that was not reached or did not answer leaves it pending with
// a wait that grows with each try, so the document is kept and sent when the authority is back.

#include "fiscal/edocs/uDocumentosEletronicos.h"
#include "fiscal/edocs/uDocumentosEletronicosEnvio.h"

#include <functional>
#include <string>

namespace db {
class Transaction;
}

// The instructions of NFE_INSTRUCAO.INSTRUCAO.
inline constexpr int kInstrucaoEnviar = 1, kInstrucaoConsultar = 2, kInstrucaoCancelar = 3,
                     kInstrucaoInutilizar = 99, kInstrucaoRegistroCancelamento = 999;
// The states of NFE_INSTRUCAO.ESTADO (a null state reads as pending).
inline constexpr int kInstrucaoPendente = 0, kInstrucaoTomada = 1, kInstrucaoConcluida = 2;
// The module name of the communicator.
inline constexpr const char* kModuloComunicador = "MorvComunicador";

// Queues instruction `instrucao` of document `idNF` (number `documento`, justification `motivo`, cut
// to its column) as one pending NFE_INSTRUCAO row (CODIGO from the base, CNPJ null, EMPRESA 0): in
// `transacao` when given (the caller commits it with the rest of its save), else in a transaction
// of its own, committed. True when the row went in; false when the insert failed, which is shown
// ("Não foi possível exportar o XML") outside the communicator. Never throws.
bool InsereInstrucaoNFe(TDocumentosEletronicos& d, int idNF, int instrucao, int documento, const std::string& motivo,
                        db::Transaction* transacao = nullptr) noexcept;

// How the communicator paces itself.
struct TComunicadorConfig {
  int IntervaloMs = 1000;     // the pause when no row is due
  int EsperaInicial = 5;      // seconds before the first retry of a row the authority did not answer
  int EsperaMaxima = 300;     // the longest wait between tries, in seconds (the wait doubles per try)
};

// The communicator over the program's routines `d` (Modulo "MorvComunicador", no messages).
class TComunicador {
public:
  explicit TComunicador(TDocumentosEletronicos& d, TComunicadorConfig config = {});

  // Puts the rows left taken (a communicator that stopped while running them) back to pending, due
  // at once. Returns how many. Run once at the start, before any row is taken. Throws what the
  // update throws.
  int RetomaTomadas();
  // Takes the oldest due row of instructions 1, 2, 3 and 99 (999 rows are records and stay as they
  // are; a row waits while an older one of the same document is not done) and runs it. False when no
  // row was due. Never throws: a failure leaves the row pending with its wait.
  bool ProcessaProxima() noexcept;
  // Runs rows until none is due or `limite` ran; returns how many ran.
  int ProcessaFila(int limite = 1000) noexcept;
  // Runs the queue until `parar` answers true, pausing IntervaloMs when nothing is due (through the
  // routines' wait). `parar` is asked after each row and each pause.
  void Executa(const std::function<bool()>& parar) noexcept;

  // The wait before try number `tentativas` + 1 of a row, in seconds.
  int Espera(int tentativas) const noexcept;

private:
  // Runs `instrucao` for document `idNF` of its company; the routine's result.
  TRespostaAutoridade Executa(int idNF, int instrucao, const std::string& motivo, std::string& resposta);

  TDocumentosEletronicos& m_d;
  TComunicadorConfig m_config;
};

// The document actions of the terminals (the sales counters, the invoice form, the document query
// and the NF-e manager): with the terminal's Comunicador flag (d.dm->Comunicador) the instruction is
// queued for the communicator and the answer is true when the row went in; without it the routine
// runs here and the answer is true when the authority answered. Never throw.
bool EnviaDocumento(TDocumentosEletronicos& d, int idNF, int documento, std::string& erro) noexcept;
bool ConsultaDocumento(TDocumentosEletronicos& d, int idNF, int documento, std::string& erro) noexcept;
bool CancelaDocumento(TDocumentosEletronicos& d, int idNF, int documento, const std::string& justificativa,
                      std::string& erro, int usuario = 0) noexcept;
bool InutilizaDocumento(TDocumentosEletronicos& d, int idNF, int documento, const std::string& justificativa) noexcept;
// The record of a cancellation made here (NF.STATUS set to 101 by the caller): queued as a 999 row
// with the justification whatever the flag. True when the row went in.
bool RegistraCancelamentoLocal(TDocumentosEletronicos& d, int idNF, int documento,
                               const std::string& justificativa) noexcept;
