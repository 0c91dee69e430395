// The main window's event table, row by row (its ids: test_window_ids.cpp).
#include "app/frmMain.h"
#include "app/frmMain_ids.h"

#include <gtest/gtest.h>

#include <wx/grid.h>
#include <wx/notebook.h>

#include <memory>

namespace {

// Reaches the class's static table; never instantiated.
struct EventTablePeek : frmMain {
    // Deriving from frmMain gives access to the protected static sm_eventTable that the event
    // table macros declare; the struct is used only for this static call.
    static const wxEventTable& Table() { return sm_eventTable; }
};

// One expected table row: event type, window id and the handler wrapped as the table stores it.
struct Row {
    wxEventType type;
    int id;
    // The shared_ptr owns the functor that wxNewEventTableFunctor allocates, so each row frees it
    // when the array goes out of scope.
    std::shared_ptr<wxEventFunctor> handler;
};

// The handler as the table macros wrap it, so that the two can be compared.
template <typename Tag>
Row R(const Tag& type, int id, wxObjectEventFunction handler)
{
    // Wrapping the handler with wxNewEventTableFunctor, as the table macros do, gives a functor
    // that IsMatching can compare with the one stored in the table.
    return Row{type, id, std::shared_ptr<wxEventFunctor>(wxNewEventTableFunctor(type, handler))};
}

}  // namespace

TEST(frmMainEventTable, RoutesEveryEventToItsHandlerInOrder)
{
    // Rows are listed in table order, because the toolkit walks the table from its first entry;
    // ids 10041 and 10057 both route to OnButtonStartSearchClick.
    const Row rows[] = {
        R(wxEVT_SIZE, wxID_ANY, wxSizeEventHandler(frmMain::OnSize)),
        R(wxEVT_BUTTON, 10079, wxCommandEventHandler(frmMain::OnButtonAddLinksFromPageClick)),
        R(wxEVT_NOTEBOOK_PAGE_CHANGED, 10000, wxBookCtrlEventHandler(frmMain::OnNoteMainPageChanged)),
        R(wxEVT_BUTTON, 10036, wxCommandEventHandler(frmMain::OnButtonSyncBrowserClick)),
        R(wxEVT_CHECKBOX, 10010, wxCommandEventHandler(frmMain::OnCheckSyncClick)),
        R(wxEVT_BUTTON, 10032, wxCommandEventHandler(frmMain::OnButtonSyncBrowser2Click)),
        R(wxEVT_CHECKBOX, 10011, wxCommandEventHandler(frmMain::OnCheckSync2Click)),
        R(wxEVT_BUTTON, 10037, wxCommandEventHandler(frmMain::OnButtonAddBatchDownloadListClick)),
        R(wxEVT_BUTTON, 10039, wxCommandEventHandler(frmMain::OnButtonClearClick)),
        R(wxEVT_COMBOBOX, 10038, wxCommandEventHandler(frmMain::OnComboboxSearchWordsSelected)),
        R(wxEVT_CHOICE, 10008, wxCommandEventHandler(frmMain::OnChoiceSpaceCharSelected)),
        R(wxEVT_BUTTON, 10041, wxCommandEventHandler(frmMain::OnButtonStartSearchClick)),
        R(wxEVT_BUTTON, 10057, wxCommandEventHandler(frmMain::OnButtonStartSearchClick)),
        R(wxEVT_CHOICE, 10046, wxCommandEventHandler(frmMain::OnChoiceSortSelected)),
        R(wxEVT_CHOICE, 10047, wxCommandEventHandler(frmMain::OnChoiceBatchDownloadCountsSelected)),
        R(wxEVT_GRID_CELL_LEFT_CLICK, wxID_ANY, wxGridEventHandler(frmMain::OnCellLeftClick)),
        R(wxEVT_GRID_CELL_LEFT_DCLICK, wxID_ANY, wxGridEventHandler(frmMain::OnLeftDClick)),
        R(wxEVT_BUTTON, 10050, wxCommandEventHandler(frmMain::OnButtonFolderSelectClick)),
        R(wxEVT_BUTTON, 10064, wxCommandEventHandler(frmMain::OnBitmapbuttonMovieplayClick)),
        R(wxEVT_CHOICE, 10051, wxCommandEventHandler(frmMain::OnChoiceOutputFormatSelected)),
        R(wxEVT_BUTTON, 10055, wxCommandEventHandler(frmMain::OnButtonCancelClick)),
        R(wxEVT_BUTTON, 10056, wxCommandEventHandler(frmMain::OnButtonStartClick)),
        R(wxEVT_MENU, 10067, wxCommandEventHandler(frmMain::OnMenuitemYoutubeLoginSettingClick)),
        R(wxEVT_MENU, 10003, wxCommandEventHandler(frmMain::OnMenuitemNicoLoginSettingClick)),
        R(wxEVT_MENU, 10002, wxCommandEventHandler(frmMain::OnMenuiteDigestPhotoClick)),
        R(wxEVT_MENU, 10063, wxCommandEventHandler(frmMain::OnMenuitemProxyClick)),
        R(wxEVT_MENU, 10088, wxCommandEventHandler(frmMain::OnMenuitemFirefoxInstallClick)),
        R(wxEVT_MENU, 10001, wxCommandEventHandler(frmMain::OnMenuitemInitializeSettingClick)),
        R(wxEVT_MENU, 10004, wxCommandEventHandler(frmMain::OnMenuitemQuitClick)),
        R(wxEVT_MENU, 10005, wxCommandEventHandler(frmMain::OnMenuitemManualClick)),
        R(wxEVT_MENU, 10009, wxCommandEventHandler(frmMain::OnMenuitemSupportClick)),
        R(wxEVT_MENU, 10006, wxCommandEventHandler(frmMain::OnMenuitemUpdateClick)),
        R(wxEVT_MENU, 5014, wxCommandEventHandler(frmMain::OnAboutClick)),
        R(wxEVT_MENU, 30001, wxCommandEventHandler(frmMain::OnFFMpegConvertStart)),
        R(wxEVT_MENU, 30003, wxCommandEventHandler(frmMain::OnFFMpegConvertComplete)),
        R(wxEVT_MENU, 30006, wxCommandEventHandler(frmMain::OnFFMpegConvertExit)),
        R(wxEVT_MENU, 40001, wxCommandEventHandler(frmMain::OnCurlDownloadStart)),
        R(wxEVT_MENU, 40003, wxCommandEventHandler(frmMain::OnCurlDownloadComplete)),
        R(wxEVT_MENU, 40004, wxCommandEventHandler(frmMain::OnCurlDownloadError)),
        R(wxEVT_MENU, 40005, wxCommandEventHandler(frmMain::OnCurlDownloadMessage)),
        R(wxEVT_MENU, 40006, wxCommandEventHandler(frmMain::OnCurlDownloadExit)),
        R(wxEVT_MENU, 80001, wxCommandEventHandler(frmMain::OnYouTubeCheckHD)),
        R(wxEVT_MENU, 50001, wxCommandEventHandler(frmMain::OnCurlDownloadTimer)),
        R(wxEVT_MENU, 60001, wxCommandEventHandler(frmMain::OnFFmpegConvertTimer)),
        R(wxEVT_MENU, 70001, wxCommandEventHandler(frmMain::OnKeywordSearchCancel)),
        R(wxEVT_CLOSE_WINDOW, wxID_ANY, wxCloseEventHandler(frmMain::OnCloseWindow)),
    };

    // The table ends with an entry whose m_fn is null, so the count stops there.
    const wxEventTableEntry* entries = EventTablePeek::Table().entries;
    size_t count = 0;
    while (entries[count].m_fn)
        ++count;
    // The counts must agree before the loop, since rows[i] would read past the array if the table
    // were longer.
    ASSERT_EQ(count, WXSIZEOF(rows));
    for (size_t i = 0; i < count; ++i) {
        const wxEventTableEntry& entry = entries[i];
        // SCOPED_TRACE adds the row index and id to every failure reported in this iteration.
        SCOPED_TRACE(testing::Message() << "row " << i << ", id " << rows[i].id);
        EXPECT_EQ(entry.m_eventType, rows[i].type);
        EXPECT_EQ(entry.m_id, rows[i].id);
        // m_lastId is wxID_ANY in every row, so each entry covers a single id rather than a range.
        EXPECT_EQ(entry.m_lastId, wxID_ANY);
        // IsMatching compares the stored functor with the expected one, so a row routed to the
        // wrong handler fails even when its type and id are right.
        EXPECT_TRUE(entry.m_fn->IsMatching(*rows[i].handler));
    }
}
