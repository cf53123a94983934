#include "platform/ui/DBGrid.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

bool IsNumber(db::TFieldType t)
{
    using db::TFieldType;
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint ||
           t == TFieldType::ftBCD || t == TFieldType::ftFloat;
}

bool IsDate(db::TFieldType t)
{
    return t == db::TFieldType::ftDate || t == db::TFieldType::ftDateTime || t == db::TFieldType::ftTime;
}

// Orders two values of one column: nulls first, numbers and dates by value, text ignoring case.
int CompareValues(const Variant& a, const Variant& b, db::TFieldType t)
{
    if (a.IsNull() || b.IsNull()) return a.IsNull() == b.IsNull() ? 0 : (a.IsNull() ? -1 : 1);
    if (t == db::TFieldType::ftBCD || t == db::TFieldType::ftSmallint || t == db::TFieldType::ftInteger ||
        t == db::TFieldType::ftLargeint) {
        const Currency x = a.AsCurrency(), y = b.AsCurrency();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    if (t == db::TFieldType::ftFloat || IsDate(t)) {
        const double x = IsDate(t) ? a.AsDateTime().Value() : a.AsFloat();
        const double y = IsDate(t) ? b.AsDateTime().Value() : b.AsFloat();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QString x = Q(a.AsString()), y = Q(b.AsString());
    return x.compare(y, Qt::CaseInsensitive);
}

} // namespace

// -------------------------------------------------------------------------------------- TDataSetModel

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDataSetModel::SetColumns(std::vector<TGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
    m_sortColumn = -1;
    Rebuild();
    endResetModel();
}

void TDataSetModel::ColumnsFromFields()
{
    std::vector<TGridColumn> cols;
    if (db::ClientDataSet* ds = DataSet())
        for (const db::TFieldDef& d : ds->FieldDefs()) cols.push_back(TGridColumn{d.Name, d.Name});
    SetColumns(std::move(cols));
}

int TDataSetModel::FieldOf(int column) const
{
    db::ClientDataSet* ds = DataSet();
    if (!ds || column < 0 || column >= static_cast<int>(m_columns.size())) return -1;
    return ds->FieldIndex(m_columns[static_cast<size_t>(column)].FieldName);
}

void TDataSetModel::Rebuild()
{
    m_order.clear();
    TDataSource* src = DataSource();
    const int n = src ? src->RowCount() : 0;
    for (int r = 1; r <= n; ++r) m_order.push_back(r);
    const int field = FieldOf(m_sortColumn);
    if (field < 0) return;
    const bool inserting = src->DataSet().State() == db::TDataSetState::dsInsert;
    // The new row stays last while it is being typed.
    auto end = m_order.end() - (inserting && !m_order.empty() ? 1 : 0);
    const db::TFieldType t = src->DataSet().FieldDefs()[static_cast<size_t>(field)].DataType;
    std::stable_sort(m_order.begin(), end, [&](int a, int b) {
        return CompareValues(src->ValueAt(a, field), src->ValueAt(b, field), t) < 0;
    });
}

void TDataSetModel::SortBy(int column)
{
    beginResetModel();
    m_sortColumn = FieldOf(column) < 0 ? -1 : column;
    Rebuild();
    endResetModel();
    if (db::ClientDataSet* ds = DataSet()) emit CurrentRowChanged(RowOfRecNo(ds->RecNo()));
}

int TDataSetModel::RecNoOfRow(int row) const
{
    return row >= 0 && row < static_cast<int>(m_order.size()) ? m_order[static_cast<size_t>(row)] : 0;
}

int TDataSetModel::RowOfRecNo(int recNo) const
{
    auto it = std::find(m_order.begin(), m_order.end(), recNo);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

const Variant& TDataSetModel::Value(int row, int column) const
{
    static const Variant null;
    const int field = FieldOf(column);
    const int recNo = RecNoOfRow(row);
    if (field < 0 || recNo <= 0) return null;
    return DataSource()->ValueAt(recNo, field);
}

QString TDataSetModel::CellText(int row, int column) const
{
    const int field = FieldOf(column);
    if (field < 0) return {};
    const Variant& v = Value(row, column);
    if (v.IsNull()) return {};
    const TGridColumn& c = m_columns[static_cast<size_t>(column)];
    const db::TFieldType t = DataSet()->FieldDefs()[static_cast<size_t>(field)].DataType;
    try {
        if (t == db::TFieldType::ftBCD) return Q(FormatCurr(c.DisplayFormat.empty() ? "#,##0.00" : c.DisplayFormat, v.AsCurrency()));
        if (t == db::TFieldType::ftFloat && !c.DisplayFormat.empty()) return Q(FormatFloat(c.DisplayFormat, v.AsFloat()));
        if (t == db::TFieldType::ftDate) return Q(FormatDateTime(c.DisplayFormat.empty() ? "dd/mm/yyyy" : c.DisplayFormat, v.AsDateTime()));
        if (t == db::TFieldType::ftDateTime) return Q(FormatDateTime(c.DisplayFormat.empty() ? "dd/mm/yyyy hh:nn:ss" : c.DisplayFormat, v.AsDateTime()));
        if (t == db::TFieldType::ftTime) return Q(FormatDateTime(c.DisplayFormat.empty() ? "hh:nn:ss" : c.DisplayFormat, v.AsDateTime()));
        if (t == db::TFieldType::ftBoolean) return v.AsBoolean() ? QStringLiteral("Sim") : QStringLiteral("Não");
        return Q(v.AsString());
    } catch (const Exception&) {
        return Q(v.AsString());
    }
}

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_order.size()); }
int TDataSetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : static_cast<int>(m_columns.size()); }

QVariant TDataSetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    if (role == Qt::DisplayRole) return CellText(index.row(), index.column());
    if (role == Qt::EditRole) {
        const Variant& v = Value(index.row(), index.column());
        return v.IsNull() ? QString() : Q(v.AsString());
    }
    if (role == Qt::TextAlignmentRole) {
        const int field = FieldOf(index.column());
        if (field >= 0 && IsNumber(DataSet()->FieldDefs()[static_cast<size_t>(field)].DataType))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    }
    return {};
}

QVariant TDataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    if (section < 0 || section >= static_cast<int>(m_columns.size())) return {};
    const TGridColumn& c = m_columns[static_cast<size_t>(section)];
    return Q(c.Title.empty() ? c.FieldName : c.Title);
}

Qt::ItemFlags TDataSetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && FieldOf(index.column()) >= 0 && !m_columns[static_cast<size_t>(index.column())].ReadOnly &&
        DataSource() && DataSource()->AutoEdit())
        f |= Qt::ItemIsEditable;
    return f;
}

bool TDataSetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
    TDataSource* src = DataSource();
    db::ClientDataSet& ds = src->DataSet();
    const int field = FieldOf(index.column());
    const int recNo = RecNoOfRow(index.row());
    try {
        const bool onNewRow = ds.State() == db::TDataSetState::dsInsert && recNo == src->RowCount();
        if (!onNewRow && ds.RecNo() != recNo) src->SetRecNo(recNo);
        if (ds.State() == db::TDataSetState::dsBrowse) src->Edit();
        const std::string text = Trim(value.toString().toStdString());
        db::TClientField& f = ds.Fields(field);
        if (text.empty()) f.Clear();
        else if (f.DataType() == db::TFieldType::ftBCD) f.AsCurrency(Currency::Parse(text));
        else if (IsDate(f.DataType())) f.AsDateTime(StrToDateTime(text));
        else f.AsString(text);
    } catch (const Exception& e) {
        if (m_onError) m_onError(e);
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

void TDataSetModel::DataEvent(TDataEvent event, db::TClientField* field)
{
    switch (event) {
    case TDataEvent::deDataSetChanged:
        beginResetModel();
        Rebuild();
        endResetModel();
        if (db::ClientDataSet* ds = DataSet()) {
            const bool inserting = ds->State() == db::TDataSetState::dsInsert;
            emit CurrentRowChanged(inserting ? rowCount() - 1 : RowOfRecNo(ds->RecNo()));
        }
        break;
    case TDataEvent::deScrolled:
        emit CurrentRowChanged(RowOfRecNo(DataSet()->RecNo()));
        break;
    case TDataEvent::deRecordChanged: {
        db::ClientDataSet* ds = DataSet();
        const bool inserting = ds->State() == db::TDataSetState::dsInsert;
        const int row = inserting ? rowCount() - 1 : RowOfRecNo(ds->RecNo());
        for (size_t c = 0; c < m_columns.size() && row >= 0; ++c)
            if (field && db::SameName(m_columns[c].FieldName, field->FieldName()))
                emit dataChanged(index(row, static_cast<int>(c)), index(row, static_cast<int>(c)));
        break;
    }
    case TDataEvent::deStateChanged:
    case TDataEvent::deUpdateRecord:
        break;
    }
}

// -------------------------------------------------------------------------------------------- TDBGrid

TDBGrid::TDBGrid(QWidget* parent, const QString& name) : QTableView(parent)
{
    setObjectName(name);
    setModel(&m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionsMovable(true);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->hide();
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (m_titleSorts) m_model.SortBy(logical);
    });
    connect(&m_model, &TDataSetModel::CurrentRowChanged, this, [this](int row) { SelectRow(row); });
}

void TDBGrid::SetDataSource(TDataSource* source)
{
    m_model.SetDataSource(source);
    if (m_designed.empty()) {
        m_model.ColumnsFromFields();
        m_designed = m_model.Columns();
    } else {
        m_model.SetColumns(m_model.Columns());
    }
    ApplyColumns();
    if (source && source->DataSet().Active()) SelectRow(m_model.RowOfRecNo(source->DataSet().RecNo()));
}

void TDBGrid::SetColumns(std::vector<TGridColumn> columns)
{
    m_designed = std::move(columns);
    m_model.SetColumns(m_designed);
    ApplyColumns();
}

void TDBGrid::ApplyColumns()
{
    QHeaderView* h = horizontalHeader();
    const auto& cols = m_model.Columns();
    for (int i = 0; i < static_cast<int>(cols.size()); ++i) {
        h->moveSection(h->visualIndex(i), i);
        setColumnWidth(i, cols[static_cast<size_t>(i)].Width);
        setColumnHidden(i, !cols[static_cast<size_t>(i)].Visible);
    }
}

std::vector<TGridColumn> TDBGrid::CurrentColumns() const
{
    std::vector<TGridColumn> out;
    const QHeaderView* h = horizontalHeader();
    const auto& cols = m_model.Columns();
    for (int v = 0; v < h->count(); ++v) {
        const int logical = h->logicalIndex(v);
        if (logical < 0 || logical >= static_cast<int>(cols.size())) continue;
        TGridColumn c = cols[static_cast<size_t>(logical)];
        c.Visible = !isColumnHidden(logical);
        // A hidden section reports no width: keep the one it had.
        if (c.Visible) c.Width = columnWidth(logical);
        out.push_back(std::move(c));
    }
    return out;
}

void TDBGrid::SetEditable(bool on)
{
    setEditTriggers(on ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                       : QAbstractItemView::NoEditTriggers);
}

void TDBGrid::SaveLayout(const std::string& path) const { SaveGridLayout(path, CurrentColumns()); }

void TDBGrid::LoadLayout(const std::string& path)
{
    std::vector<TGridColumn> designed = m_designed;
    m_model.SetColumns(LoadGridLayout(path, designed));
    ApplyColumns();
}

void TDBGrid::SelectRow(int row)
{
    if (m_syncing) return;
    m_syncing = true;
    if (row < 0) {
        clearSelection();
        setCurrentIndex({});
    } else {
        int column = currentIndex().isValid() ? currentIndex().column() : 0;
        while (column < m_model.columnCount() - 1 && isColumnHidden(column)) ++column;
        const QModelIndex idx = m_model.index(row, column);
        setCurrentIndex(idx);
        selectRow(row);
        scrollTo(idx);
    }
    m_syncing = false;
}

void TDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (m_syncing || !current.isValid() || !DataSource()) return;
    if (previous.isValid() && current.row() == previous.row()) return;
    TDataSource* src = DataSource();
    const int recNo = m_model.RecNoOfRow(current.row());
    const bool onNewRow = src->DataSet().State() == db::TDataSetState::dsInsert && recNo == src->RowCount();
    if (recNo <= 0 || onNewRow || recNo == src->DataSet().RecNo()) return;
    m_syncing = true;
    try {
        src->SetRecNo(recNo);
    } catch (const Exception&) {
        // The edit could not be posted: the grid goes back to the row being edited.
        m_syncing = false;
        SelectRow(previous.row());
        return;
    }
    m_syncing = false;
}

bool TDBGrid::IncrementalSearch(const QString& text)
{
    if (text.isEmpty()) return false;
    int column = m_model.SortColumn() >= 0 ? m_model.SortColumn() : (currentIndex().isValid() ? currentIndex().column() : 0);
    for (int r = 0; r < m_model.rowCount(); ++r) {
        if (m_model.CellText(r, column).startsWith(text, Qt::CaseInsensitive)) {
            SelectRow(r);
            if (DataSource()) {
                const int recNo = m_model.RecNoOfRow(r);
                if (recNo > 0 && recNo != DataSource()->DataSet().RecNo()) DataSource()->SetRecNo(recNo);
            }
            return true;
        }
    }
    return false;
}

void TDBGrid::keyPressEvent(QKeyEvent* event)
{
    const QString t = event->text();
    const bool printable = !t.isEmpty() && t.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (editTriggers() == QAbstractItemView::NoEditTriggers && printable) {
        if (!m_lastKey.isValid() || m_lastKey.elapsed() > 1000) m_search.clear();
        m_lastKey.restart();
        m_search += t;
        if (!IncrementalSearch(m_search)) m_search.chop(t.size());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Backspace && !m_search.isEmpty()) {
        m_search.chop(1);
        m_lastKey.restart();
        IncrementalSearch(m_search);
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace ui
