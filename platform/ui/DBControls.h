#pragma once

// Data-aware controls: each shows one field of the current row of a data source, writes what the
// user types back into that field (putting the dataset into Edit when the data source allows it),
// follows navigation, and refuses typing when read-only or when there is no field to write.

// moc need not read the program's headers (the C++20 library headers they pull in stop it).
#ifndef Q_MOC_RUN
#include "platform/ui/DataSource.h"
#include "platform/ui/EditMask.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exception.h"
#endif

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <string>
#include <vector>

class QButtonGroup;

namespace ui {

// A value typed into a data-aware control that its field cannot take: a text that does not fit the
// mask, a date that is not in the calendar, an amount that is not a number. Carries the field's
// name and the text as typed, which stays in the control for the user to mend.
class EFieldValueError : public EConvertError {
public:
    EFieldValueError(std::string fieldName, std::string text);
    const std::string& FieldName() const noexcept { return m_fieldName; }
    const std::string& Text() const noexcept { return m_text; }

private:
    std::string m_fieldName;
    std::string m_text;
};

// The link of one control to one field. The control gives what to do when the field must be shown
// (ShowField) and when its text must be written (WriteField).
class TFieldDataLink : public TDataLink {
public:
    TFieldDataLink() = default;

    void SetFieldName(std::string name);
    const std::string& FieldName() const noexcept { return m_fieldName; }
    // The field in the current dataset, or null when the source, the dataset or the field is missing.
    db::TClientField* Field() const;
    // True when the user may change the field now: a field exists, the control is not read-only and
    // the dataset is editing or the source may start an edit.
    bool CanModify() const;
    void SetReadOnly(bool on) noexcept { m_readOnly = on; }
    bool ReadOnly() const noexcept { return m_readOnly; }
    // Puts the dataset into Edit when it is browsing; false when the field cannot be modified.
    bool BeginEdit();
    // Writes `value` into the field (starting the edit when needed); the control's own display is
    // not refreshed by the change it made. Throws what the field throws (a value that does not convert).
    void Write(const Variant& value);
    // The control holds text not yet written; WriteField runs before the next post.
    void SetModified(bool on) noexcept { m_modified = on; }
    bool Modified() const noexcept { return m_modified; }

    std::function<void()> ShowField;
    std::function<void()> WriteField;
    std::function<void()> StateChanged;

    void DataEvent(TDataEvent event, db::TClientField* field) override;

private:
    std::string m_fieldName;
    bool m_readOnly = false;
    bool m_modified = false;
    bool m_writing = false;
};

enum class TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line edit of a text or number field (the program's dbed... edits), with an optional mask.
// The field's column decides what can be typed: a text field takes no more characters than its
// column holds, a whole-number field digits only, a decimal field digits, separators and a sign.
// The edit is as wide as the text its column holds (up to 60 characters), so forms stay dense.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); ShowField(); }
    void SetDataField(const std::string& field) { m_link.SetFieldName(field); ShowField(); }
    const std::string& DataField() const noexcept { return m_link.FieldName(); }
    TFieldDataLink& DataLink() noexcept { return m_link; }
    void SetReadOnly(bool on);
    // Sets the mask (see TEditMask); an empty text removes it. Throws EConvertError for a bad mask.
    // A mask in which nothing was typed writes an empty field.
    void SetEditMask(std::string_view mask);
    const TEditMask& EditMask() const noexcept { return m_mask; }
    void SetCharCase(TEditCharCase c) noexcept { m_case = c; }
    // A code made of digits only, at most `max` of them (an IBGE or NCM code in a text column);
    // 0 goes back to what the field's column allows.
    void SetDigitos(int max);
    // True when the text fits the mask (always without one).
    bool TextAccepted() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void focusOutEvent(QFocusEvent* e) override;
    virtual void ShowField();
    // Writes the text into the field; throws EFieldValueError when the field cannot take it.
    virtual void WriteField();
    // Fits what can be typed to the field's column (see the class comment).
    virtual void ApplyDomain(const db::TClientField& field);
    // The characters the edit is sized for (0: Qt's default width).
    virtual int WidthInChars() const;
    // Writes the text now when it fits, so that the field follows each key stroke.
    virtual bool WritesWhileTyping() const { return true; }
    // The text as the mask reads it.
    std::string MaskedText() const;
    TFieldDataLink m_link;
    TEditMask m_mask;
    TEditCharCase m_case = TEditCharCase::ecNormal;
    bool m_showing = false;
    int m_digitos = 0;
    std::string m_domainOf; // the field whose column the edit was last fitted to
};

// A date edit over a date field: the date mask "99/99/9999"; an empty box clears the field; a text
// that is not a real date is refused (EConvertError naming it when posting).
class TDBDateEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr, const QString& name = {});

protected:
    void ShowField() override;
    void WriteField() override;
    bool WritesWhileTyping() const override { return false; }
    void ApplyDomain(const db::TClientField&) override {}
};

// A money edit over an exact-number field: shows the value with DisplayFormat (pt-BR separators)
// and takes "1234,56", "1.234,56" or "1234.56" as typed; an empty box clears the field; a text that
// is not a number is refused (EConvertError naming it when posting).
class TDBCurrencyEdit : public TDBEdit {
    Q_OBJECT
public:
    explicit TDBCurrencyEdit(QWidget* parent = nullptr, const QString& name = {});
    void SetDisplayFormat(std::string format) { m_format = std::move(format); ShowField(); }

protected:
    void focusInEvent(QFocusEvent* e) override;
    void ShowField() override;
    void WriteField() override;
    bool WritesWhileTyping() const override { return false; }
    int WidthInChars() const override { return 14; }

private:
    std::string m_format = "#,##0.00";
};

// A multi-line edit over a text or memo field; writes as the user types.
class TDBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TDBMemo(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); ShowField(); }
    void SetDataField(const std::string& field) { m_link.SetFieldName(field); ShowField(); }
    const std::string& DataField() const noexcept { return m_link.FieldName(); }
    void SetReadOnly(bool on);

private:
    void ShowField();
    TFieldDataLink m_link;
    bool m_showing = false;
};

// A check box whose field holds ValueChecked or ValueUnchecked (a Boolean field takes true/false;
// other fields take the texts, by default "S" and "N"). Another value shows a grey box.
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TDBCheckBox(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); ShowField(); }
    void SetDataField(const std::string& field) { m_link.SetFieldName(field); ShowField(); }
    const std::string& DataField() const noexcept { return m_link.FieldName(); }
    void SetValues(Variant checked, Variant unchecked);
    void SetReadOnly(bool on) { m_link.SetReadOnly(on); }

protected:
    void nextCheckState() override;

private:
    void ShowField();
    TFieldDataLink m_link;
    Variant m_checked = Variant("S");
    Variant m_unchecked = Variant("N");
};

// A lookup combo: the field holds a key of the list source's KeyField; the list shows ListField.
class TDBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBLookupComboBox(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); ShowField(); }
    void SetDataField(const std::string& field) { m_link.SetFieldName(field); ShowField(); }
    const std::string& DataField() const noexcept { return m_link.FieldName(); }
    // The rows to choose from, their key field and the field shown. Reloads the list.
    void SetListSource(TDataSource* list, std::string keyField, std::string listField);
    void SetReadOnly(bool on) { m_link.SetReadOnly(on); setEnabled(!on); }
    // Reads the list source's rows again.
    void ReloadList();

private:
    void ShowField();
    class TListLink : public TDataLink {
    public:
        explicit TListLink(TDBLookupComboBox* owner) : m_owner(owner) {}
        void DataEvent(TDataEvent event, db::TClientField*) override
        {
            if (event == TDataEvent::deDataSetChanged) m_owner->ReloadList();
        }
    private:
        TDBLookupComboBox* m_owner;
    };
    TFieldDataLink m_link;
    TListLink m_list{this};
    std::string m_keyField, m_listField;
    std::vector<Variant> m_keys;
    bool m_showing = false;
};

// A group of radio buttons whose field holds one of Values (Items are the captions); ItemIndex is
// -1 when the field holds none of them.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr, const QString& name = {});
    void SetDataSource(TDataSource* source) { m_link.SetDataSource(source); ShowField(); }
    void SetDataField(const std::string& field) { m_link.SetFieldName(field); ShowField(); }
    const std::string& DataField() const noexcept { return m_link.FieldName(); }
    // The captions and the value each stores (values default to "0", "1", ... when empty).
    void SetItems(const std::vector<std::string>& items, std::vector<Variant> values = {});
    int ItemIndex() const;
    void SetReadOnly(bool on) { m_link.SetReadOnly(on); }

private:
    void ShowField();
    TFieldDataLink m_link;
    QButtonGroup* m_group;
    std::vector<Variant> m_values;
    bool m_showing = false;
};

} // namespace ui
