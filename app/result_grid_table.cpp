#include "app/result_grid_table.h"

#include "app/search_page_rules.h"
#include "core/text_helpers.h"
#include "core/whole_file.h"
#include "dialogs/result_grid_setup.h"
#include "site/VideoDB.h"

#include <algorithm>

namespace {

// A text from a page or the server as a cell or label shows it.
wxString Cell(const std::string& text)
{
    return ShownUtf8(text, MAX_SHOWN_LABEL);
}

// A stored number as its cell reads it: whole, a byte that is not UTF-8 as U+FFFD,
// so that the cell shows the number the view sorts by.
wxString NumberText(const std::string& text)
{
    return DecodeUtf8Text(text.data(), text.size());
}

}  // namespace

DataEntry* ResultGridTable::Shown(int row) const
{
    // The grid may count fewer rows than the view holds (after "(Clean History)").
    if (row < 0 || row >= rows || row >= db.GetListCounts())
        return nullptr;
    return db.resultList[size_t(row)];
}

wxString ResultGridTable::GetValue(int row, int col)
{
    const DataEntry* shown = Shown(row);
    if (!shown)
        return wxString();
    const DataEntry& entry = *shown;
    switch (col) {
    case MARK_COLUMN:
        return MarkText(entry.selected);
    case 1:
        return ResultDateText(NumberText(entry.pubDate));
    case 2:
        return ViewCountText(NumberText(entry.viewCount));
    case 3:
        return Cell(entry.duration);
    case 4:
        return Cell(entry.title);
    case 5:
        return Cell(entry.description);
    default:
        return wxString();
    }
}

wxString ResultGridTable::GetRowLabelValue(int row)
{
    const DataEntry* entry = Shown(row);
    return entry ? Cell(entry->id) : wxString();
}

wxString ResultGridTable::GetColLabelValue(int col)
{
    return col >= 0 && col < RESULT_COLUMNS ? labels[col] : wxString();
}

void ResultGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col >= 0 && col < RESULT_COLUMNS)
        labels[col] = label;
}

bool ResultGridTable::AppendRows(size_t count)
{
    rows += int(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, count, 0);
    return true;
}

bool ResultGridTable::DeleteRows(size_t position, size_t count)
{
    if (position >= size_t(rows))
        return false;
    count = std::min(count, size_t(rows) - position);
    rows -= int(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, position, count);
    return true;
}

void ResultGridTable::Notify(int message, size_t first, size_t count)
{
    if (!GetView())
        return;
    wxGridTableMessage note(this, message, int(first), int(count));
    GetView()->ProcessTableMessage(note);
}
