// The result grid's cells, read from the search-result table's view as they are
// drawn instead of copied into the grid: row r shows element r of the view, its
// label the video id; column 0 the mark, then date, views, seconds, title and
// description. Rows are only counted here: the grid's DeleteRows and AppendRows
// set how many of the view's elements it shows. GUI thread only.
#pragma once

#include <wx/grid.h>

class VideoDB;
struct DataEntry;

constexpr int RESULT_COLUMNS = 6;

class ResultGridTable : public wxGridTableBase {
public:
    explicit ResultGridTable(const VideoDB& db) : db(db) {}

    int GetNumberRows() override { return rows; }
    int GetNumberCols() override { return RESULT_COLUMNS; }
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}  // every cell is read-only
    wxString GetRowLabelValue(int row) override;
    wxString GetColLabelValue(int col) override;
    void SetColLabelValue(int col, const wxString& label) override;
    bool AppendRows(size_t count) override;
    bool DeleteRows(size_t position, size_t count) override;

    // The entry a row shows, or null.
    DataEntry* Shown(int row) const;

private:
    void Notify(int message, size_t first, size_t count);
    const VideoDB& db;
    int rows = 0;
    wxString labels[RESULT_COLUMNS];
};
