#pragma once
// The rules of the notification form and the support ticket editor, without a screen: marking a
// notification as read, the checks of a ticket and its sending to the maker's support service.

#include "core/screens/uMensagemLogic.h"

#include "platform/net/Http.h"

#include <string>

class TdmConnection;

// The notification form's close: when `confirmado` and the notification may be marked
// (`SempreLer` off), LIDOEM of NOTIFICACOES row `id` becomes the current time, committed at once.
// Returns whether it was marked. Throws db::EDatabaseError.
bool MarcaNotificacaoLida(TdmConnection& dm, int id, bool confirmado, bool SempreLer);

// The answer of the support service to a ticket.
struct TResultadoTicket {
  bool Sucesso = false;
  int Numero = 0;
};

// Where tickets go: the support service of the web synchronisation.
class IEnviaTicketSuporte {
public:
  virtual ~IEnviaTicketSuporte() = default;
  // Sends ticket `titulo` about screen `tela` with the HTML `texto`. Failures of the exchange come
  // back as Sucesso false; throws Exception when the answer cannot be read.
  virtual TResultadoTicket EnviaTicketSuporte(const std::string& titulo, const std::string& tela,
                                              const std::string& texto) = 0;
};

// The ticket body: {"titulo":..,"texto":..,"tela":..} with every double quote of the values made a
// single quote, trimmed, and every CR LF and then LF CR pair removed.
std::string CorpoTicket(const std::string& titulo, const std::string& tela, const std::string& texto);

// Tickets posted to URL_BASE + "post_issue.json" of the company's CONFIG_WEB row with its LOGIN and
// SENHA (basic authentication); the reply's "issue_id" is the number and "status" true a success. A
// company without the row sends nothing. Failures are written to the day's log.
class TEnviaTicketWeb : public IEnviaTicketSuporte {
public:
  TEnviaTicketWeb(TdmConnection& dm, net::THttpOptions opcoes = {});
  TResultadoTicket EnviaTicketSuporte(const std::string& titulo, const std::string& tela,
                                      const std::string& texto) override;

private:
  TdmConnection& m_dm;
  net::THttpOptions m_opcoes;
};

// The ticket editor's "Abrir Ticket".
enum class TCampoTicket { Nenhum, Texto, Titulo };

class TfrmTicketLogic {
public:
  TfrmTicketLogic(TMensagem& msg, IEnviaTicketSuporte& envio) : m_msg(msg), m_envio(envio) {}

  // The caption and first title: "Ticket referente à : " + the screen's name.
  static std::string Titulo(const std::string& ParamCaptionTela);
  // Asks "Deseja confirmar o envio do Ticket???"; on Sim checks the body's plain text (at least 20
  // characters) and the title (at least 10), warning and naming the field to focus when short, then
  // sends: success shows "Ticket Enviado com Sucesso." with the number and returns Nenhum with
  // `enviado` set; a failure warns "Não foi possível enviar o Ticket". Never throws.
  TCampoTicket AbrirTicket(const std::string& titulo, const std::string& textoSimples, const std::string& html,
                           const std::string& ParamCaptionTela, bool& enviado);

private:
  TMensagem& m_msg;
  IEnviaTicketSuporte& m_envio;
};
