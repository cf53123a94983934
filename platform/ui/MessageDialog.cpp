#include "platform/ui/MessageDialog.h"

#include "platform/ui/EditMask.h"
#include "platform/ui/ScreenLog.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The headline of a notice, as the program's message dialog heads its kinds.
QString Heading(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::mkError: return QStringLiteral("OCORREU UM ERRO");
    case TMessageKind::mkWarning: return QStringLiteral("CUIDADO");
    case TMessageKind::mkInformation: return QStringLiteral("INFORMAÇÃO AO USUÁRIO");
    case TMessageKind::mkCompleted: return QStringLiteral("PROCEDIMENTO CONCLUÍDO");
    }
    return {};
}

void Nota(const std::string& text, const std::string& title, const std::string& details)
{
    TScreenRecord r;
    r.Source = "frmMensagem";
    r.Text = text;
    r.Title = title;
    r.Details = details;
    r.DetailsShown = !details.empty();
    NoteScreen(r);
}

} // namespace

TPromptAnswer ConvertPromptText(TValueKind kind, const std::string& text)
{
    const std::string t = Trim(text);
    switch (kind) {
    case TValueKind::vkText:
    case TValueKind::vkPassword: return Variant(text);
    case TValueKind::vkInteger: {
        int v = 0;
        return Variant(TryStrToInt(t, v) ? v : -1);
    }
    case TValueKind::vkMoney: {
        Currency c;
        if (!Currency::TryParse(t, c)) return std::nullopt;
        return Variant(c);
    }
    case TValueKind::vkDate: {
        if (!IsValidMaskedDate(t) || t.find_first_of("0123456789") == std::string::npos) return std::nullopt;
        TDateTime d;
        if (!TryStrToDate(TEditMask(masks::Date).Format(t), d)) return std::nullopt;
        return Variant::Date(d);
    }
    }
    return std::nullopt;
}

class TDialogMessageSeam::Impl {
public:
    QPointer<QWidget> parent;
    QPointer<QDialog> wait;
    QWidget* Parent() const { return parent ? parent.data() : QApplication::activeWindow(); }
};

TDialogMessageSeam::TDialogMessageSeam(QWidget* parent) : m_impl(std::make_unique<Impl>()) { m_impl->parent = parent; }

TDialogMessageSeam::~TDialogMessageSeam() { CloseWait(); }

void TDialogMessageSeam::ShowMessage(const TMessage& message)
{
    CloseWait();
    QMessageBox box(m_impl->Parent());
    box.setObjectName(QStringLiteral("frmMensagem"));
    box.setWindowTitle(message.Title.empty() ? Heading(message.Kind) : Q(message.Title));
    // The headline inside the box, since a window's title bar is not always drawn.
    box.setTextFormat(Qt::PlainText);
    box.setText(Heading(message.Kind));
    box.setInformativeText(Q(message.Text));
    if (!message.Details.empty()) box.setDetailedText(Q(message.Details));
    box.setIcon(message.Kind == TMessageKind::mkError ? QMessageBox::Critical
                : message.Kind == TMessageKind::mkWarning ? QMessageBox::Warning
                                                          : QMessageBox::Information);
    box.addButton(QStringLiteral("&Fechar"), QMessageBox::RejectRole);
    Nota(message.Text, box.windowTitle().toStdString(), message.Details);
    box.exec();
}

bool TDialogMessageSeam::Confirm(const TQuestion& question)
{
    CloseWait();
    QMessageBox box(m_impl->Parent());
    box.setObjectName(QStringLiteral("frmMensagem"));
    box.setWindowTitle(question.Title.empty() ? QStringLiteral("Confirmação") : Q(question.Title));
    box.setTextFormat(Qt::PlainText);
    box.setText(QStringLiteral("ISTO REQUER SUA ATENÇÃO"));
    box.setInformativeText(Q(question.Text));
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("&Sim"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Não"), QMessageBox::NoRole);
    box.setDefaultButton(question.FocusYes ? yes : no);
    box.setEscapeButton(no);
    Nota(question.Text, box.windowTitle().toStdString(), {});
    box.exec();
    return box.clickedButton() == yes;
}

TPromptAnswer TDialogMessageSeam::ReadValue(const TPrompt& prompt)
{
    CloseWait();
    QDialog dlg(m_impl->Parent());
    dlg.setObjectName(QStringLiteral("frmMensagem"));
    dlg.setWindowTitle(prompt.Title.empty() ? QStringLiteral("Informe") : Q(prompt.Title));
    auto* layout = new QVBoxLayout(&dlg);
    auto* text = new QLabel(Q(prompt.Text), &dlg);
    text->setObjectName(QStringLiteral("lbMsg"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* edit = new QLineEdit(&dlg);
    edit->setObjectName(QStringLiteral("edEdit"));
    if (prompt.Kind == TValueKind::vkPassword) edit->setEchoMode(QLineEdit::Password);
    if (prompt.Kind == TValueKind::vkDate) edit->setInputMask(Q(TEditMask(masks::Date).QtInputMask()));
    edit->setText(Q(prompt.DefaultText));
    layout->addWidget(edit);
    auto* buttons = new QDialogButtonBox(&dlg);
    buttons->addButton(QStringLiteral("&Ok"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&Fechar"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    TPromptAnswer answer;
    Nota(prompt.Text, dlg.windowTitle().toStdString(), {});
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, [&] {
        const std::string t = (prompt.Kind == TValueKind::vkDate ? edit->displayText() : edit->text()).toStdString();
        answer = ConvertPromptText(prompt.Kind, t);
        if (answer) {
            dlg.accept();
        } else {
            text->setStyleSheet(QStringLiteral("color: red"));
            text->setText(prompt.Kind == TValueKind::vkDate ? QStringLiteral("Data inválida!") : QStringLiteral("Valor inválido!"));
        }
    });
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return answer;
}

void TDialogMessageSeam::ShowWait(const std::string& text)
{
    if (!m_impl->wait) {
        auto* dlg = new QDialog(m_impl->Parent(), Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        dlg->setObjectName(QStringLiteral("frmMensagem"));
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->setModal(true);
        auto* layout = new QVBoxLayout(dlg);
        auto* label = new QLabel(dlg);
        label->setObjectName(QStringLiteral("lbMsg"));
        layout->addWidget(label);
        m_impl->wait = dlg;
    }
    m_impl->wait->findChild<QLabel*>(QStringLiteral("lbMsg"))->setText(Q(text));
    m_impl->wait->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TDialogMessageSeam::CloseWait() noexcept
{
    if (m_impl && m_impl->wait) {
        m_impl->wait->close();
        m_impl->wait = nullptr;
    }
}

} // namespace ui
