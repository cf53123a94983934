#pragma once
// The notification form ("Notificações"), the support ticket editor ("Criação de Ticket") and the
// test form with its drop-down menu built at run time.

#include "core/screens/uFormSetup.h"
#include "core/screens/uMasterAbertura.h"
#include "core/screens/uNotificacoesLogic.h"

#include "platform/ui/Form.h"

#include <string>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QTextBrowser;
class QTextEdit;
class QWidget;

class TfrmGambi : public ui::TForm {
public:
  // A notification on the working connection of `dm`; `ctx` is the logged user's set-up.
  TfrmGambi(TdmConnection& dm, const TContextoTela& ctx, QWidget* owner = nullptr);

  // Loads an HTML text into a viewer (the system's rich-text subset).
  static void EscreveTexto(QTextBrowser& browser, const std::string& texto);
  // Scrolls the viewer to the end of the document.
  static void WB_ScrollToBottom(QTextBrowser& browser);

  std::string MeuTexto;
  int ID = 0;
  bool SempreLer = false;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  TdmConnection& m_dm;
  TContextoTela m_ctx;
  QTextBrowser* WebBrowser1 = nullptr;
  QCheckBox* cbConfirma = nullptr;
};

// Shows each notification of `notificacao` in its own TfrmGambi, modally: the main window's hook.
void MostraNotificacao(TdmConnection& dm, const TContextoTela& ctx, const TNotificacao& notificacao);

class TfrmTicket : public ui::TForm {
public:
  // A ticket sent through `envio`, asking through `msg`.
  TfrmTicket(TMensagem& msg, IEnviaTicketSuporte& envio, const TContextoTela& ctx, QWidget* owner = nullptr);

  // The name of the screen the ticket is about.
  std::string ParamCaptionTela;

protected:
  void FormShow() override;
  void FormClose() override;

private:
  void btnEnviarTicketClick();
  void Alinha(Qt::Alignment a);
  void Lista(int estilo);
  void Recuo(int passo);
  void InsereImagem();
  void InsereLink();

  TMensagem& m_msg;
  TfrmTicketLogic m_logic;
  TContextoTela m_ctx;
  QLineEdit* edTitulo = nullptr;
  QTextEdit* WebBrowser1 = nullptr;
  QFontComboBox* combofont = nullptr;
  QComboBox* ComboSize = nullptr;
  QPushButton* btnEnviarTicket = nullptr;
};

class TfrmTeste : public ui::TForm {
public:
  explicit TfrmTeste(QWidget* owner = nullptr);

private:
  QWidget* m_menu = nullptr;
};
