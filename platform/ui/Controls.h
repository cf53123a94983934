#pragma once

// The containers and plain controls the forms are built of, under the program's component names:
// panels with alignment to their parent's edges, page controls with their tabs, radio groups, group
// boxes, labels, edits, buttons and scroll boxes.

#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <string>
#include <vector>

class QButtonGroup;

namespace ui {

// Where a control sits in its parent: against an edge (taking the given extent across it) or in the
// space the edged controls leave. Controls are placed in the order they were aligned.
enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

// The layout that places children by TAlign. Several alClient children share the same rectangle;
// the one raised last is the one seen (BringToFront).
class TAlignLayout : public QLayout {
public:
    explicit TAlignLayout(QWidget* parent);
    ~TAlignLayout() override;

    // Aligns `child`; `extent` is the height (top, bottom) or width (left, right); -1 takes its size hint.
    void SetAlign(QWidget* child, TAlign align, int extent = -1);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    struct TEntry {
        QLayoutItem* Item;
        TAlign Align;
        int Extent;
    };
    std::vector<TEntry> m_entries;
};

// Aligns `child` inside its parent, giving the parent a TAlignLayout when it has none.
void SetAlign(QWidget* child, TAlign align, int extent = -1);

// A panel: a frame with an optional centred caption that holds aligned children.
class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr, const QString& name = {});
    void SetCaption(const QString& caption);
    QString Caption() const;
    // Shows this panel above its siblings.
    void BringToFront() { raise(); }
    void SendToBack() { lower(); }

private:
    QLabel* m_caption = nullptr;
};

// One page of a page control; its caption is the tab's text.
class TTabSheet : public QWidget {
    Q_OBJECT
public:
    explicit TTabSheet(QWidget* parent = nullptr, const QString& name = {});
};

// Pages shown one at a time under tabs.
class TPageControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TPageControl(QWidget* parent = nullptr, const QString& name = {});
    // Adds a page named `name` with tab `caption`; the control owns it.
    TTabSheet* AddPage(const QString& name, const QString& caption);
    void SetActivePage(TTabSheet* page) { setCurrentWidget(page); }
    TTabSheet* ActivePage() const;
    // The page with component name `name`, or null.
    TTabSheet* Page(const QString& name) const;
};

// A group of radio buttons with one item chosen (ItemIndex, -1 for none).
class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr, const QString& name = {});
    void SetItems(const QStringList& items);
    QStringList Items() const;
    int ItemIndex() const;
    void SetItemIndex(int index);

Q_SIGNALS:
    void Clicked(int index);

private:
    QButtonGroup* m_group;
};

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(QWidget* parent = nullptr, const QString& name = {});
};

class TLabel : public QLabel {
    Q_OBJECT
public:
    explicit TLabel(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
};

// A one-line edit; with upper case on, letters typed become capitals (the forms' edits).
class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr, const QString& name = {});
    void SetUpperCase(bool on);
};

// A push button; "&Gravar" makes Alt+G its accelerator.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr, const QString& name = {}, const QString& caption = {});
};

class TScrollBox : public QScrollArea {
    Q_OBJECT
public:
    explicit TScrollBox(QWidget* parent = nullptr, const QString& name = {});
};

} // namespace ui
