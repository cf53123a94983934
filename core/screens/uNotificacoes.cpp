#include "core/screens/uNotificacoes.h"

#include "core/startup/uConnection.h"

#include "platform/rtl/SysUtils.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextEdit>
#include <QTextList>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The point sizes of the HTML font sizes 1, 2, 3, 5, 6 and 7 of the size combo's items.
constexpr int kTamanhos[] = {8, 10, 12, 18, 24, 36};

} // namespace

// --- Notification -------------------------------------------------------------------------------

TfrmGambi::TfrmGambi(TdmConnection& dm, const TContextoTela& ctx, QWidget* owner)
    : ui::TForm(owner, "frmGambi"), m_dm(dm), m_ctx(ctx)
{
  SetCaption("Notificações");
  SetEscCloses(true);
  auto* root = new QVBoxLayout(this);
  WebBrowser1 = new QTextBrowser(this);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setOpenExternalLinks(false);
  WebBrowser1->setOpenLinks(false);
  root->addWidget(WebBrowser1, 1);
  auto* pnBaixo = new QWidget(this);
  pnBaixo->setObjectName("pnBaixo");
  auto* bl = new QHBoxLayout(pnBaixo);
  cbConfirma = new QCheckBox("Marcar mensagem como lida", pnBaixo);
  cbConfirma->setObjectName("cbConfirma");
  bl->addWidget(cbConfirma);
  bl->addStretch(1);
  auto* btnFechar = new QPushButton("Esc - Fechar", pnBaixo);
  btnFechar->setObjectName("btnFechar");
  bl->addWidget(btnFechar);
  root->addWidget(pnBaixo);
  connect(btnFechar, &QPushButton::clicked, this, Guarda([this] { Close(); }));
  resize(640, 480);
}

void TfrmGambi::EscreveTexto(QTextBrowser& browser, const std::string& texto)
{
  browser.setHtml(Q(texto));
}

void TfrmGambi::WB_ScrollToBottom(QTextBrowser& browser)
{
  browser.verticalScrollBar()->setValue(browser.verticalScrollBar()->maximum());
}

void TfrmGambi::FormShow()
{
  ConfiguraTela(*this, true, false, true, false, m_ctx);
  EscreveTexto(*WebBrowser1, MeuTexto);
  cbConfirma->setEnabled(!SempreLer);
  (SempreLer ? static_cast<QWidget*>(WebBrowser1) : cbConfirma)->setFocus();
}

void TfrmGambi::FormClose()
{
  try {
    MarcaNotificacaoLida(m_dm, ID, cbConfirma->isChecked(), SempreLer);
  } catch (const std::exception& e) {
    ReportaErro(e);
  }
  try {
    GravaLayoutGrid(*this, m_ctx);
  } catch (const std::exception& e) {
    m_dm.Mensagem().GravaLog("GravaLayoutGrid", "Falha ao gravar o layout", e.what());
  }
}

void MostraNotificacao(TdmConnection& dm, const TContextoTela& ctx, const TNotificacao& notificacao)
{
  TfrmGambi form(dm, ctx);
  form.MeuTexto = notificacao.MSG;
  form.ID = notificacao.ID;
  form.SempreLer = notificacao.SempreLer;
  form.ShowModal();
}

// --- Ticket -------------------------------------------------------------------------------------

TfrmTicket::TfrmTicket(TMensagem& msg, IEnviaTicketSuporte& envio, const TContextoTela& ctx, QWidget* owner)
    : ui::TForm(owner, "frmTicket"), m_msg(msg), m_logic(msg, envio), m_ctx(ctx)
{
  SetCaption("Criação de Ticket");
  SetEscCloses(true);
  auto* root = new QVBoxLayout(this);

  auto* linhaTitulo = new QHBoxLayout;
  auto* lbTitulo = new QLabel("Título: ", this);
  edTitulo = new QLineEdit(this);
  edTitulo->setObjectName("edTitulo");
  edTitulo->setMaxLength(200);
  lbTitulo->setBuddy(edTitulo);
  linhaTitulo->addWidget(lbTitulo);
  linhaTitulo->addWidget(edTitulo, 1);
  root->addLayout(linhaTitulo);

  WebBrowser1 = new QTextEdit(this);
  WebBrowser1->setObjectName("WebBrowser1");
  WebBrowser1->setAcceptRichText(true);
  WebBrowser1->setTabChangesFocus(true);

  auto* barra = new QHBoxLayout;
  barra->setSpacing(2);
  auto botao = [&](const char* nome, const QString& texto, const QString& dica, auto acao) {
    auto* b = new QToolButton(this);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    connect(b, &QToolButton::clicked, this, Guarda(acao));
    return b;
  };
  auto* bNegrito = botao("btnNegrito", "B", "Negrito (Ctrl+B)", [this] {
    WebBrowser1->setFontWeight(WebBrowser1->fontWeight() > QFont::Normal ? QFont::Normal : QFont::Bold);
  });
  QFont f = bNegrito->font();
  f.setBold(true);
  bNegrito->setFont(f);
  botao("btnItalico", "I", "Itálico (Ctrl+I)", [this] { WebBrowser1->setFontItalic(!WebBrowser1->fontItalic()); });
  botao("btnSublinhado", "U", "Sublinhado (Ctrl+U)",
        [this] { WebBrowser1->setFontUnderline(!WebBrowser1->fontUnderline()); });
  botao("btnCor", "Cor", "Cor do texto", [this] {
    const QColor c = QColorDialog::getColor(WebBrowser1->textColor(), this, "Cor do texto");
    if (c.isValid()) WebBrowser1->setTextColor(c);
  });
  botao("btnNumeracao", "1.", "Lista numerada", [this] { Lista(QTextListFormat::ListDecimal); });
  botao("btnMarcadores", "•", "Marcadores", [this] { Lista(QTextListFormat::ListDisc); });
  botao("btnDiminuiRecuo", "⇤", "Diminuir recuo", [this] { Recuo(-1); });
  botao("btnAumentaRecuo", "⇥", "Aumentar recuo", [this] { Recuo(1); });
  botao("btnEsquerda", "Esq", "Alinhar à esquerda", [this] { Alinha(Qt::AlignLeft); });
  botao("btnCentro", "Centro", "Centralizar", [this] { Alinha(Qt::AlignHCenter); });
  botao("btnDireita", "Dir", "Alinhar à direita", [this] { Alinha(Qt::AlignRight); });
  botao("btnImagem", "Imagem", "Inserir imagem", [this] { InsereImagem(); });
  botao("btnHR", "HR", "Linha horizontal", [this] { WebBrowser1->textCursor().insertHtml("<hr />"); });
  botao("btnRecortar", "Recortar", "Recortar (Ctrl+X)", [this] { WebBrowser1->cut(); });
  botao("btnCopiar", "Copiar", "Copiar (Ctrl+C)", [this] { WebBrowser1->copy(); });
  botao("btnColar", "Colar", "Colar (Ctrl+V)", [this] { WebBrowser1->paste(); });
  botao("btnHiperlink", "Hiperlink", "Inserir hiperlink", [this] { InsereLink(); });
  botao("btnDesfazer", "Desfazer", "Desfazer (Ctrl+Z)", [this] { WebBrowser1->undo(); });
  barra->addStretch(1);
  root->addLayout(barra);

  auto* fontes = new QHBoxLayout;
  fontes->addWidget(new QLabel("Fonte:", this));
  combofont = new QFontComboBox(this);
  combofont->setObjectName("combofont");
  combofont->setFocusPolicy(Qt::ClickFocus);
  if (combofont->count() > 28) combofont->setCurrentIndex(28);
  fontes->addWidget(combofont);
  fontes->addWidget(new QLabel("Tamanho:", this));
  ComboSize = new QComboBox(this);
  ComboSize->setObjectName("ComboSize");
  ComboSize->setFocusPolicy(Qt::ClickFocus);
  ComboSize->addItems({"Normal", "10", "12", "18", "24", "36"});
  fontes->addWidget(ComboSize);
  fontes->addStretch(1);
  root->addLayout(fontes);
  root->addWidget(WebBrowser1, 1);

  btnEnviarTicket = new QPushButton("Abrir Ticket", this);
  btnEnviarTicket->setObjectName("btnEnviarTicket");
  auto* baixo = new QHBoxLayout;
  baixo->addStretch(1);
  baixo->addWidget(btnEnviarTicket);
  root->addLayout(baixo);

  connect(combofont, &QFontComboBox::currentFontChanged, this,
          Guarda([this](const QFont& fonte) { WebBrowser1->setFontFamily(fonte.family()); }));
  connect(ComboSize, QOverload<int>::of(&QComboBox::activated), this, Guarda([this](int i) {
            if (i >= 0 && i < 6) WebBrowser1->setFontPointSize(kTamanhos[i]);
          }));
  connect(btnEnviarTicket, &QPushButton::clicked, this, Guarda([this] { btnEnviarTicketClick(); }));
  OnKey(Qt::Key_B, [this] { Find<QToolButton>("btnNegrito")->click(); }, Qt::ControlModifier);
  OnKey(Qt::Key_I, [this] { Find<QToolButton>("btnItalico")->click(); }, Qt::ControlModifier);
  OnKey(Qt::Key_U, [this] { Find<QToolButton>("btnSublinhado")->click(); }, Qt::ControlModifier);
  // Leaving the title goes on to the text.
  setTabOrder(edTitulo, WebBrowser1);
  setTabOrder(WebBrowser1, btnEnviarTicket);
  connect(edTitulo, &QLineEdit::returnPressed, this, Guarda([this] { WebBrowser1->setFocus(); }));
  resize(800, 560);
}

void TfrmTicket::FormShow()
{
  ConfiguraTela(*this, true, false, true, false, m_ctx);
  const QString titulo = Q(TfrmTicketLogic::Titulo(ParamCaptionTela));
  SetCaption(titulo);
  edTitulo->setText(titulo);
  edTitulo->setFocus();
  // The user goes on writing after the screen's name (once the window has the focus, which places
  // the cursor again).
  QTimer::singleShot(0, edTitulo, [e = edTitulo] { e->end(false); });
}

void TfrmTicket::FormClose()
{
  try {
    GravaLayoutGrid(*this, m_ctx);
  } catch (const std::exception& e) {
    m_msg.GravaLog("GravaLayoutGrid", "Falha ao gravar o layout", e.what());
  }
}

void TfrmTicket::Alinha(Qt::Alignment a)
{
  WebBrowser1->setAlignment(a);
}

void TfrmTicket::Lista(int estilo)
{
  QTextCursor c = WebBrowser1->textCursor();
  if (QTextList* l = c.currentList(); l && l->format().style() == estilo) {
    l->remove(c.block());
    return;
  }
  c.createList(static_cast<QTextListFormat::Style>(estilo));
}

void TfrmTicket::Recuo(int passo)
{
  QTextCursor c = WebBrowser1->textCursor();
  QTextBlockFormat f = c.blockFormat();
  f.setIndent(std::max(0, f.indent() + passo));
  c.setBlockFormat(f);
}

void TfrmTicket::InsereImagem()
{
  const QString arquivo =
      QFileDialog::getOpenFileName(this, "Inserir imagem", {}, "Imagens (*.png *.jpg *.jpeg *.gif *.bmp)");
  if (arquivo.isEmpty()) return;
  QTextImageFormat img;
  img.setName(QUrl::fromLocalFile(arquivo).toString());
  WebBrowser1->textCursor().insertImage(img);
}

void TfrmTicket::InsereLink()
{
  const TMsgRespostas r = m_msg.Mostra(eMSG::MSG_INPUT_TEXT, "Digite o endereço do hiperlink:", "Hiperlink");
  const std::string url = Trim(r.MsgTexto);
  if (r.MsgResultado == MsgFechar || url.empty()) return;
  QTextCursor c = WebBrowser1->textCursor();
  const QString texto = c.hasSelection() ? c.selectedText().toHtmlEscaped() : Q(url).toHtmlEscaped();
  c.insertHtml("<a href=\"" + Q(url).toHtmlEscaped() + "\">" + texto + "</a>");
}

void TfrmTicket::btnEnviarTicketClick()
{
  bool enviado = false;
  const TCampoTicket foco =
      m_logic.AbrirTicket(edTitulo->text().toStdString(), WebBrowser1->toPlainText().toStdString(),
                          WebBrowser1->toHtml().toStdString(), ParamCaptionTela, enviado);
  if (foco == TCampoTicket::Texto) WebBrowser1->setFocus();
  if (foco == TCampoTicket::Titulo) edTitulo->setFocus();
  if (enviado) Close();
}

// --- Test form ----------------------------------------------------------------------------------

TfrmTeste::TfrmTeste(QWidget* owner) : ui::TForm(owner, "frmTeste")
{
  SetCaption("Teste");
  SetEscCloses(true);
  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  auto* topo = new QWidget(this);
  topo->setObjectName("pnTopo");
  topo->setFixedHeight(50);
  topo->setAutoFillBackground(true);
  topo->setStyleSheet("QWidget#pnTopo { background: navy; }");
  auto* btnMenu = new QPushButton("Menu Principal", topo);
  btnMenu->setObjectName("btnMenuPrincipal");
  btnMenu->setGeometry(10, 10, 120, 30);
  root->addWidget(topo);

  m_menu = new QWidget(this);
  m_menu->setObjectName("pnMenu");
  m_menu->setFixedWidth(150);
  m_menu->setStyleSheet("QWidget#pnMenu { background: #A6CAF0; }");
  auto* ml = new QVBoxLayout(m_menu);
  ml->setContentsMargins(0, 0, 0, 0);
  ml->setSpacing(0);
  for (int i = 1; i <= 5; ++i) {
    auto* item = new QPushButton(QString("Item %1").arg(i), m_menu);
    item->setObjectName(QString("btnItem%1").arg(i));
    item->setFixedHeight(40);
    item->setFlat(true);
    ml->addWidget(item);
  }
  m_menu->setVisible(false);
  m_menu->setFixedHeight(0);
  root->addWidget(m_menu);
  root->addStretch(1);
  connect(btnMenu, &QPushButton::clicked, this, Guarda([this] {
            const bool abre = !m_menu->isVisible();
            m_menu->setFixedHeight(abre ? 200 : 0);
            m_menu->setVisible(abre);
          }));
  resize(400, 320);
}
