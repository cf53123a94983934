#pragma once
// The second stage of the main window's opening, run once the window is on screen: password expiry,
// the user's notifications, pending fiscal documents, the controlled-drug report reminder, today's
// agenda, the certificate's expiry and the currency quotes. The screens of other areas it opens come
// in through TTelasAbertura, so the checks run without a screen.

#include "core/startup/uConnection.h"
#include "core/documents/uDocumentosPendentes.h"
#include "core/screens/uMensagemLogic.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

#include <functional>
#include <string>
#include <vector>

// One current quote of a currency that is not the main one.
struct TMOEDA_COTACAO {
  std::string MOEDA;  // the currency's DESCRICAO
  std::string SIMBOLO;
  Currency COTACAO;
  TDateTime DATAINICIAL;
  TDateTime DATAFINAL;
};

// The current quotes, as the last CarregaCotacoes left them.
extern std::vector<TMOEDA_COTACAO> ListaCotacoes;

// An unread notification for the user.
struct TNotificacao {
  int ID = 0;
  std::string MSG;         // the stored text without its first and last character
  bool SempreLer = false;  // MOSTRAR = 1: it cannot be marked as read
};

// The screens and checks of other areas the opening calls; an unset member is skipped.
struct TTelasAbertura {
  std::function<void(const TNotificacao&)> Notificacao;  // the notification form, modal
  std::function<TDocumentosPendentes(int dias)> DocumentosPendentes;  // documents of the last `dias` days
  std::function<void()> GerenciadorNFE;
  std::function<void()> GerenciadorCTE;
  std::function<void()> GerenciadorMDFE;
  std::function<void()> CadastroCotacao;  // the quote register, opened to add one at once
};

// How the second stage ended.
enum class TFimAbertura {
  faContinua,  // the user works on
  faEncerra    // the program must end (an expired password was not replaced)
};

class TMasterAbertura {
public:
  // Works on the working connection of `dm` and shows through `msg`; both must outlive it.
  TMasterAbertura(TdmConnection& dm, TMensagem& msg);

  // The whole stage for user `idUsuario` of company `empresa`, in order: password expiry,
  // notifications, pending documents, the drug report, the agenda, the certificate and the quotes.
  // Throws EDatabaseError.
  TFimAbertura Executa(int idUsuario, int empresa, const TTelasAbertura& telas);

  // Users above code 1 whose DATAVALIDADESENHA + DIASVENCIMENTO (> 0) days lies before now are told
  // "Senha expirada. é preciso atualizar a senha do uSUÁRio." and asked for a new password; an empty
  // one (after trimming) returns false (the program ends), else the new salted hash and today's date
  // are stored and committed at once. A user with days set and no date counts as expired.
  bool VerificaValidadeSenha(int idUsuario);
  // The user's unread notifications that are due today or later, or were due the day they were made.
  std::vector<TNotificacao> Notificacoes(int idUsuario);
  // True when the company has a drug-report responsible and no period was sent with DATAF within the
  // last 7 days.
  bool SNGPCAtrasado(int empresa);
  // Shows today's agenda entries of `empresa` as one warning with details; true when there were any.
  bool AlertaAgenda(int empresa);
  // The expiry day of the certificate when its warning is due (the company issues NF-e or CT-e, warns
  // at least one day before, and today is not before the expiry minus those days); 0 otherwise.
  TDateTime CertificadoAVencer(int empresa);
  // Loads ListaCotacoes with the quotes whose DATAFINAL is after today; true when there is one.
  bool CarregaCotacoes();

  // The clock of the checks (default Now).
  std::function<TDateTime()> Agora = [] { return Now(); };

private:
  TdmConnection& m_dm;
  TMensagem& m_msg;
};
