// What the main window's pages show, read from the controls' rectangles after the
// toolkit has laid them out again: only the searched site's mark under its button,
// and one watch address on one line of the batch list.
#include "app/frmMain.h"
#include "site/CurlParam.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/generic/statbmpg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <set>

namespace {

class MainWindowLayout : public testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainWindow();
        ASSERT_TRUE(WaitUntil([this] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        CloseMainWindow(frame);
    }

    // Lays the shown page out anew, as a shown thumbnail does.
    void LayOutAgain()
    {
        frame->mainNotebook->GetCurrentPage()->Layout();
        ProcessPendingEvents();
    }

    ScratchBundle bundle;
    frmMain* frame = nullptr;
};

// What a look at the mark sees: its rectangle, or nothing when it is hidden. A shown
// window made 0 wide still shows what it drew before, so that is no "nothing".
wxRect ShownRect(const wxWindow* mark)
{
    return mark->IsShown() ? mark->GetRect() : wxRect();
}

// The bar of a searched site: as wide as its button, 10 high, 2 pixels below it.
wxRect BarUnder(const wxWindow* button)
{
    const wxRect rect = button->GetRect();
    return wxRect(rect.x, rect.GetBottom() + 1 + 2, rect.width, 10);
}

// The lines the text control shows its text on (a wrapped line counts each of its parts).
size_t ShownLines(const wxTextCtrl* text)
{
    std::set<int> tops;
    for (long position = 0; position < text->GetLastPosition(); ++position) {
        const wxPoint at = text->PositionToCoords(position);
        if (at != wxDefaultPosition)
            tops.insert(at.y);
    }
    return tops.size();
}

}  // namespace

TEST_F(MainWindowLayout, OnlyTheSearchedSitesMarkShowsWhateverLaysThePageOutLater)
{
    frame->mainNotebook->SetSelection(CurlParam::MODE_RETRIEVAL);
    ProcessPendingEvents();
    // No stored results: the results on show count as YouTube's.
    ASSERT_EQ(frame->searchSite, CurlParam::SITE_YOUTUBE);
    for (int site : {CurlParam::SITE_YOUTUBE, CurlParam::SITE_NICOVIDEO, CurlParam::SITE_YOUTUBE}) {
        frame->searchSite = site;
        frame->ViewSearchDataGrid();
        LayOutAgain();
        const bool youTube = site == CurlParam::SITE_YOUTUBE;
        wxWindow* marked = youTube ? frame->youTubeSiteMark : frame->nicoSiteMark;
        wxWindow* other = youTube ? frame->nicoSiteMark : frame->youTubeSiteMark;
        EXPECT_EQ(ShownRect(marked), BarUnder(youTube ? frame->youTubeSearchButton : frame->nicoSearchButton))
            << "site " << site;
        EXPECT_EQ(marked->GetBackgroundColour(), youTube ? wxColour(255, 0, 0) : wxColour(0, 255, 0));
        EXPECT_EQ(ShownRect(other), wxRect()) << "site " << site;
    }
}

TEST_F(MainWindowLayout, ALongBatchAddressStaysOnOneLine)
{
    frame->mainNotebook->SetSelection(CurlParam::MODE_BATCH);
    // 115 characters: wider than the list.
    const wxString address = "https://www.youtube.com/watch?v=abcdefghijk&feature=related&list=PL0123456789abcdef"
                             "0123456789&index=12&t=4200000123";
    ASSERT_EQ(address.length(), 115u);
    ASSERT_GT(frame->batchList->GetTextExtent(address).x, frame->batchList->GetClientSize().x);
    frame->batchList->SetValue(address + "\n" + address);
    ProcessPendingEvents();
    EXPECT_EQ(ShownLines(frame->batchList), 2u);
}
