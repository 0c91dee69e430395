// The two grids that list videos to mark, the main window's result grid and the links
// picker's grid, driven from the real keyboard of the X server: Tab leaves each grid,
// Space marks the current row as a click on its mark cell does, the mark column fits
// its header and its mark, and every cell is read-only.
#include "app/frmMain.h"
#include "app/settings_table.h"
#include "core/hosts.h"
#include "dialogs/dlgLinks.h"
#include "platform/linux_startup.h"
#include "site/VideoDB.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/datetime.h>
#include <wx/filefn.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <string>

namespace {

// Returns the cell's text as UTF-8 so it compares directly with narrow string literals, and a
// failing check prints it readably.
std::string Cell(wxGrid* grid, int row, int column)
{
    return grid->GetCellValue(row, column).utf8_string();
}

// Measures in the font passed in, not the grid's current font, so the header label and the cell
// mark are each sized in the font they are drawn with; the height is discarded.
int TextWidth(wxGrid* grid, const wxString& text, const wxFont& font)
{
    int width = 0, height = 0;
    grid->GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
    return width;
}

// Everything is built in the constructor and torn down in the destructor, so each test gets a
// fresh main window on its retrieval page with three stored results, and a links picker showing
// three rows.
class MarkGrids : public testing::Test {
protected:
    MarkGrids()
    {
        // Prepared before frmMain is constructed, so the window starts with them in place.
        FakeSite::Get().WriteCurlrc(bundle.Home());
        MarkUpdateCheckDone();
        AppArgv0 = bundle.Program();
        wxMkdir("./data");
        // Stored results read relative to the working directory: a first line naming the site,
        // then one row per video. The 0-based row 1 is "ytk00002", the id the Space test looks up.
        WriteFile("./data/search-utf8.csv",
                  "youtube\n"
                  "\"ytk00001\",\"one\",\"1267700000\",\"10\",\"61\",\"\",\"0\",\"1\",\"\"\n"
                  "\"ytk00002\",\"two\",\"1267700000\",\"20\",\"62\",\"\",\"0\",\"1\",\"\"\n"
                  "\"ytk00003\",\"three\",\"1267700000\",\"30\",\"63\",\"\",\"0\",\"1\",\"\"\n");
        frame = new frmMain(nullptr);
        frame->mainNotebook->SetSelection(CurlParam::MODE_RETRIEVAL);
        picker = new dlgLinks(nullptr, *frame, ID_DLGLINKS, "dlgLinks");
        const char* ids[] = {"lk1", "lk2", "lk3"};
        const char* titles[] = {"a", "b", "c"};
        // Both arrays are built from the three C strings, so the picker lists ids lk1 to lk3 with
        // titles a to c.
        picker->GridShow(true, "Y", wxArrayString(3, ids), wxArrayString(3, titles));
        picker->Show();
        ProcessPendingEvents();
    }
    // Destroy only schedules deletion, so pending events are processed here. Members are destroyed
    // after this body, so the bundle outlives both windows.
    ~MarkGrids() override
    {
        picker->Destroy();
        frame->Destroy();
        ProcessPendingEvents();
    }

    ScratchBundle bundle;
    frmMain* frame = nullptr;
    dlgLinks* picker = nullptr;
};

}  // namespace

TEST_F(MarkGrids, MarkColumnFitsAndEveryCellIsReadOnly)
{
    for (wxGrid* grid : {frame->resultGrid, picker->grid}) {
        ASSERT_EQ(grid->GetNumberRows(), 3);
        // Column 0 is the mark column. For example, if "DL" measures 14 pixels in the label font,
        // the column must be at least 18 wide.
        const int mark = grid->GetColSize(0);
        // The header's border and the cell's margin take two pixels a side each.
        EXPECT_GE(mark, TextWidth(grid, "DL", grid->GetLabelFont()) + 4);
        EXPECT_GE(mark, TextWidth(grid, "(*)", grid->GetDefaultCellFont()) + 2);
        // Each cell is checked on its own, so a read-only setting made for a single cell or a
        // single column would also be caught.
        for (int row = 0; row < grid->GetNumberRows(); ++row)
            for (int column = 0; column < grid->GetNumberCols(); ++column)
                EXPECT_TRUE(grid->IsReadOnly(row, column)) << row << "/" << column;
    }
}

TEST_F(MarkGrids, TabLeavesTheResultGrid)
{
    wxGrid* grid = frame->resultGrid;
    // Keys are pressed through the X server and reach whichever window has focus, so the test
    // stops if focus never arrives. The waits poll for up to 5000 ms because the real key events
    // arrive asynchronously.
    ASSERT_TRUE(FocusOn(grid));
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(frame->outputFolderText); }, 5000));
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(grid); }, 5000));
    // Back out to the control before the grid, then forward into the grid again.
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return !FocusIsIn(grid); }, 5000));
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(grid); }, 5000));
}

TEST_F(MarkGrids, TabLeavesTheLinksGrid)
{
    ASSERT_TRUE(FocusOn(picker->grid));
    PressKey(WXK_TAB);
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(picker->selectAllButton); }, 5000));
    // The first Tab moved focus away, so the grid is focused again before checking the backward
    // direction.
    ASSERT_TRUE(FocusOn(picker->grid));
    PressKey(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(picker->updateButton); }, 5000));
}

TEST_F(MarkGrids, SpaceMarksTheCurrentRowAsAClickOnItsMark)
{
    wxGrid* grid = frame->resultGrid;
    // The cursor sits on a cell outside the mark column, so Space must mark the row whatever
    // column is current.
    grid->SetGridCursor(1, 4);
    ASSERT_TRUE(FocusOn(grid));
    PressKey(' ');
    ASSERT_TRUE(WaitUntil([&] { return Cell(grid, 1, 0) == "(*)"; }, 5000));
    EXPECT_TRUE(frame->videoDB->FindEntry("ytk00002")->selected);
    // The status bar shows the watch address built from the host constant and the marked row's id.
    EXPECT_EQ(frame->statusBar->GetStatusText(0).utf8_string(), "http://" QUIRVEL_HOST_YOUTUBE "/watch?v=ytk00002");
    // Only the current row changes; row 0 stays unmarked.
    EXPECT_EQ(Cell(grid, 0, 0), "");
    // A second Space clears both the mark and the entry's selected flag.
    PressKey(' ');
    EXPECT_TRUE(WaitUntil([&] { return Cell(grid, 1, 0).empty(); }, 5000));
    EXPECT_FALSE(frame->videoDB->FindEntry("ytk00002")->selected);

    picker->grid->SetGridCursor(2, 3);
    ASSERT_TRUE(FocusOn(picker->grid));
    PressKey(' ');
    ASSERT_TRUE(WaitUntil([&] { return Cell(picker->grid, 2, 0) == "(*)"; }, 5000));
    EXPECT_EQ(Cell(picker->grid, 1, 0), "");
    PressKey(' ');
    EXPECT_TRUE(WaitUntil([&] { return Cell(picker->grid, 2, 0).empty(); }, 5000));
}
