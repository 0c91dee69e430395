// The one set-up of the two grids that list videos to mark, the main window's result
// grid and the links picker's grid: the columns, every cell read-only, the mark
// column and the keys. Tab leaves the grid for the next control (Shift+Tab for the
// previous one); Space on a row does what a click on its mark cell does, by sending
// that same click event. GUI thread only.
#pragma once

#include <wx/string.h>

class wxGrid;
class wxGridTableBase;

// The column that shows a row's mark.
constexpr int MARK_COLUMN = 0;

struct GridColumn {
    const char* label;    // catalog key of the header
    int width;            // the least width: wider where the header (or the mark) needs it
    int horizontal = -1;  // alignment of the cells (centred vertically); -1: the grid's own
};

// The mark of a marked row, "(*)" (catalog), or the empty text.
wxString MarkText(bool marked);

// Sets up a grid without rows: with table, a virtual table the grid then owns;
// without one, the grid's own cells. selectionMode is a wxGrid::wxGridSelectionModes.
void SetUpMarkGrid(wxGrid* grid, const GridColumn* columns, int count, int selectionMode,
                   wxGridTableBase* table = nullptr);

