#pragma once
// The cash-register opening without a screen: the opening change proposed and typed, the opening
// row of CAIXAMOVIMENTO for the logged user (on the server base first where the profile has one,
// then copied with the server's ID), the main window's cash labels and the opening receipt.

#include "core/startup/uConnection.h"
#include "core/screens/uMasterLogic.h"
#include "core/screens/uMensagemLogic.h"
#include "core/documents/uRelatorio.h"

#include "platform/db/Transaction.h"
#include "platform/rtl/Currency.h"

#include <functional>
#include <string>

// How pressing "&Abrir" ended.
enum class TResultadoAbertura {
  raAberto,   // the period is open: the form closes
  raEncerra,  // the program must end: the form closes
  raFalhou    // nothing was opened and the message said why: the form stays
};

class TfrmAbreCaixaLogic {
public:
  // Opens for the user the main window's logic `master` holds (User, NomeUsuario, the IDPESSOA of
  // fdqUsuario, EmpresaLogada), on the working connection of `dm` (its Empresa is written in a local
  // opening; BancoServidor decides where the period is opened), asks and tells through `msg`, and
  // prints through `relatorio`. All must outlive it.
  TfrmAbreCaixaLogic(TdmConnection& dm, TMensagem& msg, TfrmMasterLogic& master, TRelatorio& relatorio);

  // The form's caption, also the receipt's Tipo.
  static constexpr const char* Caption = "Abertura de Caixa";

  // The opening change the edit starts with: with the logged company's FIN_ABRECAIXATROCOANTERIOR 1,
  // the TROCOFINAL (when above 0) of the last period this computer (NomeComputador) stored a
  // document in, as "###,##0.00"; otherwise "0,00". Throws db::EDatabaseError.
  std::string TrocoProposto();
  // The typed change as the edit shows it after leaving it: thousands dots dropped, read as a number
  // with a decimal comma and shown as "###,##0.00"; text that is not a number, or a negative amount,
  // gives "0,00".
  static std::string FormataTroco(const std::string& texto);

  // Opens the period with the change `texto` (as FormataTroco reads it): on the server base when
  // BancoServidor.Server is set, else on the working base. The test for an open period of the user
  // and the insert run in one transaction that first locks the user's USUARIOS row, so two computers
  // cannot open two periods for one user; a period found open shows MSG_ERR "Você demorou em abrir
  // esse caixa e ele foi aberto em outro computador. Temos alguém apressadinho por ai!", asks the
  // program to end (Encerra) and answers raEncerra. An opening shows "Caixa aberto com sucesso!",
  // sets the main window's labels and IDCaixa (and UserLogin), prints the receipt and hides the
  // log-in window; raAberto. A failure shows MSG_ERR "Não foi possível abrir o caixa!" (with the
  // error's text after a line break on the server opening) and answers raFalhou. A receipt that
  // cannot be printed is shown as an error and the period stays open. Never throws.
  TResultadoAbertura Abrir(const std::string& texto);

  // Asks the application to end. Unset: nothing is asked.
  std::function<void()> Encerra;
  // Hides the log-in window after an opening. Unset: nothing.
  std::function<void()> EscondeLogin;
  // The log-in window's User, set to the user's code after an opening (may be null).
  int* UserLogin = nullptr;

private:
  // The opened period's ID, or 0 when the user already had one open.
  int InsereAbertura(db::Transaction& t, Currency troco, bool comEmpresa);
  TResultadoAbertura AbreCaixa(Currency troco);
  TResultadoAbertura AbreCaixaServer(Currency troco);
  TResultadoAbertura JaAberto();
  TResultadoAbertura Aberto(int id, const std::string& valor);
  void ImprimeAbertura(int id, const std::string& valor);
  int IDPessoa() const;

  TdmConnection& m_dm;
  TMensagem& m_msg;
  TfrmMasterLogic& m_master;
  TRelatorio& m_relatorio;
};
