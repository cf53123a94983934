#include "platform/ui/DBControls.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/SysUtils.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

bool IsWholeNumber(db::TFieldType t)
{
    return t == db::TFieldType::ftSmallint || t == db::TFieldType::ftInteger || t == db::TFieldType::ftLargeint;
}

// Digits and, where the column allows it, a sign, the thousands dots and one decimal separator.
QValidator* NumberValidator(QObject* parent, db::TFieldType t, int digits)
{
    const QString pattern = IsWholeNumber(t) ? QStringLiteral("-?[0-9]{0,%1}").arg(digits)
                                             : QStringLiteral("-?[0-9.]{0,%1}([,.][0-9]{0,4})?").arg(digits + 6);
    return new QRegularExpressionValidator(QRegularExpression(pattern), parent);
}

// Shows `text` in `edit`. A new text is selected while the edit has the focus, so that what is typed
// replaces it as when the focus arrives (a row opened or a value worked out under the caret), and is
// shown from its start otherwise; the same text again leaves the caret where the user has it.
void Mostra(QLineEdit& edit, const QString& text)
{
    if (text != edit.text()) {
        edit.setText(text);
        if (edit.hasFocus()) {
            edit.selectAll();
            return;
        }
    }
    if (!edit.hasFocus()) edit.setCursorPosition(0);
}

int DigitsOf(db::TFieldType t)
{
    switch (t) {
    case db::TFieldType::ftSmallint: return 5;
    case db::TFieldType::ftInteger: return 9;
    default: return 18;
    }
}

} // namespace

EFieldValueError::EFieldValueError(std::string fieldName, std::string text)
    : EConvertError("Valor inválido para o campo " + fieldName + ": '" + text + "'"), m_fieldName(std::move(fieldName)),
      m_text(std::move(text))
{
}

// ------------------------------------------------------------------------------------ TFieldDataLink

void TFieldDataLink::SetFieldName(std::string name) { m_fieldName = std::move(name); }

db::TClientField* TFieldDataLink::Field() const
{
    db::ClientDataSet* ds = DataSet();
    if (!ds || !ds->Active() || m_fieldName.empty()) return nullptr;
    return ds->FindField(m_fieldName);
}

bool TFieldDataLink::CanModify() const
{
    db::ClientDataSet* ds = DataSet();
    if (m_readOnly || !Field() || Field()->ReadOnly()) return false;
    const auto state = ds->State();
    if (state == db::TDataSetState::dsEdit || state == db::TDataSetState::dsInsert) return true;
    return DataSource()->AutoEdit() && !ds->IsEmpty();
}

bool TFieldDataLink::BeginEdit()
{
    if (!CanModify()) return false;
    if (DataSet()->State() == db::TDataSetState::dsBrowse) DataSource()->Edit();
    return true;
}

void TFieldDataLink::Write(const Variant& value)
{
    if (!BeginEdit()) return;
    m_writing = true;
    try {
        Field()->SetValue(value);
    } catch (...) {
        m_writing = false;
        throw;
    }
    m_writing = false;
    m_modified = false;
}

void TFieldDataLink::DataEvent(TDataEvent event, db::TClientField* field)
{
    switch (event) {
    case TDataEvent::deRecordChanged:
        if (m_writing || !field || !db::SameName(field->FieldName(), m_fieldName)) return;
        [[fallthrough]];
    case TDataEvent::deDataSetChanged:
    case TDataEvent::deScrolled:
        m_modified = false;
        if (ShowField) ShowField();
        break;
    case TDataEvent::deStateChanged:
        if (StateChanged) StateChanged();
        break;
    case TDataEvent::deUpdateRecord:
        if (m_modified && WriteField) WriteField();
        break;
    }
}

// ------------------------------------------------------------------------------------------- TDBEdit

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : QLineEdit(parent)
{
    setObjectName(name);
    m_link.ShowField = [this] { ShowField(); };
    m_link.WriteField = [this] { WriteField(); };
    m_link.StateChanged = [this] { setReadOnly(!m_link.CanModify()); };
    connect(this, &QLineEdit::textEdited, this, [this](const QString&) {
        if (!m_link.BeginEdit()) {
            ShowField();
            return;
        }
        if (m_case != TEditCharCase::ecNormal) {
            const int pos = cursorPosition();
            const QString t = m_case == TEditCharCase::ecUpperCase ? text().toUpper() : text().toLower();
            if (t != text()) {
                setText(t);
                setCursorPosition(pos);
            }
        }
        m_link.SetModified(true);
        if (WritesWhileTyping() && TextAccepted()) WriteField();
    });
    connect(this, &QLineEdit::editingFinished, this, [this] {
        // Also on the way out of the form: a refused text stays for the user to mend, and the post
        // reports it.
        if (!m_link.Modified()) return;
        try {
            WriteField();
        } catch (const Exception&) {
        }
    });
    ShowField();
}

void TDBEdit::SetDigitos(int max)
{
    m_digitos = max;
    m_domainOf.clear();
    if (max > 0) {
        setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(max)), this));
        setMaxLength(max);
    } else {
        setValidator(nullptr);
    }
    updateGeometry();
}

void TDBEdit::ApplyDomain(const db::TClientField& field)
{
    if (m_domainOf == field.FieldName()) return;
    m_domainOf = field.FieldName();
    if (!m_mask.Empty() || m_digitos > 0) return;
    const db::TFieldType t = field.DataType();
    if ((t == db::TFieldType::ftString || t == db::TFieldType::ftFixedChar) && field.Size() > 0) {
        if (maxLength() > field.Size()) setMaxLength(field.Size());
    } else if (IsWholeNumber(t) || t == db::TFieldType::ftBCD || t == db::TFieldType::ftFloat) {
        setValidator(NumberValidator(this, t, DigitsOf(t)));
    }
    updateGeometry();
}

int TDBEdit::WidthInChars() const
{
    if (!m_mask.Empty()) return static_cast<int>(m_mask.Length());
    if (m_digitos > 0) return m_digitos;
    if (const db::TClientField* f = m_link.Field(); f && f->DataType() != db::TFieldType::ftString &&
                                                    f->DataType() != db::TFieldType::ftFixedChar)
        return 12;
    return maxLength() < 32767 ? maxLength() : 0;
}

QSize TDBEdit::sizeHint() const
{
    QSize s = QLineEdit::sizeHint();
    const int chars = WidthInChars();
    if (chars <= 0) return s;
    // Capitals and digits are wider than the average character.
    const int w = fontMetrics().horizontalAdvance(QLatin1Char('M')) * std::clamp(chars, 3, 60) * 3 / 4 + 16;
    s.setWidth(w);
    return s;
}

QSize TDBEdit::minimumSizeHint() const
{
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(std::min(sizeHint().width(), 120));
    return s;
}

void TDBEdit::SetReadOnly(bool on)
{
    m_link.SetReadOnly(on);
    setReadOnly(!m_link.CanModify());
}

void TDBEdit::SetEditMask(std::string_view mask)
{
    m_mask = mask.empty() ? TEditMask() : TEditMask(mask);
    setInputMask(Q(m_mask.QtInputMask()));
    ShowField();
}

// With a mask, displayText() keeps the blanks and literals in place, which is the form the mask reads.
std::string TDBEdit::MaskedText() const { return S(m_mask.Empty() ? text() : displayText()); }

bool TDBEdit::TextAccepted() const { return m_mask.Accepts(MaskedText()); }

void TDBEdit::focusOutEvent(QFocusEvent* e)
{
    // A refused text stays on screen for the user to mend; the post reports it.
    if (m_link.Modified()) {
        try {
            WriteField();
        } catch (const Exception&) {
        }
    }
    QLineEdit::focusOutEvent(e);
}

void TDBEdit::ShowField()
{
    db::TClientField* f = m_link.Field();
    if (f) ApplyDomain(*f);
    m_showing = true;
    const std::string value = f && !f->IsNull() ? f->AsString() : std::string();
    Mostra(*this, Q(m_mask.Empty() ? value : m_mask.Format(value)));
    setReadOnly(!m_link.CanModify());
    m_showing = false;
}

void TDBEdit::WriteField()
{
    const std::string t = MaskedText();
    const std::string v = m_mask.Empty() ? t : m_mask.Value(t);
    // A mask left blank is an empty field, which the required check names; one half filled is refused.
    if (!m_mask.Empty() && !v.empty() && !m_mask.Accepts(t)) throw EFieldValueError(m_link.FieldName(), t);
    try {
        m_link.Write(v.empty() ? Variant() : Variant(v));
    } catch (const EFieldValueError&) {
        throw;
    } catch (const Exception&) {
        throw EFieldValueError(m_link.FieldName(), t);
    }
}

// --------------------------------------------------------------------------------------- TDBDateEdit

TDBDateEdit::TDBDateEdit(QWidget* parent, const QString& name) : TDBEdit(parent, name)
{
    SetEditMask(masks::Date);
}

void TDBDateEdit::ShowField()
{
    db::TClientField* f = m_link.Field();
    m_showing = true;
    Mostra(*this, f && !f->IsNull() ? Q(FormatDateTime("dd/mm/yyyy", f->AsDateTime())) : QString());
    setReadOnly(!m_link.CanModify());
    m_showing = false;
}

void TDBDateEdit::WriteField()
{
    const std::string t = MaskedText();
    if (!IsValidMaskedDate(t)) throw EFieldValueError(m_link.FieldName(), t);
    if (m_mask.Value(t).find_first_of("0123456789") == std::string::npos) {
        m_link.Write(Variant());
        return;
    }
    m_link.Write(Variant::Date(StrToDate(m_mask.Format(t))));
}

// ----------------------------------------------------------------------------------- TDBCurrencyEdit

TDBCurrencyEdit::TDBCurrencyEdit(QWidget* parent, const QString& name) : TDBEdit(parent, name)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(NumberValidator(this, db::TFieldType::ftBCD, 15));
}

void TDBCurrencyEdit::focusInEvent(QFocusEvent* e)
{
    // While typing the amount shows without thousands separators.
    db::TClientField* f = m_link.Field();
    if (f && !f->IsNull() && !m_link.Modified()) {
        m_showing = true;
        setText(Q(FormatCurr("0.00##", f->AsCurrency())));
        m_showing = false;
    }
    TDBEdit::focusInEvent(e);
}

void TDBCurrencyEdit::ShowField()
{
    db::TClientField* f = m_link.Field();
    m_showing = true;
    Mostra(*this, f && !f->IsNull() ? Q(FormatCurr(m_format, f->AsCurrency())) : QString());
    setReadOnly(!m_link.CanModify());
    m_showing = false;
}

void TDBCurrencyEdit::WriteField()
{
    const std::string t = Trim(S(text()));
    if (t.empty()) {
        m_link.Write(Variant());
    } else {
        Currency c;
        if (!Currency::TryParse(t, c)) throw EFieldValueError(m_link.FieldName(), t);
        m_link.Write(Variant(c));
    }
    if (!hasFocus()) ShowField();
}

// ------------------------------------------------------------------------------------------- TDBMemo

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : QPlainTextEdit(parent)
{
    setObjectName(name);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Tab goes on to the next box, as in every other box of a form; Enter starts a new line.
    setTabChangesFocus(true);
    m_link.ShowField = [this] { ShowField(); };
    m_link.WriteField = [this] { m_link.Write(Variant(S(toPlainText()))); };
    m_link.StateChanged = [this] { setReadOnly(!m_link.CanModify()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_showing) return;
        if (!m_link.BeginEdit()) {
            ShowField();
            return;
        }
        m_link.SetModified(true);
        m_link.Write(Variant(S(toPlainText())));
    });
    ShowField();
}

void TDBMemo::SetReadOnly(bool on)
{
    m_link.SetReadOnly(on);
    setReadOnly(!m_link.CanModify());
}

void TDBMemo::ShowField()
{
    db::TClientField* f = m_link.Field();
    m_showing = true;
    setPlainText(f && !f->IsNull() ? Q(f->AsString()) : QString());
    setReadOnly(!m_link.CanModify());
    m_showing = false;
}

// --------------------------------------------------------------------------------------- TDBCheckBox

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name) : QCheckBox(parent)
{
    setObjectName(name);
    m_link.ShowField = [this] { ShowField(); };
    ShowField();
}

void TDBCheckBox::SetValues(Variant checked, Variant unchecked)
{
    m_checked = std::move(checked);
    m_unchecked = std::move(unchecked);
    ShowField();
}

void TDBCheckBox::ShowField()
{
    db::TClientField* f = m_link.Field();
    Qt::CheckState s = Qt::PartiallyChecked;
    if (f && f->DataType() == db::TFieldType::ftBoolean) {
        s = f->IsNull() ? Qt::PartiallyChecked : (f->AsBoolean() ? Qt::Checked : Qt::Unchecked);
    } else if (f && !f->IsNull()) {
        if (f->Value() == m_checked) s = Qt::Checked;
        else if (f->Value() == m_unchecked) s = Qt::Unchecked;
    } else if (!f) {
        s = Qt::Unchecked;
    }
    setTristate(s == Qt::PartiallyChecked);
    setCheckState(s);
}

void TDBCheckBox::nextCheckState()
{
    if (!m_link.BeginEdit()) return;
    const bool on = checkState() != Qt::Checked;
    db::TClientField* f = m_link.Field();
    if (f->DataType() == db::TFieldType::ftBoolean) m_link.Write(Variant(on));
    else m_link.Write(on ? m_checked : m_unchecked);
    ShowField();
}

// --------------------------------------------------------------------------------- TDBLookupComboBox

TDBLookupComboBox::TDBLookupComboBox(QWidget* parent, const QString& name) : QComboBox(parent)
{
    setObjectName(name);
    m_link.ShowField = [this] { ShowField(); };
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (m_showing || index < 0 || index >= static_cast<int>(m_keys.size())) return;
        if (!m_link.BeginEdit()) {
            ShowField();
            return;
        }
        m_link.Write(m_keys[static_cast<size_t>(index)]);
    });
}

void TDBLookupComboBox::SetListSource(TDataSource* list, std::string keyField, std::string listField)
{
    m_keyField = std::move(keyField);
    m_listField = std::move(listField);
    m_list.SetDataSource(list);
    ReloadList();
}

void TDBLookupComboBox::ReloadList()
{
    m_showing = true;
    clear();
    m_keys.clear();
    TDataSource* src = m_list.DataSource();
    if (src && src->DataSet().Active()) {
        const int key = src->DataSet().FieldIndex(m_keyField);
        const int shown = src->DataSet().FieldIndex(m_listField);
        if (key < 0) throw db::EDatabaseError("Field '" + m_keyField + "' not found");
        if (shown < 0) throw db::EDatabaseError("Field '" + m_listField + "' not found");
        for (int r = 1; r <= src->RowCount(); ++r) {
            m_keys.push_back(src->ValueAt(r, key));
            addItem(Q(src->ValueAt(r, shown).AsString()));
        }
    }
    m_showing = false;
    ShowField();
}

void TDBLookupComboBox::ShowField()
{
    db::TClientField* f = m_link.Field();
    int index = -1;
    if (f && !f->IsNull())
        for (size_t i = 0; i < m_keys.size(); ++i)
            if (m_keys[i] == f->Value()) index = static_cast<int>(i);
    m_showing = true;
    setCurrentIndex(index);
    m_showing = false;
}

// ------------------------------------------------------------------------------------- TDBRadioGroup

TDBRadioGroup::TDBRadioGroup(QWidget* parent, const QString& name) : QGroupBox(parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    new QVBoxLayout(this);
    m_link.ShowField = [this] { ShowField(); };
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (m_showing) return;
        if (id < 0 || id >= static_cast<int>(m_values.size()) || !m_link.BeginEdit()) {
            ShowField();
            return;
        }
        m_link.Write(m_values[static_cast<size_t>(id)]);
    });
}

void TDBRadioGroup::SetItems(const std::vector<std::string>& items, std::vector<Variant> values)
{
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_values = std::move(values);
    for (size_t i = 0; i < items.size(); ++i) {
        if (m_values.size() <= i) m_values.push_back(Variant(std::to_string(i)));
        auto* b = new QRadioButton(Q(items[i]), this);
        b->setObjectName(objectName() + QString::number(static_cast<int>(i)));
        layout()->addWidget(b);
        m_group->addButton(b, static_cast<int>(i));
    }
    ShowField();
}

int TDBRadioGroup::ItemIndex() const { return m_group->checkedId(); }

void TDBRadioGroup::ShowField()
{
    db::TClientField* f = m_link.Field();
    int index = -1;
    if (f && !f->IsNull())
        for (size_t i = 0; i < m_values.size(); ++i)
            if (m_values[i] == f->Value()) index = static_cast<int>(i);
    m_showing = true;
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
    m_showing = false;
}

} // namespace ui
