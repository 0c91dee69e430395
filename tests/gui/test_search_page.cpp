// The "Retrieval Download" page of the real main window under Xvfb, against the fake
// sites: both search buttons, the views, marks, "Batch DL Select", the clipboard
// row, the thumbnail, opening a result, the play button, the word history, and
// what a search in progress leaves alone.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/settings_table.h"
#include "core/hosts.h"
#include "platform/linux_startup.h"
#include "convert/ShowImageProcess.h"
#include "dialogs/dlgKeywordSearching.h"
#include "site/KeywordDB.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/running_processes.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/stored_search_data.h"
#include "tests/support/xdg_open_log.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/fileconf.h>
#include <wx/frame.h>
#include <wx/generic/statbmpg.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

std::vector<std::string> Items(const wxComboBox* combo)
{
    std::vector<std::string> items;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        items.push_back(Utf8(combo->GetString(i)));
    return items;
}

// Temporary files (TempFile) left in ./temp/.
size_t LeftoverTempFiles()
{
    wxArrayString files;
    wxDir::GetAllFiles("./temp", &files, "_tmp.*", wxDIR_FILES | wxDIR_HIDDEN);
    return files.size();
}

// A loopback port that nothing listens on: one the system just handed out and took back.
int ClosedPort()
{
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    return bound ? ntohs(address.sin_port) : 9;
}

// Calls back on every tick while the event loop runs, from the first tick on.
class Ticker : public wxTimer {
public:
    explicit Ticker(std::function<void()> tick) : tick(std::move(tick)) { Start(20); }
    void Notify() override { tick(); }

private:
    std::function<void()> tick;
};

class SearchPageTest : public testing::Test {
protected:
    SearchPageTest() : site(FakeSite::Get())
    {
        site.WriteCurlrc(bundle.Home());
        WriteFile(bundle.MacOS() + "/cores_macosx/Transcoding-ipad.ini",
                  ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/Transcoding-ipad.ini"));
        MarkUpdateCheckDone();
        AppArgv0 = bundle.Program();
    }
    ~SearchPageTest() override
    {
        if (frame)
            frame->Destroy();
        ProcessPendingEvents();
    }

    void OpenWindow()
    {
        frame = new frmMain(nullptr);
        frame->mainNotebook->SetSelection(CurlParam::MODE_RETRIEVAL);
        frame->nicoLogin[NICO_MAIL] = "viewer@example.test";
        frame->nicoLogin[NICO_PASSWORD] = "s3cret pw";
        ProcessPendingEvents();
        site.ClearLog();
    }

    void CloseWindow()
    {
        frame->Destroy();
        frame = nullptr;
        ProcessPendingEvents();
    }

    // Three niconico results, one marked, stored by a closed window: the stored file.
    std::string StoreNicoResults()
    {
        OpenWindow();
        SearchFor("cats", ID_BUTTON_SEARCH_NICO);
        EXPECT_EQ(Rows(), 3);
        ClickCell(1, 0);
        CloseWindow();
        return ReadFile(bundle.MacOS() + "/data/search-utf8.csv");
    }

    // Picks "(Clean History)" from the word box.
    void ChooseCleanHistory()
    {
        frame->searchWordsCombo->SetSelection(0);
        wxCommandEvent chosen(wxEVT_COMBOBOX, ID_COMBOBOX_SEARCH_WORDS);
        chosen.SetInt(0);
        frame->ProcessWindowEvent(chosen);
    }

    void Choose(wxChoice* choice, int index)
    {
        choice->SetSelection(index);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetEventObject(choice);
        event.SetInt(index);
        frame->ProcessWindowEvent(event);
    }

    // Types the words and presses a search button; returns when the search has ended.
    void SearchFor(const std::string& text, int button = ID_BUTTON_SEARCH_YOUTUBE)
    {
        frame->searchWordsCombo->SetValue(wxString::FromUTF8(text));
        Press(button);
        ProcessPendingEvents();
    }

    void Press(int button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button);
        click.SetEventObject(frame->FindWindow(button));
        frame->ProcessWindowEvent(click);
    }

    void ClickCell(int row, int column, bool ctrl = false, wxEventType type = wxEVT_GRID_CELL_LEFT_CLICK)
    {
        wxKeyboardState keys(ctrl);
        wxGridEvent event(frame->resultGrid->GetId(), type, frame->resultGrid, row, column, -1, -1, true, keys);
        frame->ProcessWindowEvent(event);
    }

    int Rows() const { return frame->resultGrid->GetNumberRows(); }
    std::string CellText(int row, int column) const { return Utf8(frame->resultGrid->GetCellValue(row, column)); }
    int RowOf(const std::string& id) const
    {
        for (int row = 0; row < Rows(); ++row)
            if (Utf8(frame->resultGrid->GetRowLabelValue(row)) == id)
                return row;
        return -1;
    }
    int Marked() const
    {
        int marked = 0;
        for (const auto& entry : frame->videoDB->entries)
            marked += entry->selected;
        return marked;
    }
    size_t FeedRequests() const { return FeedRequestsFor(""); }
    // Those whose query holds the text.
    size_t FeedRequestsFor(const std::string& text) const
    {
        size_t count = 0;
        for (const FakeRequest& r : site.Requests())
            count += r["path"] == "/feeds/api/videos" && r["query"].find(text) != std::string::npos;
        return count;
    }

    ScratchBundle bundle;
    FakeSite& site;
    frmMain* frame = nullptr;
};

}  // namespace

TEST(KeywordHistory, FillsTheBoxAndWritesItBack)
{
    ScratchBundle bundle;
    ASSERT_TRUE(wxMkdir("./data"));
    struct Case {
        const char* file;  // nullptr: no file
        std::vector<std::string> items;
        const char* text;
        const char* written;
    } cases[] = {
        {"a\nb\nc\n", {"(Clean History)", "c", "b", "a"}, "c", "a\nb\nc\n"},
        {nullptr, {"(Clean History)"}, "", ""},
        {"a\n\nb\n", {"(Clean History)", "b", "", "a"}, "b", "a\n\nb\n"},
    };
    for (const Case& c : cases) {
        unlink("./data/keyword-utf8.txt");
        if (c.file)
            WriteFile("./data/keyword-utf8.txt", c.file);
        auto* window = new wxFrame(nullptr, wxID_ANY, "history");
        auto* combo = new wxComboBox(window, wxID_ANY);
        {
            KeywordDB history(combo);
            EXPECT_EQ(Items(combo), c.items) << (c.file ? c.file : "(no file)");
            EXPECT_EQ(Utf8(combo->GetValue()), c.text);
        }
        EXPECT_EQ(ReadFile("./data/keyword-utf8.txt"), c.written);
        window->Destroy();
    }
    ProcessPendingEvents();
}

// Through the box: a new word makes the history be rewritten, and each old line comes
// back with its bytes; after Clean History a word is written as it is shown.
TEST(KeywordHistory, LinesKeepTheirBytesUntilTheHistoryIsCleared)
{
    ScratchBundle bundle;
    ASSERT_TRUE(wxMkdir("./data"));
    const std::string file = "x\xef\xbf\xbd\nx\xff\nabc\r\n";
    struct Case {
        bool clean;
        const char* written;
    } cases[] = {
        {false, "x\xef\xbf\xbd\nx\xff\nabc\r\nnew\n"},
        {true, "abc\n"},
    };
    for (const Case& c : cases) {
        WriteFile("./data/keyword-utf8.txt", file);
        auto* window = new wxFrame(nullptr, wxID_ANY, "history");
        auto* combo = new wxComboBox(window, wxID_ANY);
        {
            KeywordDB history(combo);
            if (c.clean)
                history.Clean();
            combo->Insert(c.clean ? "abc" : "new", 1);
        }
        EXPECT_EQ(ReadFile("./data/keyword-utf8.txt"), c.written) << (c.clean ? "cleaned" : "kept");
        window->Destroy();
    }
    ProcessPendingEvents();
}

TEST_F(SearchPageTest, YouTubeWordsAndTheirViews)
{
    OpenWindow();
    Choose(frame->spaceChoice, VIEW_AND);
    SearchFor("y:5 \xe3\x80\x80 y:3  ");  // a blank, an ideographic space and blanks between
    EXPECT_EQ(frame->keywordCount, 2);
    EXPECT_EQ(FeedRequests(), 2u);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Utf8(frame->hitsLabel->GetLabel()), "3 Hits");
    EXPECT_FALSE(frame->searchBox->IsShown());
    Choose(frame->spaceChoice, 2);  // OR
    EXPECT_EQ(Rows(), 5);
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_YOUTUBE);
    EXPECT_EQ(frame->youTubeSiteMark->GetSize().GetWidth(), frame->youTubeSearchButton->GetSize().GetWidth());
    EXPECT_EQ(frame->nicoSiteMark->GetSize().GetWidth(), 0);
    EXPECT_EQ(Items(frame->searchWordsCombo)[1], "y:5 \xe3\x80\x80 y:3");

    Choose(frame->sortChoice, SORT_REF_ASC);
    EXPECT_EQ(Utf8(frame->resultGrid->GetRowLabelValue(0)), "ytr00001");
    EXPECT_EQ(CellText(0, 1), "10/03/02");
    EXPECT_EQ(CellText(0, 2), "99K");
    EXPECT_EQ(CellText(0, 3), "61");
    EXPECT_EQ(CellText(0, 5), "About clip 1");
}

TEST_F(SearchPageTest, NicoTakesTheWholeTextAsOneWord)
{
    OpenWindow();
    Choose(frame->spaceChoice, VIEW_AND);
    SearchFor("cats dogs", ID_BUTTON_SEARCH_NICO);
    EXPECT_EQ(frame->keywordCount, 1);
    bool searched = false;
    for (const FakeRequest& r : site.Requests())
        searched = searched || (r["path"] == "/search/cats+dogs" && r["keyword"] == "cats dogs");
    EXPECT_TRUE(searched);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_NICOVIDEO);
    EXPECT_EQ(frame->youTubeSiteMark->GetSize().GetWidth(), 0);
}

TEST_F(SearchPageTest, MarksByHandAndByCount)
{
    OpenWindow();
    SearchFor("y:25");
    ASSERT_EQ(Rows(), 25);
    Choose(frame->batchSelectChoice, 20);  // 10 %
    EXPECT_EQ(Marked(), 2);
    EXPECT_EQ(CellText(0, 0), "(*)");
    EXPECT_EQ(CellText(1, 0), "(*)");
    EXPECT_EQ(CellText(2, 0), "");
    ClickCell(0, 0);
    EXPECT_EQ(CellText(0, 0), "");
    EXPECT_EQ(Marked(), 1);
    const std::string id = Utf8(frame->resultGrid->GetRowLabelValue(0));
    EXPECT_EQ(Utf8(frame->statusBar->GetStatusText(0)), std::string("http://" QUIRVEL_HOST_YOUTUBE "/watch?v=") + id);
    Choose(frame->batchSelectChoice, 10);  // 1000 hits
    EXPECT_EQ(Marked(), 25);

    // "(Clean History)" empties the box and the grid; the table stays.
    ChooseCleanHistory();
    EXPECT_EQ(Items(frame->searchWordsCombo), std::vector<std::string>{"(Clean History)"});
    EXPECT_EQ(Rows(), 0);
    Choose(frame->batchSelectChoice, 1);  // only rows that exist are touched
    EXPECT_EQ(Marked(), 1);
    Choose(frame->sortChoice, SORT_DL_ASC);  // the previous results are listed again
    EXPECT_EQ(Rows(), 25);
    EXPECT_EQ(CellText(0, 0), "(*)");
}

TEST_F(SearchPageTest, CtrlClickCopiesTheRow)
{
    OpenWindow();
    SearchFor("y:3");
    const int row = RowOf("ytr00001");
    ASSERT_GE(row, 0);
    ClickCell(row, 4, true);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(Utf8(data.GetText()), "\"http://" QUIRVEL_HOST_YOUTUBE "/watch?v=ytr00001\",\"10/03/02\",\"99K\",\"61\","
                                    "\"\xe3\x82\xaf\xe3\x83\xaa\xe3\x83\x83\xe3\x83\x97 1 y:3\",\"About clip 1\"");
    WaitUntil([] { return LeftoverTempFiles() == 0; });
}

TEST_F(SearchPageTest, ThumbnailShownAndAFailedOneHarmless)
{
    OpenWindow();
    SearchFor("y:3");
    ClickCell(RowOf("ytr00002"), 1);  // not a picture
    ASSERT_TRUE(WaitUntil([] { return LeftoverTempFiles() == 0; }));
    EXPECT_FALSE(frame->thumbnailBitmap->GetBitmap().IsOk());
    ClickCell(RowOf("ytr00001"), 1);
    ASSERT_TRUE(WaitUntil([&] { return frame->thumbnailBitmap->GetBitmap().IsOk(); }));
    const wxSize shown = frame->thumbnailBitmap->GetBitmap().GetSize();
    EXPECT_EQ(shown, ThumbnailSize(shown.GetHeight()));
    EXPECT_GT(shown.GetHeight(), 0);
    EXPECT_EQ(frame->mainNotebook->GetSelection(), CurlParam::MODE_RETRIEVAL);
    EXPECT_TRUE(AnsweredDialogs().empty());
    WaitUntil([] { return LeftoverTempFiles() == 0; });
}

TEST(ThumbnailSize, FourToThree)
{
    EXPECT_EQ(ThumbnailSize(90), wxSize(120, 90));
    EXPECT_EQ(ThumbnailSize(100), wxSize(133, 100));
}

TEST_F(SearchPageTest, DoubleClickOpensTheWatchPage)
{
    OpenWindow();
    SearchFor("y:3");
    frame->youTubeQualityChoice->SetSelection(0);
    ClickCell(RowOf("ytr00003"), 2, false, wxEVT_GRID_CELL_LEFT_DCLICK);
    const std::string watch = "http://" QUIRVEL_HOST_YOUTUBE "/watch?v=ytr00003";
    EXPECT_EQ(Utf8(frame->simpleUrlText->GetValue()), watch);
    EXPECT_EQ(Utf8(frame->batchUrlText->GetValue()), watch);
    EXPECT_TRUE(XdgOpenLog(bundle).WaitForOpened(watch)) << "Safari's stand-in did not open the page";
    frame->youTubeQualityChoice->SetSelection(2);
    ClickCell(RowOf("ytr00003"), 2, false, wxEVT_GRID_CELL_LEFT_DCLICK);
    EXPECT_EQ(Utf8(frame->simpleUrlText->GetValue()), watch + "&fmt=18");
}

TEST_F(SearchPageTest, SearchInProgressIgnoresASecondClickAndTheGrid)
{
    OpenWindow();
    SearchFor("y:3");
    const int rows = Rows();
    wxTheApp->CallAfter([this] {
        frame->searchWordsCombo->SetValue("y:120");
        Press(ID_BUTTON_SEARCH_YOUTUBE);  // ignored: a search runs
        Press(ID_BUTTON_SEARCH_NICO);
        ClickCell(0, 0);
        EXPECT_TRUE(frame->searchBox->IsShown());
        site.Release("yt-search");
    });
    site.ClearLog();
    SearchFor("hold");
    EXPECT_EQ(FeedRequests(), 1u);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(rows, 3);
}

TEST_F(SearchPageTest, ProgressBoxShowsTextsAndCancels)
{
    OpenWindow();
    wxCommandEvent progress(wxEVT_MENU, ID_CURL_DOWNLOAD_MESSAGE);
    progress.SetString("Search download for cats   (2/5)");
    frame->searchBox->ProcessWindowEvent(progress);
    EXPECT_EQ(Utf8(frame->searchBox->messageLabel->GetLabel()), "Search download for cats   (2/5)");

    wxTheApp->CallAfter([this] {
        wxCommandEvent cancel(wxEVT_BUTTON, ID_BUTTON_SEARCH_CANCEL);
        cancel.SetEventObject(frame->searchBox->cancelButton);
        frame->searchBox->ProcessWindowEvent(cancel);
        EXPECT_FALSE(frame->searchBox->IsShown());
        site.Release("yt-search");
    });
    SearchFor("hold");
    EXPECT_EQ(Rows(), 0);  // the cancelled search left nothing
    EXPECT_EQ(frame->videoDB->GetHashMapCounts(), 0);
}

// The box's close box and Escape do what its Cancel does: cancelled before its first
// page of three, the search fetches no page and the table is emptied.
TEST_F(SearchPageTest, ProgressBoxClosedOrEscapedCancels)
{
    OpenWindow();
    const std::function<void(wxDialog*)> closings[] = {
        [](wxDialog* box) { box->Close(); },
        [](wxDialog* box) {
            wxKeyEvent escape(wxEVT_CHAR_HOOK);
            escape.m_keyCode = WXK_ESCAPE;
            escape.SetEventObject(box);
            box->ProcessWindowEvent(escape);
        },
    };
    for (const auto& close : closings) {
        site.ClearLog();
        wxTheApp->CallAfter([this, close] {
            close(frame->searchBox.get());
            EXPECT_FALSE(frame->searchBox->IsShown());
            site.Release("yt-search");
        });
        SearchFor("hold:120");
        EXPECT_EQ(FeedRequests(), 0u);
        EXPECT_EQ(Rows(), 0);
        EXPECT_EQ(frame->videoDB->GetHashMapCounts(), 0);
    }
}

TEST_F(SearchPageTest, ClosingDuringASearchClosesAfterIt)
{
    OpenWindow();
    wxWeakRef<frmMain> window(frame);
    wxTheApp->CallAfter([this] {
        EXPECT_FALSE(frame->Close());  // vetoed until the search returns
        site.Release("yt-search");
    });
    SearchFor("hold");
    ASSERT_TRUE(WaitUntil([&] { return !window; }));
    frame = nullptr;
    EXPECT_EQ(ReadFile("./data/search-utf8.csv"), "youtube\n");  // cancelled: nothing kept
}

// While the site holds a page, the event loop goes on (a timer ticks, a second search
// click is ignored), and each way of cancelling ends the page's curl and the search
// at once; the main window's close box then closes the window after the search.
TEST_F(SearchPageTest, HeldPageIsEndedAtOnceByEveryCancel)
{
    OpenWindow();
    wxWeakRef<frmMain> window(frame);
    const std::pair<const char*, std::function<void()>> cancels[] = {
        {"Cancel",
         [this] {
             Press(ID_BUTTON_SEARCH_YOUTUBE);  // ignored: a search runs
             Press(ID_BUTTON_SEARCH_NICO);
             ClickButton(frame->searchBox.get(), ID_BUTTON_SEARCH_CANCEL);
         }},
        {"box's close box", [this] { frame->searchBox->Close(); }},
        {"Escape",
         [this] {
             wxKeyEvent escape(wxEVT_CHAR_HOOK);
             escape.m_keyCode = WXK_ESCAPE;
             escape.SetEventObject(frame->searchBox.get());
             frame->searchBox->ProcessWindowEvent(escape);
         }},
        {"main window's close box", [this] { EXPECT_FALSE(frame->Close()); }},
    };
    for (const auto& [name, cancel] : cancels) {
        static int searches = 0;
        const std::string held = "held" + std::to_string(getpid()) + "n" + std::to_string(++searches);
        site.ClearLog();
        int heldTicks = 0;  // ticks that came while the page was held
        std::chrono::steady_clock::time_point cancelledAt;
        const std::function<void()>& cancelling = cancel;
        Ticker ticker([&] {
            if (cancelledAt.time_since_epoch().count() != 0 || FeedRequestsFor(held) != 1 || ProcessesWith(held) != 1)
                return;
            if (++heldTicks < 5)
                return;
            cancelling();
            cancelledAt = std::chrono::steady_clock::now();
        });
        SearchFor("wait:" + held);
        const auto took = std::chrono::steady_clock::now() - cancelledAt;
        ticker.Stop();
        ASSERT_NE(cancelledAt.time_since_epoch().count(), 0) << name << ": the page was never seen held";
        EXPECT_LT(took, std::chrono::seconds(1)) << name;
        EXPECT_EQ(ProcessesWith(held), 0) << name << ": the page's curl still runs";
        EXPECT_EQ(FeedRequestsFor(held), 1u) << name;
        site.Release("yt-search/" + held);
        if (!window)
            break;  // closed after the search, as its close box asked
        EXPECT_EQ(frame->videoDB->GetHashMapCounts(), 0) << name;
        EXPECT_FALSE(frame->searchBox->IsShown()) << name;
    }
    ASSERT_TRUE(WaitUntil([&] { return !window; }));
    frame = nullptr;
}

TEST_F(SearchPageTest, CleanHistoryThenOneSearchKeepsOneWord)
{
    ASSERT_TRUE(wxMkdir("./data"));
    WriteFile("./data/keyword-utf8.txt", "old\nY:3\n");
    OpenWindow();
    EXPECT_EQ(Items(frame->searchWordsCombo), (std::vector<std::string>{"(Clean History)", "Y:3", "old"}));
    SearchFor("y:3");  // the same word in other letter case moves to the top
    EXPECT_EQ(Items(frame->searchWordsCombo), (std::vector<std::string>{"(Clean History)", "y:3", "old"}));
    ChooseCleanHistory();
    SearchFor("x");
    CloseWindow();
    EXPECT_EQ(ReadFile("./data/keyword-utf8.txt"), "x\n");
}

TEST_F(SearchPageTest, PlayButtonOpensThePlayerThroughTheStandIn)
{
    // Stand-ins of the programs open starts: they only log.
    const std::string bin = bundle.Root() + "/fakebin";
    mkdir(bin.c_str(), 0755);
    for (const char* tool : {"ffplay", "xdg-open"}) {
        WriteFile(bin + "/" + tool, std::string("#!/bin/sh\necho \"") + tool + " $*\" >> " + bundle.Root() +
                                        "/started.log\n");
        chmod((bin + "/" + tool).c_str(), 0755);
    }
    const std::string path = getenv("PATH");
    setenv("PATH", (bin + ":" + path).c_str(), 1);
    OpenWindow();
    frame->currentOutputFile = wxString::FromUTF8(bundle.Root() + "/clip one.mp4");
    Press(ID_BITMAPBUTTON_MOVIEPLAY);
    setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(bundle.Root() + "/started.log"); }));
    EXPECT_EQ(ReadFile(bundle.Root() + "/started.log"), "ffplay " + bundle.Root() + "/clip one.mp4\n");
    const std::string log = ReadFile(bundle.PlatformLog());
    EXPECT_NE(log.find("\"program\": \"ffplay\""), std::string::npos) << log;
    EXPECT_NE(log.find("MPlayer OSX.app"), std::string::npos) << log;
}

TEST_F(SearchPageTest, MissingLoginOrWordsSearchNothing)
{
    OpenWindow();
    frame->nicoLogin[NICO_PASSWORD] = "";
    QueueModalAnswer(wxID_CANCEL);  // the login dialog, left without a password
    QueueModalAnswer(wxID_OK);
    SearchFor("cats", ID_BUTTON_SEARCH_NICO);
    QueueModalAnswer(wxID_OK);
    SearchFor("   ");
    EXPECT_EQ(AnsweredDialogs(), (std::vector<std::string>{
                                     "dlgVistaSetting",
                                     "Please Input NicoNico-Douga's LoginID & Password. [File]-[Login setting] panel.",
                                     "Please input keywords"}));
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_YOUTUBE);  // the start's: no search ran
}

// An empty word box only asks for words: the niconico results on show keep their
// site, its mark, their marks and rows, so their addresses and the stored file's
// header stay niconico's, also after a restart.
TEST_F(SearchPageTest, EmptySearchLeavesTheResultsOnShowAsTheyWere)
{
    const std::string stored = StoreNicoResults();
    ASSERT_EQ(stored.substr(0, 9), "niconico\n");

    OpenWindow();
    const int marked = Marked();
    QueueModalAnswer(wxID_OK);
    SearchFor("  ");
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"Please input keywords"});
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_NICOVIDEO);
    EXPECT_TRUE(frame->nicoSiteMark->IsShown());
    EXPECT_FALSE(frame->youTubeSiteMark->IsShown());
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Marked(), marked);
    CloseWindow();
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/data/search-utf8.csv"), stored);

    OpenWindow();
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_NICOVIDEO);
}

TEST_F(SearchPageTest, ResultsAndTheirSiteSurviveARestart)
{
    OpenWindow();
    Choose(frame->spaceChoice, VIEW_AND);
    SearchFor("cats", ID_BUTTON_SEARCH_NICO);
    ClickCell(0, 0);
    const std::string marked = Utf8(frame->resultGrid->GetRowLabelValue(0));
    CloseWindow();

    OpenWindow();
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_NICOVIDEO);
    EXPECT_EQ(frame->keywordCount, 1);
    EXPECT_EQ(frame->spaceChoice->GetSelection(), VIEW_AND);
    ASSERT_EQ(Rows(), 3);
    EXPECT_EQ(CellText(RowOf(marked), 0), "(*)");
    EXPECT_EQ(Utf8(frame->searchWordsCombo->GetValue()), "cats");
}

// Every page request failed (nothing listens where the sites should be): the search
// says so, and the results, their marks, the grid and the stored file stay as they were.
TEST_F(SearchPageTest, SearchThatGotNoPageKeepsTheLastResults)
{
    const std::string stored = StoreNicoResults();

    OpenWindow();
    WriteFile(bundle.Home() + "/.curlrc", "connect-to = \"::127.0.0.1:" + std::to_string(ClosedPort()) + "\"\n");
    QueueModalAnswer(wxID_OK);
    SearchFor("y:4");

    // curl could not connect: exit 7, as the wait status that every notice shows
    const std::string failed = "Connection Failed. Check proxy. Try again: " + std::to_string(7 << 8);
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{failed});
    EXPECT_EQ(Utf8(frame->statusBar->GetStatusText(0)), failed);
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Utf8(frame->hitsLabel->GetLabelText()), "3 Hits");
    EXPECT_EQ(frame->searchSite, CurlParam::SITE_NICOVIDEO);
    CloseWindow();
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/data/search-utf8.csv"), stored);
}

// The window's marks go through the table: a mark clicked or set by "Batch DL Select"
// is in the file the close saves, and a window that changed nothing leaves the file.
TEST_F(SearchPageTest, TheCloseSavesTheMarksMadeInTheWindowAndNothingElse)
{
    const std::string path = bundle.MacOS() + "/data/search-utf8.csv";
    const auto stored = [](const char* first, const char* second) {
        return std::string("youtube\n\"ytm1\",\"a\",\"1\",\"2\",\"3\",\"\",\"") + first +
               "\",\"1\",\"\"\n\"ytm2\",\"b\",\"1\",\"2\",\"3\",\"\",\"" + second + "\",\"1\",\"\"\n";
    };
    ASSERT_TRUE(wxMkdir(bundle.MacOS() + "/data"));
    WriteFile(path, stored("0", "0"));
    const auto untouched = FileInode(path);
    OpenWindow();
    CloseWindow();
    EXPECT_EQ(FileInode(path), untouched) << "an unchanged table was written";

    OpenWindow();
    ClickCell(RowOf("ytm2"), 0);
    CloseWindow();
    EXPECT_EQ(ReadFile(path), stored("0", "1"));

    OpenWindow();
    Choose(frame->batchSelectChoice, 10);  // 1000 hits
    CloseWindow();
    EXPECT_EQ(ReadFile(path), stored("1", "1"));
}

TEST_F(SearchPageTest, BacktrackingIdPatternFromTheServerFindsNothingAtOnce)
{
    // Stored as an update description leaves it; on a page of 30 results this pattern
    // backtracks for minutes when nothing bounds it.
    const wxString runaway = wxS("(?:.*?<){2}Q");
    {
        wxFileConfig config(SETTINGS_APP_NAME, wxEmptyString, SettingsFileName(), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        config.Write("param/NicoPatternId", runaway);
        config.Flush();
    }
    OpenWindow();
    ASSERT_EQ(frame->serverParams->nicoPatternId, runaway);
    const auto started = std::chrono::steady_clock::now();
    SearchFor("n:30", ID_BUTTON_SEARCH_NICO);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    size_t pages = 0;
    for (const FakeRequest& r : site.Requests())
        pages += r["keyword"] == "n:30";
    EXPECT_EQ(pages, 1u);  // no ids on the first page: the word is done
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_FALSE(frame->searchBox->IsShown());
    EXPECT_EQ(frame->serverParams->nicoPatternId, runaway);
}

// Outside data stored by earlier runs must not hold up the start: a result file
// larger than the table reads and a long word history.
TEST_F(SearchPageTest, LargeStoredResultsAndHistoryOpenInSeconds)
{
    ASSERT_TRUE(wxMkdir("./data"));
    constexpr int STORED = 200000, WORDS = 10000;
    WriteStoredSearchData(STORED, WORDS);

    const auto start = std::chrono::steady_clock::now();
    OpenWindow();
    Choose(frame->sortChoice, SORT_TITLE_ASC);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 10.0) << "the window took that long to open and sort";
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(Rows(), STORED);
    // The box holds the most recent words, newest on top.
    ASSERT_EQ(frame->searchWordsCombo->GetCount(), unsigned(MAX_LOADED_KEYWORDS + 1));
    EXPECT_EQ(Utf8(frame->searchWordsCombo->GetString(1)), "word 9999");
    EXPECT_EQ(Utf8(frame->searchWordsCombo->GetString(MAX_LOADED_KEYWORDS)),
              "word " + std::to_string(WORDS - MAX_LOADED_KEYWORDS));
    EXPECT_EQ(Utf8(frame->searchWordsCombo->GetValue()), "word 9999");
}

// A history longer than the box shows: 1,003 words, of which "word 0" to "word 2" are
// only kept beside the box.
class LongHistoryTest : public SearchPageTest {
protected:
    static constexpr int WORDS = MAX_LOADED_KEYWORDS + 3;

    void SetUp() override
    {
        ASSERT_TRUE(wxMkdir("./data"));
        WriteStoredSearchData(0, WORDS);
        OpenWindow();
        ASSERT_EQ(frame->searchWordsCombo->GetCount(), unsigned(MAX_LOADED_KEYWORDS + 1));
    }
};

TEST_F(LongHistoryTest, AnUnshownWordSearchedAgainMovesToTheTopOnce)
{
    SearchFor("Word 1");  // the same word in other letter case
    EXPECT_EQ(Utf8(frame->searchWordsCombo->GetString(1)), "Word 1");
    EXPECT_EQ(frame->searchWordsCombo->GetCount(), unsigned(MAX_LOADED_KEYWORDS + 2));
    CloseWindow();
    std::string expected = "word 0\n";
    for (int i = 2; i < WORDS; ++i)
        expected += "word " + std::to_string(i) + "\n";
    EXPECT_EQ(ReadFile("./data/keyword-utf8.txt"), expected + "Word 1\n");
}

TEST_F(LongHistoryTest, CleanHistoryForgetsTheUnshownWordsToo)
{
    ChooseCleanHistory();
    SearchFor("x");
    CloseWindow();
    EXPECT_EQ(ReadFile("./data/keyword-utf8.txt"), "x\n");
}
