#include "platform/ui/Controls.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ui {

// -------------------------------------------------------------------------------------- TAlignLayout

TAlignLayout::TAlignLayout(QWidget* parent) : QLayout(parent) { setContentsMargins(0, 0, 0, 0); setSpacing(0); }

TAlignLayout::~TAlignLayout()
{
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void TAlignLayout::SetAlign(QWidget* child, TAlign align, int extent)
{
    for (TEntry& e : m_entries) {
        if (e.Item->widget() == child) {
            e.Align = align;
            e.Extent = extent;
            invalidate();
            return;
        }
    }
    addChildWidget(child);
    m_entries.push_back({new QWidgetItem(child), align, extent});
    invalidate();
}

void TAlignLayout::addItem(QLayoutItem* item) { m_entries.push_back({item, TAlign::alNone, -1}); }
QLayoutItem* TAlignLayout::itemAt(int index) const
{
    return index >= 0 && index < static_cast<int>(m_entries.size()) ? m_entries[static_cast<size_t>(index)].Item : nullptr;
}

QLayoutItem* TAlignLayout::takeAt(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return nullptr;
    QLayoutItem* item = m_entries[static_cast<size_t>(index)].Item;
    m_entries.erase(m_entries.begin() + index);
    return item;
}

int TAlignLayout::count() const { return static_cast<int>(m_entries.size()); }

QSize TAlignLayout::sizeHint() const
{
    int w = 0, h = 0;
    for (const TEntry& e : m_entries) {
        const QSize s = e.Item->sizeHint();
        if (e.Align == TAlign::alTop || e.Align == TAlign::alBottom) h += e.Extent >= 0 ? e.Extent : s.height();
        else if (e.Align == TAlign::alLeft || e.Align == TAlign::alRight) w += e.Extent >= 0 ? e.Extent : s.width();
        else if (e.Align == TAlign::alClient) {
            w = std::max(w, s.width());
            h += s.height();
        }
    }
    return {std::max(w, 100), std::max(h, 50)};
}

QSize TAlignLayout::minimumSize() const { return {0, 0}; }

void TAlignLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    QRect free = contentsRect();
    std::vector<const TEntry*> clients;
    for (const TEntry& e : m_entries) {
        const QSize s = e.Item->sizeHint();
        switch (e.Align) {
        case TAlign::alTop: {
            const int h = std::min(e.Extent >= 0 ? e.Extent : s.height(), free.height());
            e.Item->setGeometry(QRect(free.left(), free.top(), free.width(), h));
            free.setTop(free.top() + h);
            break;
        }
        case TAlign::alBottom: {
            const int h = std::min(e.Extent >= 0 ? e.Extent : s.height(), free.height());
            e.Item->setGeometry(QRect(free.left(), free.bottom() - h + 1, free.width(), h));
            free.setBottom(free.bottom() - h);
            break;
        }
        case TAlign::alLeft: {
            const int w = std::min(e.Extent >= 0 ? e.Extent : s.width(), free.width());
            e.Item->setGeometry(QRect(free.left(), free.top(), w, free.height()));
            free.setLeft(free.left() + w);
            break;
        }
        case TAlign::alRight: {
            const int w = std::min(e.Extent >= 0 ? e.Extent : s.width(), free.width());
            e.Item->setGeometry(QRect(free.right() - w + 1, free.top(), w, free.height()));
            free.setRight(free.right() - w);
            break;
        }
        case TAlign::alClient: clients.push_back(&e); break;
        case TAlign::alNone: break;
        }
    }
    for (const TEntry* e : clients) e->Item->setGeometry(free);
}

void SetAlign(QWidget* child, TAlign align, int extent)
{
    QWidget* parent = child->parentWidget();
    if (!parent) return;
    auto* layout = dynamic_cast<TAlignLayout*>(parent->layout());
    if (!layout) {
        delete parent->layout();
        layout = new TAlignLayout(parent);
    }
    layout->SetAlign(child, align, extent);
}

// ----------------------------------------------------------------------------------------- containers

TPanel::TPanel(QWidget* parent, const QString& name) : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
}

void TPanel::SetCaption(const QString& caption)
{
    if (!m_caption) {
        m_caption = new QLabel(this);
        m_caption->setAlignment(Qt::AlignCenter);
        m_caption->setObjectName(objectName() + QStringLiteral("Caption"));
        SetAlign(m_caption, TAlign::alClient);
        m_caption->lower();
    }
    m_caption->setText(caption);
}

QString TPanel::Caption() const { return m_caption ? m_caption->text() : QString(); }

TTabSheet::TTabSheet(QWidget* parent, const QString& name) : QWidget(parent) { setObjectName(name); }

TPageControl::TPageControl(QWidget* parent, const QString& name) : QTabWidget(parent) { setObjectName(name); }

TTabSheet* TPageControl::AddPage(const QString& name, const QString& caption)
{
    auto* page = new TTabSheet(this, name);
    addTab(page, caption);
    return page;
}

TTabSheet* TPageControl::ActivePage() const { return qobject_cast<TTabSheet*>(currentWidget()); }

TTabSheet* TPageControl::Page(const QString& name) const
{
    for (int i = 0; i < count(); ++i)
        if (widget(i)->objectName() == name) return qobject_cast<TTabSheet*>(widget(i));
    return nullptr;
}

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    new QVBoxLayout(this);
    connect(m_group, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

void TRadioGroup::SetItems(const QStringList& items)
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items[i], this);
        b->setObjectName(objectName() + QString::number(i));
        layout()->addWidget(b);
        m_group->addButton(b, i);
    }
}

QStringList TRadioGroup::Items() const
{
    QStringList out;
    for (QAbstractButton* b : m_group->buttons()) out << b->text();
    return out;
}

int TRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TRadioGroup::SetItemIndex(int index)
{
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
}

TGroupBox::TGroupBox(QWidget* parent, const QString& name) : QGroupBox(parent) { setObjectName(name); }

TLabel::TLabel(QWidget* parent, const QString& name, const QString& caption) : QLabel(caption, parent) { setObjectName(name); }

TEdit::TEdit(QWidget* parent, const QString& name) : QLineEdit(parent) { setObjectName(name); }

void TEdit::SetUpperCase(bool on)
{
    disconnect(this, &QLineEdit::textEdited, this, nullptr);
    if (!on) return;
    connect(this, &QLineEdit::textEdited, this, [this](const QString& t) {
        const QString u = t.toUpper();
        if (u == t) return;
        const int pos = cursorPosition();
        setText(u);
        setCursorPosition(pos);
    });
}

TBitBtn::TBitBtn(QWidget* parent, const QString& name, const QString& caption) : QPushButton(caption, parent)
{
    setObjectName(name);
    setAutoDefault(false);
}

TScrollBox::TScrollBox(QWidget* parent, const QString& name) : QScrollArea(parent)
{
    setObjectName(name);
    setWidgetResizable(true);
}

} // namespace ui
