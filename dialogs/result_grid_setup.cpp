#include "dialogs/result_grid_setup.h"

#include <wx/grid.h>
#include <wx/intl.h>

#include <algorithm>

wxString MarkText(bool marked)
{
    return marked ? _("(*)") : wxString();
}

namespace {

// Room beside a text in a header or a cell: the toolkit's borders and padding.
constexpr int TEXT_ROOM = 6;

int TextWidth(wxGrid* grid, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    grid->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return width + TEXT_ROOM;
}

bool HoldsFocus(wxGrid* grid)
{
    for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == grid)
            return true;
    return false;
}

// The toolkit's own traversal, which stops on the grid's parts as well: it goes on
// until the focus is outside the grid (bounded, for a window with nothing else).
void LeaveGrid(wxGrid* grid, bool forward)
{
    const int flags = forward ? wxNavigationKeyEvent::IsForward : wxNavigationKeyEvent::IsBackward;
    for (size_t step = 0; step <= grid->GetChildren().size() && HoldsFocus(grid); ++step)
        grid->Navigate(flags);
}

// The width a column takes: its least width, or more where its header needs it, and
// for the mark column its mark as well.
int FittedColumnWidth(wxGrid* grid, int column, const GridColumn& layout)
{
    int width = std::max(layout.width, TextWidth(grid, wxGetTranslation(layout.label), grid->GetLabelFont()));
    if (column == MARK_COLUMN)
        width = std::max(width, TextWidth(grid, MarkText(true), grid->GetDefaultCellFont()));
    return width;
}

void OnKeyDown(wxGrid* grid, wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
        LeaveGrid(grid, !event.ShiftDown());
        return;
    }
    const int row = grid->GetGridCursorRow();
    if (key == WXK_SPACE && !event.HasAnyModifiers() && row >= 0 && row < grid->GetNumberRows()) {
        wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, MARK_COLUMN, -1, -1, true);
        grid->GetEventHandler()->ProcessEvent(click);
        return;
    }
    event.Skip();
}

}  // namespace

void SetUpMarkGrid(wxGrid* grid, const GridColumn* columns, int count, int selectionMode, wxGridTableBase* table)
{
    const auto mode = static_cast<wxGrid::wxGridSelectionModes>(selectionMode);
    if (table) {
        grid->SetTable(table, true, mode);
    } else {
        grid->CreateGrid(1, count, mode);
        grid->DeleteRows(0, 1);
    }
    grid->SetDefaultColSize(24);
    grid->SetDefaultRowSize(20);
    grid->SetColLabelSize(24);
    grid->SetColLabelAlignment(wxALIGN_LEFT, wxALIGN_CENTRE);
    grid->SetRowLabelSize(0);
    for (int i = 0; i < count; ++i) {
        grid->SetColLabelValue(i, wxGetTranslation(columns[i].label));
        const int width = FittedColumnWidth(grid, i, columns[i]);
        grid->SetColSize(i, width);
        if (i == MARK_COLUMN)
            grid->SetColMinimalWidth(i, width);
        auto* attr = new wxGridCellAttr;
        attr->SetReadOnly();
        if (columns[i].horizontal >= 0)
            attr->SetAlignment(columns[i].horizontal, wxALIGN_CENTRE);
        grid->SetColAttr(i, attr);
    }
    grid->Bind(wxEVT_KEY_DOWN, [grid](wxKeyEvent& event) { OnKeyDown(grid, event); });
}
