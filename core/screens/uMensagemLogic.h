#pragma once
// The rules of the message and wait dialog, with no screen: how each kind of message is laid out,
// what each button leaves in the answers, the cleaning of the texts, the daily log and the blocking
// of input while a wait notice is up. The dialog (TfrmMensagem) and the tests' scripted answerer
// both answer through IRespondeMensagem, so the answers never depend on who gave them.

#include "core/screens/uMensagemSeam.h"

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/MessageSeam.h"

#include <functional>
#include <optional>
#include <string>

// The answers of the last dialog, as the callers read them right after the call.
struct TMsgRespostas {
  int MsgResultado = MsgSemResposta;  // 6 Sim, 7 Não, 3 Fechar, 1 accepted entry, 0 rejected entry, 2 unanswered
  int MsgResultado2 = 0;              // 6 Sim, 7 Não, 9999 Não of CONF_OTHER, 2 accepted password; kept between calls
  std::string MsgTexto;
  std::string MsgUsuario;
  TDateTime MsgData;
  int MsgInteiro = 0;
  Currency MsgValor;
  bool MsgFocoSim = false;
};

// The program's answer globals: a copy of the answers of the last MostraMensagem of TMensagem.
extern int MsgResultado;
extern int MsgResultado2;
extern std::string MsgTexto;
extern std::string MsgUsuario;
extern TDateTime MsgData;
extern int MsgInteiro;
extern Currency MsgValor;
extern bool MsgFocoSim;

// The dialog's buttons.
enum class TBotaoMensagem { btSim, btNao, btOk };

// How the dialog looks for one kind.
struct TMensagemLayout {
  std::string Caption;     // the window's text (the kind's heading, or the caller's title)
  std::string Cabecalho;   // the text of the title panel
  std::string Cor;         // the title panel's colour "#RRGGBB" ("" keeps the design colour)
  std::string Imagem;      // the picture shown: "im0" .. "im8"
  bool Espera = false;     // a wait notice: shown without blocking, stays until closed
  bool LinkDetalhes = false;     // the details link and its button are visible
  bool DetalhesAbertos = false;  // the details panel is open at once
  int AlturaCliente = 200;       // 360 with the details panel open
  bool VerSim = false, VerNao = false, VerOk = false;
  bool VerEdit = false, VerData = false, VerUsuario = false;
  bool EditSenha = false;        // edEdit shows "*"
  bool EditNoTopo = false;       // edEdit takes the place of edUsuario
  std::string TextoEdit;         // initial text of edEdit
  std::string CaptionSim = "&Sim", CaptionNao = "&Não", CaptionOk = "&Fechar";
  std::optional<TBotaoMensagem> Cancel;   // the button Esc presses (none: Esc does nothing)
  std::optional<TBotaoMensagem> Default;  // the button Enter presses on a button bar
  std::optional<TBotaoMensagem> ConfirmaEdit;  // the button Enter in the last edit box presses (none: Enter moves on)
  std::string RotuloUsuario, RotuloEdit;  // the captions over edUsuario and edEdit ("" none)
  bool TimerFrente = false;      // brought to the front every second
};

// The layout of kind `tipo` for a call with the (cleaned) `titulo`, `detalhes` and `textoPadrao`.
TMensagemLayout LayoutMensagem(eMSG tipo, const std::string& titulo, const std::string& detalhes,
                               const std::string& textoPadrao);

// What the edit boxes hold when a button is pressed.
struct TTextosMensagem {
  std::string edEdit;
  std::string edUsuario;
  std::string edData;
};

// What a button press did to the dialog.
struct TEfeitoBotao {
  bool Fecha = false;   // the dialog closes
  std::string Dica;     // a red hint in place of the body text (a rejected entry); "" none
};

// Applies a press of `botao` on a dialog of kind `tipo` to `r`, as the dialog's button handlers do
// (dates and amounts with the pt-BR formats). Never throws.
TEfeitoBotao RespondeBotao(eMSG tipo, TBotaoMensagem botao, const TTextosMensagem& textos, TMsgRespostas& r);

// The text as the dialog shows and logs it: blanks and control characters trimmed at both ends,
// runs of spaces made one, a lower-case first letter a-z made upper case.
std::string AjustaTexto(const std::string& texto);

// Blocks the keyboard and mouse input of this program's windows (never of the whole machine) and
// releases it again. The screen installs the blocker; without one only the state is kept.
void BloqueiaTecladoMouse();
void LiberaTecladoMouse();
bool TecladoMouseBloqueado() noexcept;
// The screen's blocker: called with true to block and false to release. nullptr removes it.
void DefineBloqueioEntrada(std::function<void(bool)> bloqueio);

// One dialog shown for MostraMensagem.
struct TPedidoMensagem {
  eMSG Tipo = eMSG::MSG_INF;
  std::string Mensagem;
  std::string Titulo;
  std::string Detalhes;
  TMensagemLayout Layout;
  bool FocoSim = false;
};

// Who answers the dialog: the screen, or a message seam (tests, a program without a screen).
class IRespondeMensagem {
public:
  virtual ~IRespondeMensagem() = default;
  // Shows a modal dialog and returns once it closed. Every press of a button goes to `botao`, which
  // says whether the dialog closes or shows a hint and stays. May throw (the caller lets it pass).
  virtual void Modal(const TPedidoMensagem& pedido,
                     const std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)>& botao) = 0;
  // Shows a wait notice and returns at once; it stays until FechaEspera.
  virtual void Espera(const TPedidoMensagem& pedido) = 0;
  // Removes every open message or wait dialog. Never throws.
  virtual void FechaEspera() noexcept = 0;
};

// Answers through a message seam: notices become ShowMessage (the press of Fechar), questions
// Confirm (yes presses the Sim button, no the Não one), prompts ReadValue (a value presses the OK
// button with its text, a closed prompt Fechar), the user/password prompt two prompts, wait notices
// ShowWait. A question that only Sim answers is asked again until it is answered yes.
class TRespondeMensagemSeam : public IRespondeMensagem {
public:
  explicit TRespondeMensagemSeam(ui::IMessageSeam& seam) : m_seam(seam) {}
  void Modal(const TPedidoMensagem& pedido,
             const std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)>& botao) override;
  void Espera(const TPedidoMensagem& pedido) override;
  void FechaEspera() noexcept override;

private:
  ui::IMessageSeam& m_seam;
};

// The program's message routine over one answerer. It is also the IMensagem of the plain classes.
class TMensagem : public IMensagem {
public:
  // `respondente` must outlive the object.
  explicit TMensagem(IRespondeMensagem& respondente);

  // Shows the message: closes any open dialog and releases input first, cleans the texts, appends
  // the log line (the caller's title, "" when none), lays out the kind, and shows it: wait kinds
  // return at once with input blocked; the others return after the answer. Returns the answers
  // (also copied to the globals). `Espera` and `Codigo` have no effect. Throws what the answerer
  // throws, after the dialog is gone.
  TMsgRespostas Mostra(eMSG Tipo, const std::string& Mensagem, const std::string& Titulo = {},
                       const std::string& Detalhes = {}, const std::string& TextoPadrao = {}, int Espera = 0,
                       const std::string& Codigo = "999", bool FocoSim = false);
  // Releases input and removes every open dialog. Never throws.
  void FechaMensagem() noexcept;
  // The answers of the last call.
  const TMsgRespostas& Respostas() const noexcept { return m_r; }

  // IMensagem: Mostra with no prompt text; returns MsgResultado. Never throws (an answerer that
  // fails leaves MsgSemResposta and a log line).
  int MostraMensagem(eMSG tipo, const std::string& mensagem, const std::string& titulo = {},
                     const std::string& detalhes = {}) override;
  void GravaLog(const std::string& titulo, const std::string& mensagem, const std::string& detalhes = {}) override;

private:
  IRespondeMensagem& m_respondente;
  TMsgRespostas m_r;
};
