// The links picker against the fake sites, opened by the main window's button: each
// rule kind of tests/fixtures/links/rules.txt, both logins, duplicate ids, marks and
// "Add to download list", and no fetch without a rule file.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/dlgLinks.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <chrono>
#include <dirent.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// The path is fixed when the test is built from the source folder; SetUp copies this file into
// each scratch bundle.
const std::string kRules = QUIRVEL_SOURCE_DIR "/tests/fixtures/links/rules.txt";
// The title fetches of an id-only rule run inside a progress box shown modal: let it show.
constexpr int TITLE_PROGRESS_BOX = wxID_NONE;

// One grid row as columns 1 to 3 (site, id, title); the mark column is left out, so marks never
// affect row comparisons.
struct Row {
    std::string site, id, title;
    bool operator==(const Row& other) const
    {
        return site == other.site && id == other.id && title == other.title;
    }
};

// Lets gtest print Rows in readable form when an EXPECT_EQ on them fails.
std::ostream& operator<<(std::ostream& out, const Row& row)
{
    return out << "{" << row.site << ", " << row.id << ", " << row.title << "}";
}

// Sends the grid event straight to the grid's handler, so the picker's click handlers run at once
// with no real mouse; twice makes it a double click.
void ClickCell(dlgLinks* picker, int row, int col, bool twice = false)
{
    wxGridEvent event(picker->grid->GetId(), twice ? wxEVT_GRID_CELL_LEFT_DCLICK : wxEVT_GRID_CELL_LEFT_CLICK,
                      picker->grid, row, col);
    picker->grid->GetEventHandler()->ProcessEvent(event);
}

class LinksPicker : public testing::Test {
protected:
    FakeSite& site = FakeSite::Get();
    ScratchBundle bundle;
    frmMain* frame = nullptr;

    // A new main window for each test, so login fields, the batch list and the notebook page start
    // fresh.
    void SetUp() override
    {
        site.WriteCurlrc(bundle.Home());
        frame = new frmMain(nullptr, ID_FRMMAIN);
        // The picker finds its rules in the bundle's data folder; NoRuleFileMeansNoFetch deletes
        // this copy.
        WriteFile(bundle.MacOS() + "/data/rules.txt", ReadFile(kRules));
        site.ClearLog();
    }
    // Destroy only schedules the delete of a top-level window; ProcessIdle carries it out before
    // the scratch bundle goes away.
    void TearDown() override
    {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    // Opens the picker on the address (through the simple page's box) and runs
    // steps on the shown dialog; the last step must end it.
    void WithPicker(const std::string& address, std::function<void(dlgLinks*)> steps)
    {
        // The picker is modal, so the button's ProcessEvent returns only after it closes. The
        // queued callback runs when the picker is shown, and CallAfter then runs the steps inside
        // its modal loop. If the steps never end the picker, the test hangs.
        frame->simpleUrlText->SetValue(wxString::FromUTF8(address));
        bool ran = false;
        QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
            auto* picker = dynamic_cast<dlgLinks*>(dialog);
            // A failed ASSERT here returns only from this lambda, and the ran flag stays false.
            ASSERT_NE(picker, nullptr);
            picker->CallAfter([&, picker] {
                ran = true;
                steps(picker);
            });
        });
        wxCommandEvent click(wxEVT_BUTTON, ID_BUTTON_ADD_LINKS_FROM_PAGE);
        frame->addLinksButton->GetEventHandler()->ProcessEvent(click);
        EXPECT_TRUE(ran);
    }
    // Updates, then takes the rows and the hits text, and cancels the picker.
    // answers: for the message boxes the update shows.
    std::vector<Row> UpdatedRows(const std::string& address, std::string* hits = nullptr,
                                 std::vector<int> answers = {})
    {
        std::vector<Row> rows;
        WithPicker(address, [&](dlgLinks* picker) {
            // Queued inside the steps, after the picker's own answer is used, so they answer only
            // the boxes the update opens, in order.
            for (int answer : answers)
                QueueModalAnswer(answer);
            ClickButton(picker, ID_BUTTON_LINKS_UPDATE);
            rows = Rows(picker);
            if (hits)
                *hits = picker->hitsLabel->GetLabel().utf8_string();
            // After an update the button is enabled again, the focus is on the grid and the status
            // text is empty; each test checks this through UpdatedRows.
            EXPECT_TRUE(picker->updateButton->IsEnabled());
            wxWindow* focus = wxWindow::FindFocus();
            EXPECT_TRUE(focus && (focus == picker->grid || picker->grid->IsDescendant(focus)));
            EXPECT_EQ(picker->statusBar->GetStatusText(0), "");
            ClickButton(picker, wxID_CANCEL);
        });
        return rows;
    }
    static std::vector<Row> Rows(dlgLinks* picker)
    {
        std::vector<Row> rows;
        for (int r = 0; r < picker->grid->GetNumberRows(); ++r)
            rows.push_back({picker->grid->GetCellValue(r, 1).utf8_string(), picker->grid->GetCellValue(r, 2).utf8_string(),
                            picker->grid->GetCellValue(r, 3).utf8_string()});
        return rows;
    }
    std::vector<FakeRequest> RequestsTo(const std::string& host, const std::string& path) const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : site.Requests())
            if (request["done"] == "true" && request["host"] == host && request["path"] == path)
                found.push_back(request);
        return found;
    }
    // Files left in ./temp/ by TempFile ("_tmp.*").
    std::vector<std::string> LeftoverTempFiles() const
    {
        std::vector<std::string> names;
        // A missing temp folder gives an empty list, which passes the emptiness checks.
        if (DIR* folder = opendir((bundle.MacOS() + "/temp").c_str())) {
            while (dirent* entry = readdir(folder))
                if (std::string(entry->d_name).rfind("_tmp.", 0) == 0)
                    names.push_back(entry->d_name);
            closedir(folder);
        }
        return names;
    }
};

}  // namespace

TEST_F(LinksPicker, BuiltAsTheMainWindowAsksAndStartsEmpty)
{
    WithPicker("http://www.links.example/list", [](dlgLinks* picker) {
        EXPECT_EQ(picker->GetId(), ID_DLGLINKS);
        EXPECT_EQ(picker->GetTitle(), "dlgLinks");
        EXPECT_EQ(picker->GetParent(), nullptr);
        EXPECT_EQ(picker->urlText->GetValue(), "http://www.links.example/list");
        EXPECT_NE(picker->urlText->GetDropTarget(), nullptr);
        EXPECT_EQ(picker->grid->GetNumberRows(), 0);
        EXPECT_EQ(picker->grid->GetNumberCols(), 4);
        EXPECT_EQ(picker->grid->GetRowLabelSize(), 0);
        const char* labels[] = {"DL", "Site", "Movie ID", "Movie Title"};
        const int widths[] = {10, 30, 120, 1500};
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(picker->grid->GetColLabelValue(c), labels[c]);
            // Checks only a lower bound, because the grid may widen a column past the width it was
            // given.
            EXPECT_GE(picker->grid->GetColSize(c), widths[c]);  // at least as specified
        }
        EXPECT_EQ(picker->hitsLabel->GetLabel(), "0 Hits");
        bool addressLabel = false;
        for (wxWindow* child : picker->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                addressLabel = addressLabel || label->GetLabelText() == "Page URL    Drag & Drop text";
        EXPECT_TRUE(addressLabel);
        // Each of the five buttons must have a tooltip equal to its label.
        for (wxButton* button : {picker->updateButton, picker->selectAllButton, picker->deselectAllButton,
                                 picker->cancelButton, picker->addButton})
            EXPECT_EQ(button->GetToolTipText(), button->GetLabel());
        EXPECT_EQ(picker->addButton->GetId(), wxID_OK);
        EXPECT_EQ(picker->cancelButton->GetId(), wxID_CANCEL);
        ClickButton(picker, wxID_CANCEL);
    });
}

TEST_F(LinksPicker, NoRuleFileMeansNoFetch)
{
    // remove returns 0 only when the file existed, so this also proves SetUp copied it.
    ASSERT_EQ(remove((bundle.MacOS() + "/data/rules.txt").c_str()), 0);
    std::string hits;
    EXPECT_TRUE(UpdatedRows("http://www.links.example/list", &hits).empty());
    EXPECT_EQ(hits, "0 Hits");
    EXPECT_TRUE(site.Requests().empty());
}

TEST_F(LinksPicker, OnlyWebAddressesAreFetched)
{
    // None of these addresses starts with a web scheme: a file address, one without a scheme, one
    // that begins with a dash, and an empty one. The log must stay empty for all four.
    for (const char* address : {"file:///etc/passwd", "www.links.example/list", "-K/etc/passwd", ""})
        EXPECT_TRUE(UpdatedRows(address).empty()) << address;
    EXPECT_TRUE(site.Requests().empty());
}

TEST_F(LinksPicker, TitledLinksOfAPageListedOnceEach)
{
    std::string hits;
    const std::vector<Row> rows = UpdatedRows("http://www.links.example/list", &hits);
    // Five links are counted, but only two rows are shown.
    EXPECT_EQ(rows, (std::vector<Row>{{"Y", "ytlink01", "First clip"}, {"Y", "ytlink02", "Second clip"}}));
    EXPECT_EQ(hits, "5 Hits");  // duplicates and the id that makes no row included
    ASSERT_EQ(RequestsTo("www.links.example", "/list").size(), 1u);
    EXPECT_EQ(RequestsTo("www.links.example", "/list")[0]["cookies"], "");
    // The page is the only request, so both titles come from the page itself.
    EXPECT_EQ(site.Requests().size(), 1u);  // the page only
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(LinksPicker, IdOnlyRulesEachAddTheirSiteAndTitlesComeFromWatchPages)
{
    std::string hits;
    // Each id-only rule adds rows under its own site letter; ids of a site the picker knows no
    // watch page for get "-" and no title.
    const std::vector<Row> rows = UpdatedRows("http://www.links.example/mixed", &hits, {TITLE_PROGRESS_BOX});
    EXPECT_EQ(rows, (std::vector<Row>{{"Y", "ytmix01", "clip ytmix01"},
                                      {"N", "sm9001", "Nico clip sm9001"},
                                      {"N", "sm9002", "Nico clip sm9002"},
                                      {"-", "qq1", ""}}));
    EXPECT_EQ(hits, "1 Hits");  // the count of the last id-only rule
    const std::vector<FakeRequest> youTube = RequestsTo("www.youtube.com", "/watch");
    ASSERT_EQ(youTube.size(), 1u);
    EXPECT_EQ(youTube[0]["query"], "v=ytmix01");
    // Asks for only the first 2048 bytes of the watch page, enough to read the title.
    EXPECT_EQ(youTube[0]["range"], "bytes=0-2047");
    EXPECT_EQ(RequestsTo("www.nicovideo.jp", "/watch/sm9002").size(), 1u);
    // No request is made for an unknown site.
    EXPECT_TRUE(RequestsTo("other.example", "/v/qq1").empty());
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(LinksPicker, PagePastTheSizeLimitIsNotRead)
{
    std::string hits;
    // The page is requested once; the picker then reads none of it, keeps no temp file and adds no
    // rows.
    EXPECT_TRUE(UpdatedRows("http://www.links.example/huge", &hits).empty());
    EXPECT_EQ(hits, "0 Hits");
    EXPECT_EQ(RequestsTo("www.links.example", "/huge").size(), 1u);
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(LinksPicker, TitleFetchesShowTheirProgressAndCancel)
{
    // 300 id-only links: a title fetch each, one after the other. The box's Cancel is
    // clicked with the real mouse, as a box over the modal picker must take it.
    wxString cancelledAt;
    int clicker = -1;
    std::chrono::steady_clock::time_point clicked;
    std::vector<Row> rows;
    WithPicker("http://www.links.example/many", [&](dlgLinks* picker) {
        wxTimer watch;
        QueueModalAnswer(TITLE_PROGRESS_BOX, [&](wxDialog* dialog) {
            auto* box = dynamic_cast<dlgKeywordSearching*>(dialog);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetParent(), picker);
            // Records the box's message at the moment Cancel arrives; Skip lets the box's own
            // Cancel handler run as well.
            box->Bind(
                wxEVT_BUTTON,
                [&cancelledAt, box](wxCommandEvent& event) {
                    cancelledAt = box->messageLabel->GetLabel();
                    event.Skip();
                },
                ID_BUTTON_SEARCH_CANCEL);
            // Looks at the box between the fetches; clicks once the third one is next.
            watch.Bind(wxEVT_TIMER, [&clicker, &clicked, &watch, box](wxTimerEvent&) {
                // Checked every 10 ms. The click is sent only once the box is on screen and its
                // counter shows fetch 3 of 300 as the next one.
                if (!box->IsShownOnScreen() || !box->messageLabel->GetLabel().EndsWith(wxS("(3/300)")))
                    return;
                watch.Stop();
                clicked = std::chrono::steady_clock::now();
                const wxRect button = box->cancelButton->GetScreenRect();
                // The mouse tool moves to the middle of the Cancel button, waits 0.1 s and clicks;
                // the fetches run on while it works, so the box may have moved on before the click
                // lands.
                clicker = StartProgram({"xdotool", "mousemove", std::to_string(button.x + button.width / 2),
                                        std::to_string(button.y + button.height / 2), "sleep", "0.1", "click", "1"});
            });
            watch.Start(10);
        });
        ClickButton(picker, ID_BUTTON_LINKS_UPDATE);
        // The update must return within 10 seconds of the click, so cancelling really stops the
        // remaining title fetches.
        EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::seconds(10));
        watch.Stop();
        rows = Rows(picker);
        EXPECT_TRUE(picker->updateButton->IsEnabled());
        EXPECT_EQ(picker->statusBar->GetStatusText(0), "");
        ClickButton(picker, wxID_CANCEL);
    });
    // A positive value means the mouse tool started; it is then waited on for up to 5 seconds.
    ASSERT_GT(clicker, 0);
    int exitCode = -1;
    EXPECT_TRUE(WaitForExit(clicker, 5000, exitCode));
    // The fetches before the one the box showed when it was cancelled, and no more.
    long next = 0;
    // Reads n from the "(n/300)" counter; row r holds id sm(7001 + r). For example, n = 5 gives
    // the label for sm7005, titles only for rows 0 to 3, and 4 title fetches.
    ASSERT_TRUE(cancelledAt.AfterLast('(').BeforeFirst('/').ToLong(&next)) << cancelledAt;
    EXPECT_EQ(cancelledAt, wxString::Format("Title download for sm%ld   (%ld/300)", 7000 + next, next));
    // Below 3 would mean the click arrived before the counter the timer watched for.
    EXPECT_GE(next, 3);
    ASSERT_EQ(rows.size(), 300u);
    for (long r = 0; r < long(rows.size()); ++r)
        EXPECT_EQ(rows[r].title, r + 1 < next ? "Nico clip " + rows[r].id : "") << rows[r].id;
    size_t titleFetches = 0;
    for (const FakeRequest& request : site.Requests())
        titleFetches += request["host"] == "www.nicovideo.jp" && request["path"].rfind("/watch/", 0) == 0;
    EXPECT_EQ(long(titleFetches), next - 1);
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(LinksPicker, YouTubeLoginBeforeTheList)
{
    // The picker takes these logins from the main window when it updates.
    frame->youTubeLogin[YOUTUBE_MAIL] = "viewer@example.test";
    frame->youTubeLogin[YOUTUBE_PASSWORD] = "s3cret pw";
    const std::vector<Row> rows = UpdatedRows("http://www.youtube.com/my_favorites");
    EXPECT_EQ(rows, (std::vector<Row>{{"Y", "ytfav01", "Fav one"}, {"Y", "ytfav02", "Fav two"}}));
    // The checks follow the login steps in order: the login page, the form post with its fields
    // and the account details, then the sign-in, and the list request carrying the login cookie.
    EXPECT_EQ(RequestsTo("www.youtube.com", "/login").at(0)["query"], "hl=en&gl=US&persist_gl=1&opt_out_ackd=1");
    const FakeRequest form = RequestsTo("www.google.com", "/accounts/ServiceLoginAuth").at(0);
    EXPECT_EQ(form["method"], "POST");
    EXPECT_EQ(form["body"], "GALX=Gx-41_q&ltmpl=sso&uilel=3&signIn=Sign+in&service=youtube&hl=en_US"
                            "&Email=viewer@example.test&Passwd=s3cret pw");
    EXPECT_EQ(form["login"], "ok");
    EXPECT_EQ(RequestsTo("www.youtube.com", "/signin").size(), 1u);
    EXPECT_NE(RequestsTo("www.youtube.com", "/my_favorites").at(0)["cookies"].find("LOGIN_INFO="), std::string::npos);
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_TRUE(LeftoverTempFiles().empty());  // cookie jar and body file gone
}

TEST_F(LinksPicker, MissingLoginIsToldOnceAndSentAnyway)
{
    // With no login set, one message box tells the user, yet the login form is still posted and
    // fails, and the list is still fetched once.
    EXPECT_TRUE(UpdatedRows("http://www.youtube.com/my_favorites", nullptr, {wxID_OK}).empty());
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"You need to enter youtube login info."});
    EXPECT_EQ(RequestsTo("www.google.com", "/accounts/ServiceLoginAuth").at(0)["login"], "failed");
    EXPECT_EQ(RequestsTo("www.youtube.com", "/my_favorites").size(), 1u);

    // Clears what the first half left, so the Nico half sees only its own answers and requests.
    ClearModalAnswers();
    site.ClearLog();
    EXPECT_TRUE(UpdatedRows("http://www.nicovideo.jp/my/mylist", nullptr, {wxID_OK}).empty());
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"NicoNico-Douga Login faled. Please check login setting."});
    // The empty login fields are sent as they are, with mail and password empty.
    EXPECT_EQ(RequestsTo("secure.nicovideo.jp", "/secure/login").at(0)["body"], "mail=&password=");
}

TEST_F(LinksPicker, NicoLoginBeforeTheList)
{
    frame->nicoLogin[NICO_MAIL] = "viewer@example.test";
    frame->nicoLogin[NICO_PASSWORD] = "s3cret pw";
    const std::vector<Row> rows = UpdatedRows("http://www.nicovideo.jp/my/mylist");
    EXPECT_EQ(rows, (std::vector<Row>{{"N", "sm501", "My first"}, {"N", "sm502", "My second"}}));
    const FakeRequest login = RequestsTo("secure.nicovideo.jp", "/secure/login").at(0);
    EXPECT_EQ(login["query"], "site=niconico");
    EXPECT_EQ(login["body"], "mail=viewer@example.test&password=s3cret pw");
    EXPECT_EQ(login["login"], "ok");
    // The list request must carry the session cookie the login set.
    EXPECT_NE(RequestsTo("www.nicovideo.jp", "/my/mylist").at(0)["cookies"].find("user_session="), std::string::npos);
    EXPECT_TRUE(LeftoverTempFiles().empty());
}

TEST_F(LinksPicker, MarkedRowsReachTheBatchList)
{
    // The batch list starts with one line, and OK must append after it rather than replace it.
    frame->batchList->SetValue("http://www.nicovideo.jp/watch/sm1\n");
    frame->mainNotebook->SetSelection(0);
    WithPicker("http://www.links.example/mixed", [](dlgLinks* picker) {
        QueueModalAnswer(TITLE_PROGRESS_BOX);
        ClickButton(picker, ID_BUTTON_LINKS_UPDATE);
        ASSERT_EQ(picker->grid->GetNumberRows(), 4);
        ClickButton(picker, wxID_SELECTALL);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(picker->grid->GetCellValue(r, 0), "(*)");
        ClickButton(picker, ID_BUTTON_LINKS_DESELECT_ALL);
        EXPECT_EQ(picker->grid->GetCellValue(3, 0), "");
        // Row 0 marked; row 2 toggled three times, so it ends marked; row 3 is another site's row.
        ClickCell(picker, 0, 0);
        ClickCell(picker, 2, 0);
        ClickCell(picker, 2, 0);  // unmarked again
        ClickCell(picker, 2, 0);
        ClickCell(picker, 3, 0);  // a row of another site: marked, adds nothing
        ClickCell(picker, 1, 2);  // selects, does not mark
        EXPECT_EQ(picker->grid->GetCellValue(1, 0), "");
        EXPECT_TRUE(picker->grid->IsInSelection(1, 0));
        ClickButton(picker, wxID_OK);
    });
    // Entries are appended in row order, each as its site's watch address; row 3 adds nothing.
    EXPECT_EQ(frame->batchList->GetValue(), "http://www.nicovideo.jp/watch/sm1\n"
                                            "http://www.youtube.com/watch?v=ytmix01\n"
                                            "http://www.nicovideo.jp/watch/sm9002\n");
    EXPECT_EQ(frame->mainNotebook->GetSelection(), 1);
}

TEST_F(LinksPicker, OnlyAnOtherSitesRowMarkedStillClosesOnTheBatchPage)
{
    // Even when only another site's row is marked, OK switches to page 1, with the batch list
    // unchanged.
    frame->mainNotebook->SetSelection(2);
    WithPicker("http://www.links.example/mixed", [](dlgLinks* picker) {
        QueueModalAnswer(TITLE_PROGRESS_BOX);
        ClickButton(picker, ID_BUTTON_LINKS_UPDATE);
        ClickCell(picker, 3, 0);
        ClickButton(picker, wxID_OK);
    });
    EXPECT_EQ(frame->batchList->GetValue(), "");
    EXPECT_EQ(frame->mainNotebook->GetSelection(), 1);
}

TEST_F(LinksPicker, NothingMarkedAsksBeforeClosing)
{
    frame->mainNotebook->SetSelection(0);
    int rowsAfterNo = -1;
    WithPicker("http://www.links.example/list", [&](dlgLinks* picker) {
        // Queued in order and used one per prompt: the first OK gets No, the second gets Yes.
        QueueModalAnswer(wxID_NO);
        QueueModalAnswer(wxID_YES);
        ClickButton(picker, ID_BUTTON_LINKS_UPDATE);
        ClickButton(picker, wxID_OK);  // answered No: stays open with its rows
        rowsAfterNo = picker->grid->GetNumberRows();
        EXPECT_TRUE(picker->IsModal());
        ClickButton(picker, wxID_OK);  // answered Yes: closes
    });
    EXPECT_EQ(rowsAfterNo, 2);
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>(2, "No items selected. Do you want to close?"));
    // Closing after Yes with nothing marked changes neither the page nor the batch list.
    EXPECT_EQ(frame->mainNotebook->GetSelection(), 0);
    EXPECT_EQ(frame->batchList->GetValue(), "");
}

TEST_F(LinksPicker, DroppedTextReplacesTheAddressOnlyBeforeTen5)
{
    WithPicker("http://www.links.example/list", [](dlgLinks* picker) {
        // The last two arguments are the system version parts; 10.4 puts the dropped text into the
        // address.
        EXPECT_TRUE(picker->AddDownloadEntryLinks("http://a.example/1", 10, 4));
        EXPECT_EQ(picker->urlText->GetValue(), "http://a.example/1");
        // From 10.5 on the box inserts the dropped text itself; the picker only clears it.
        EXPECT_TRUE(picker->AddDownloadEntryLinks("http://a.example/2", 10, 5));
        EXPECT_EQ(picker->urlText->GetValue(), "");
        picker->urlText->SetValue("kept?");
        EXPECT_TRUE(picker->urlText->GetDropTarget() != nullptr);
        // The picker's own drop target is called directly, with no version given, so it uses this
        // system's.
        auto* target = static_cast<DnDTextLinks*>(picker->urlText->GetDropTarget());
        EXPECT_TRUE(target->OnDropText(0, 0, "http://a.example/3"));  // this system is 10.5.8
        EXPECT_EQ(picker->urlText->GetValue(), "");
        ClickButton(picker, wxID_CANCEL);
    });
}

TEST(LinksPickerBrowser, DoubleClickShowsTheRowsWatchPageThroughTheLink)
{
    // Quality 1 adds a format parameter to the YouTube address, and 0 adds none; the loop checks
    // both.
    for (int quality : {1, 0}) {
        FakeMainWindowLink link;
        link.youTubeQualitySelection = quality;
        auto* picker = new dlgLinks(nullptr, link, ID_DLGLINKS, "dlgLinks");
        wxArrayString ids;
        ids.Add("ytdbl01");
        // Each call adds one row with no title, so rows 0, 1 and 2 are the Y, N and Q rows.
        picker->GridShow(false, "Y", ids, wxArrayString());
        ids[0] = "sm77";
        picker->GridShow(false, "N", ids, wxArrayString());
        ids[0] = "zz9";
        picker->GridShow(false, "Q", ids, wxArrayString());
        ClickCell(picker, 0, 0, true);  // the mark column: nothing
        // A double click on the id column and one on the title column each open a watch page
        // through the link.
        ClickCell(picker, 0, 2, true);
        ClickCell(picker, 1, 3, true);
        ClickCell(picker, 2, 1, true);  // another site: nothing
        const wxString format = quality == 1 ? "&fmt=18" : "";
        EXPECT_EQ(link.browsedAddresses, (std::vector<wxString>{"http://www.youtube.com/watch?v=ytdbl01" + format,
                                                                 "http://www.nicovideo.jp/watch/sm77"}));
        picker->Destroy();
        wxTheApp->ProcessIdle();
    }
}

TEST(LinksPickerBrowser, APickerMadeByClassNameUsesTheLinkItIsCreatedWith)
{
    // Made by class name and then Create, so the link is given in Create and not in a constructor.
    auto* picker = wxDynamicCast(wxCreateDynamicObject("dlgLinks"), dlgLinks);
    ASSERT_NE(picker, nullptr);
    FakeMainWindowLink link;
    ASSERT_TRUE(picker->Create(nullptr, link, ID_DLGLINKS, "dlgLinks", wxDefaultPosition, SYMBOL_DLGLINKS_SIZE,
                               SYMBOL_DLGLINKS_STYLE));
    wxArrayString ids;
    ids.Add("sm77");
    picker->GridShow(false, "N", ids, wxArrayString());
    ClickCell(picker, 0, 2, true);
    EXPECT_EQ(link.browsedAddresses, std::vector<wxString>{"http://www.nicovideo.jp/watch/sm77"});
    picker->Destroy();
    wxTheApp->ProcessIdle();
}
