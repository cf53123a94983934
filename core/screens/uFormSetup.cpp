#include "core/screens/uFormSetup.h"

#include "core/screens/uMensagemLogic.h"
#include "core/routines/uValidacoes.h"

#include "platform/rtl/Paths.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/GridLayout.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

#include <filesystem>

bool LayoutExcluido = false;

namespace {

QToolButton* BotaoTitulo(QWidget* parent, const char* name, const QString& text, const QString& hint)
{
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setFixedSize(25, 25);
  b->setAutoRaise(true);
  return b;
}

void ConstroiTitulo(ui::TForm& form, bool botaoFechar, bool botaoExcluir, const TContextoTela& ctx)
{
  auto* pn = new ui::TPanel(&form, "pnTicket");
  pn->setFixedHeight(25);
  pn->setFocusPolicy(Qt::TabFocus);
  pn->setStyleSheet("QFrame#pnTicket { background: #E8E8E8; }");
  auto* hl = new QHBoxLayout(pn);
  hl->setContentsMargins(0, 0, 0, 0);
  hl->setSpacing(0);
  if (botaoExcluir) {
    auto* b = BotaoTitulo(pn, "imDeleteConfig", "⌫",
                          "Deletar Configurações deste formulario de acordo com o USUÁRio Logado no Sistema.");
    QObject::connect(b, &QToolButton::clicked, &form, [&form, ctx] { ExcluiLayoutGrid(form, ctx); });
    hl->addWidget(b);
  }
  auto* caption = new QLabel(QString::fromStdString(CaptionTitulo(ctx)), pn);
  caption->setObjectName("lbTicket");
  caption->setAlignment(Qt::AlignCenter);
  hl->addWidget(caption, 1);
  auto* min = BotaoTitulo(pn, "imMinimize", "–", "Minimizar");
  QObject::connect(min, &QToolButton::clicked, &form, [&form] { form.SetWindowState(ui::TWindowState::wsMinimized); });
  auto* max = BotaoTitulo(pn, "imRestaurar", "□", "Maximizar/Restaurar");
  QObject::connect(max, &QToolButton::clicked, &form, [&form] {
    form.SetWindowState(form.WindowState() == ui::TWindowState::wsMaximized ? ui::TWindowState::wsNormal
                                                                            : ui::TWindowState::wsMaximized);
  });
  hl->addWidget(min);
  hl->addWidget(max);
  if (botaoFechar) {
    auto* b = BotaoTitulo(pn, "imCloseMenu", "✕", "Fechar");
    QObject::connect(b, &QToolButton::clicked, &form, [&form] { form.Close(); });
    hl->addWidget(b);
  }
  // The panel sits above what the form already holds.
  if (auto* box = qobject_cast<QBoxLayout*>(form.layout())) box->insertWidget(0, pn);
  else {
    pn->setGeometry(0, 0, form.width(), 25);
    pn->raise();
  }
}

} // namespace

std::string CaptionTitulo(const TContextoTela& ctx)
{
  std::string nome;
  int n = 0;
  for (char32_t cp : Utf8ToCodePoints(ctx.RazaoSocial)) {
    if (++n > 40) break;
    nome += CodePointToUtf8(cp);
  }
  return "ID: " + std::to_string(ctx.Empresa) + " CNPJ: " + FormataCPFCNPJ(ctx.CNPJ) + " - " + nome;
}

namespace {

std::string NomeLayout(const ui::TForm& form, const TContextoTela& ctx)
{
  return ctx.NomeLayout.empty() ? form.Name().toStdString() : ctx.NomeLayout;
}

} // namespace

std::string ArquivoLayoutGrid(const TContextoTela& ctx, const std::string& form, const std::string& grid)
{
  return ui::GridLayoutFileName(std::to_string(ctx.User), form, grid);
}

bool ConfiguraTela(ui::TForm& form, bool Redimensionavel, bool, bool BotaoFechar, bool BotaoExcluirConfig,
                   const TContextoTela& ctx)
{
  try {
    LiberaTecladoMouse();
    LayoutExcluido = false;
    if (Redimensionavel) form.SetResizable(true);
    form.ApplyUserWindowState(ctx.TelasMaximizadas);
    if (!form.Find<QWidget>("pnTicket")) ConstroiTitulo(form, BotaoFechar, BotaoExcluirConfig, ctx);
    for (QLineEdit* e : form.findChildren<QLineEdit*>())
      if (auto* te = qobject_cast<ui::TEdit*>(e)) te->SetUpperCase(true);
    for (ui::TDBGrid* g : form.findChildren<ui::TDBGrid*>()) {
      if (ctx.TamanhoGrid > 0) {
        QFont f = g->font();
        f.setPointSize(ctx.TamanhoGrid);
        g->setFont(f);
      }
      if (ctx.GridBranca) g->setStyleSheet("QTableView { background: white; }");
      if (g->objectName().isEmpty()) continue;
      const std::string arquivo = ArquivoLayoutGrid(ctx, NomeLayout(form, ctx), g->objectName().toStdString());
      ForceDirectories(ExtractFilePath(arquivo));
      if (FileExists(arquivo)) g->LoadLayout(arquivo);
    }
    return true;
  } catch (...) {
    return false;
  }
}

void GravaLayoutGrid(ui::TForm& form, const TContextoTela& ctx)
{
  if (LayoutExcluido) return;
  for (ui::TDBGrid* g : form.findChildren<ui::TDBGrid*>()) {
    if (g->objectName().isEmpty()) continue;
    g->SaveLayout(ArquivoLayoutGrid(ctx, NomeLayout(form, ctx), g->objectName().toStdString()));
  }
}

void ExcluiLayoutGrid(ui::TForm& form, const TContextoTela& ctx)
{
  for (ui::TDBGrid* g : form.findChildren<ui::TDBGrid*>()) {
    if (g->objectName().isEmpty()) continue;
    std::error_code ec;
    std::filesystem::remove(ArquivoLayoutGrid(ctx, NomeLayout(form, ctx), g->objectName().toStdString()), ec);
  }
  LayoutExcluido = true;
  form.Close();
}

void TocaSom() noexcept
{
  try {
    QApplication::beep();
  } catch (...) {
  }
}
