#pragma once
// The message and wait dialog on screen: TfrmMensagem, laid out by the rules of uMensagemLogic, and
// the answerer that shows it for TMensagem.

#include "core/screens/uMensagemLogic.h"

#include "platform/ui/Form.h"

#include <QPointer>

#include <functional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QPlainTextEdit;
class QWidget;

// The borderless dialog of one message. Its controls carry the program's names (pnTiraAlerta2,
// lbMsg, edUsuario, edEdit, edData, btSim, btNao, btOk, lbDetalhes, pnMsgExtendida, mmMsgExtendida);
// lbUsuario and lbEdit caption the boxes of the password and security-code prompts.
class TfrmMensagem : public ui::TForm {
public:
  // Builds the dialog for `pedido`; each button press goes to `botao` (none: the buttons only close).
  TfrmMensagem(QWidget* owner, const TPedidoMensagem& pedido,
               std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)> botao = {});

  // Presses `b` as a click does: applies the answer and closes, or shows the hint and stays.
  void Pressiona(TBotaoMensagem b);
  // Opens or closes the details panel.
  void lbDetalhesClick();

  eMSG iMsgTypeNo;
  int iMsgSleep = 0;

protected:
  void FormShow() override;
  void FormKeyDown(QKeyEvent* event, bool& handled) override;

private:
  TTextosMensagem Textos() const;

  TPedidoMensagem m_pedido;
  std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)> m_botao;
  QLabel* lbMsg = nullptr;
  QLineEdit* edUsuario = nullptr;
  QLineEdit* edEdit = nullptr;
  QLineEdit* edData = nullptr;
  QPushButton* btSim = nullptr;
  QPushButton* btNao = nullptr;
  QPushButton* btOk = nullptr;
  QLabel* lbDetalhes = nullptr;
  QWidget* pnMsgExtendida = nullptr;
};

// Shows TfrmMensagem: modal dialogs over the active window, wait notices modeless and on top; while
// a wait notice is up, keyboard and mouse input to this program's windows is swallowed (other
// programs are not touched). Installs that blocker for BloqueiaTecladoMouse while it exists.
class TRespondeMensagemTela : public IRespondeMensagem {
public:
  TRespondeMensagemTela();
  ~TRespondeMensagemTela() override;
  void Modal(const TPedidoMensagem& pedido,
             const std::function<TEfeitoBotao(TBotaoMensagem, const TTextosMensagem&)>& botao) override;
  void Espera(const TPedidoMensagem& pedido) override;
  void FechaEspera() noexcept override;
  // Called with each modal dialog once it is on screen (tests save a picture and press a button).
  std::function<void(TfrmMensagem&)> OnMostrado;

private:
  class TBloqueio;
  std::unique_ptr<TBloqueio> m_bloqueio;
  std::vector<QPointer<TfrmMensagem>> m_abertos;
};
