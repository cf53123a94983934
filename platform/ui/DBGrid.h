#pragma once

// A grid over a data source (the program's dbg... grids): columns by field with titles and formats,
// the current row kept in step with the dataset both ways, sorting by a column through the dataset's
// IndexFieldNames, incremental search by typing, cell editing, and the per-user column layout.

// moc need not read the program's headers (the C++20 library headers they pull in stop it).
#ifndef Q_MOC_RUN
#include "platform/ui/DataSource.h"
#include "platform/ui/GridLayout.h"
#include "platform/rtl/Exception.h"
#endif

#include <QAbstractTableModel>
#include <QElapsedTimer>
#include <QTableView>

#include <functional>
#include <string>
#include <vector>

namespace ui {

// The rows of a data source as a Qt table model, read in place from the dataset: model row r is
// the dataset's row r + 1, then the new row while inserting. Column k shows Columns()[k].
class TDataSetModel : public QAbstractTableModel, public TDataLink {
    Q_OBJECT
public:
    explicit TDataSetModel(QObject* parent = nullptr);

    void SetColumns(std::vector<TGridColumn> columns);
    const std::vector<TGridColumn>& Columns() const noexcept { return m_columns; }
    // Shows the dataset's fields as columns, titled by name (replaces the columns).
    void ColumnsFromFields();

    // The text shown in a cell (formatted), or "" outside the rows.
    QString CellText(int row, int column) const;
    // The dataset row (1-based RecNo) shown at `row`, or 0.
    int RecNoOfRow(int row) const;
    // The model row showing dataset row `recNo`, or -1.
    int RowOfRecNo(int recNo) const;
    // Sorts the dataset by the field of column `column` (its IndexFieldNames; see
    // ClientDataSet::SetIndexFieldNames); -1, or a column without a field, restores the order the
    // rows were loaded in. The current row stays current. Throws what posting a pending edit throws.
    void SortBy(int column);
    // The column of the first field the dataset is sorted by, or -1.
    int SortColumn() const;
    // Where errors of cell edits and title clicks go (a value that does not convert, an edit that
    // cannot be posted); they are swallowed when unset.
    void OnError(std::function<void(const Exception&)> handler) { m_onError = std::move(handler); }
    // Passes `e` to the OnError handler.
    void ReportError(const Exception& e) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    void DataEvent(TDataEvent event, db::TClientField* field) override;

Q_SIGNALS:
    // The dataset's current row moved (to model row `row`).
    void CurrentRowChanged(int row);

private:
    int FieldOf(int column) const;
    void Rebuild();
    const Variant& Value(int row, int column) const;

    std::vector<TGridColumn> m_columns;
    int m_rows = 0; // the rows the view was last told of
    std::function<void(const Exception&)> m_onError;
};

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr, const QString& name = {});

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const noexcept { return m_model.DataSource(); }
    TDataSetModel& Model() noexcept { return m_model; }
    // The designed columns; the view shows them in their order with their widths and visibility.
    void SetColumns(std::vector<TGridColumn> columns);
    // The columns as the user left them: order, widths and visibility read from the view.
    std::vector<TGridColumn> CurrentColumns() const;
    // True: the grid can be edited in place (false by default, as the search grids).
    void SetEditable(bool on);
    // True: clicking a title sorts by that column (on by default).
    void SetTitleClickSorts(bool on) noexcept { m_titleSorts = on; }
    // Moves to the first row whose text in the current column (the sorted column when sorted)
    // starts with `text`, ignoring case; returns false and stays when none does.
    bool IncrementalSearch(const QString& text);
    // The text typed so far for the search; typing after a pause of a second starts again.
    const QString& SearchText() const noexcept { return m_search; }

    // Writes the current layout to `path` (see SaveGridLayout).
    void SaveLayout(const std::string& path) const;
    // Applies the layout of `path` to the designed columns (see LoadGridLayout).
    void LoadLayout(const std::string& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void ApplyColumns();
    void SelectRow(int row);
    void ShowSortIndicator();

    TDataSetModel m_model;
    std::vector<TGridColumn> m_designed;
    QString m_search;
    QElapsedTimer m_lastKey;
    bool m_titleSorts = true;
    bool m_syncing = false;
};

} // namespace ui
