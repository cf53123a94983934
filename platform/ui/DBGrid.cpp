#include "platform/ui/DBGrid.h"

#include "platform/db/DatabaseError.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>

#include <algorithm>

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

} // namespace

// -------------------------------------------------------------------------------------- TDataSetModel

TDataSetModel::TDataSetModel(QObject* parent) : QAbstractTableModel(parent) {}

void TDataSetModel::SetColumns(std::vector<TGridColumn> columns)
{
    beginResetModel();
    m_columns = std::move(columns);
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
    TDataSource* src = DataSource();
    m_rows = src ? src->RowCount() : 0;
}

void TDataSetModel::SortBy(int column)
{
    db::ClientDataSet* ds = DataSet();
    if (!ds) return;
    std::string field;
    if (column >= 0 && column < static_cast<int>(m_columns.size())) field = m_columns[static_cast<size_t>(column)].FieldName;
    if (ds->Active() && ds->FieldIndex(field) < 0) field.clear();
    // The dataset tells the model of the new order.
    ds->SetIndexFieldNames(field);
}

int TDataSetModel::SortColumn() const
{
    db::ClientDataSet* ds = DataSet();
    if (!ds) return -1;
    const std::string& names = ds->IndexFieldNames();
    const std::string first = Trim(names.substr(0, names.find(';')));
    if (first.empty()) return -1;
    for (size_t c = 0; c < m_columns.size(); ++c)
        if (db::SameName(m_columns[c].FieldName, first)) return static_cast<int>(c);
    return -1;
}

void TDataSetModel::ReportError(const Exception& e) const
{
    if (m_onError) m_onError(e);
}

int TDataSetModel::RecNoOfRow(int row) const { return row >= 0 && row < m_rows ? row + 1 : 0; }

int TDataSetModel::RowOfRecNo(int recNo) const { return recNo >= 1 && recNo <= m_rows ? recNo - 1 : -1; }

const Variant& TDataSetModel::Value(int row, int column) const
{
    static const Variant null;
    const int field = FieldOf(column);
    const int recNo = RecNoOfRow(row);
    // A view may ask before it hears that rows went away.
    if (field < 0 || recNo <= 0 || recNo > DataSource()->RowCount()) return null;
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

int TDataSetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_rows; }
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
        DataSource() && DataSource()->AutoEdit() && !DataSource()->DataSet().Fields(FieldOf(index.column())).ReadOnly())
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
    Q_EMIT dataChanged(index, index);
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
            Q_EMIT CurrentRowChanged(inserting ? rowCount() - 1 : RowOfRecNo(ds->RecNo()));
        }
        break;
    case TDataEvent::deScrolled:
        Q_EMIT CurrentRowChanged(RowOfRecNo(DataSet()->RecNo()));
        break;
    case TDataEvent::deRecordChanged: {
        db::ClientDataSet* ds = DataSet();
        const bool inserting = ds->State() == db::TDataSetState::dsInsert;
        const int row = inserting ? rowCount() - 1 : RowOfRecNo(ds->RecNo());
        for (size_t c = 0; c < m_columns.size() && row >= 0; ++c)
            if (field && db::SameName(m_columns[c].FieldName, field->FieldName()))
                Q_EMIT dataChanged(index(row, static_cast<int>(c)), index(row, static_cast<int>(c)));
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
        if (!m_titleSorts) return;
        try {
            m_model.SortBy(logical);
        } catch (const Exception& e) {
            m_model.ReportError(e);
        }
    });
    connect(&m_model, &QAbstractItemModel::modelReset, this, [this] { ShowSortIndicator(); });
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

void TDBGrid::ShowSortIndicator()
{
    const int column = m_model.SortColumn();
    horizontalHeader()->setSortIndicatorShown(column >= 0);
    if (column >= 0) horizontalHeader()->setSortIndicator(column, Qt::AscendingOrder);
}

void TDBGrid::SetColumns(std::vector<TGridColumn> columns)
{
    // A designed column is never narrower than its title, with room for the sort mark; a layout the
    // user saved keeps the widths the user chose.
    const QFontMetrics fm(horizontalHeader()->font());
    for (TGridColumn& c : columns)
        c.Width = std::max(c.Width, fm.horizontalAdvance(QString::fromStdString(c.Title.empty() ? c.FieldName : c.Title)) + 24);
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
