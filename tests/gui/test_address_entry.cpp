// Address entry on the real main window: drops on the address texts and the batch
// list, the "Add batch download list" button, and the HD check against the fake
// YouTube site (shown, hidden, server down, setting off).
#include "app/DnDText.h"
#include "app/frmMain.h"
#include "app/settings_table.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/generic/statbmpg.h>
#include <wx/textctrl.h>

namespace {

// In the case table this address is fetched and gets the HD mark.
const char* const HD_WATCH = "http://www.youtube.com/watch?v=ythd0001";

class AddressEntryTest : public testing::Test {
protected:
    FakeSite& site = FakeSite::Get();
    ScratchBundle bundle;
    frmMain* frame = nullptr;

    // The log is cleared after the window opens, so requests made while opening are not counted as
    // HD checks.
    void SetUp() override
    {
        frame = OpenMainWindow();
        site.ClearLog();
    }

    void TearDown() override { CloseMainWindow(frame); }

    // The watch-page fetches of the HD check that have ended.
    std::vector<FakeRequest> HDChecks() const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : site.Requests())
            if (request["path"] == "/watch" && request["done"] == "true")
                found.push_back(request);
        return found;
    }

    // Handles the queued HD check events and waits for their fetches.
    void SettleHDChecks(size_t expected)
    {
        // Waits until at least `expected` fetches have ended, then handles pending and idle events
        // so the window acts on their results.
        EXPECT_TRUE(WaitUntil([&] { return HDChecks().size() >= expected; }));
        ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

    bool Drop(wxTextCtrl* box, const wxString& text)
    {
        // Calls the box's wxTextDropTarget directly at client point (5,5), so no real drag takes
        // place; with no target the result is false and nothing is called.
        auto* target = dynamic_cast<wxTextDropTarget*>(box->GetDropTarget());
        EXPECT_NE(target, nullptr);
        const bool accepted = target && target->OnDropText(5, 5, text);
        ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        return accepted;
    }
};

}  // namespace

TEST_F(AddressEntryTest, DropOnAnAddressTextLeavesItThereOnceAndChecksHD)
{
    // Text preset in the other box shows whether the drop clears it.
    frame->batchUrlText->ChangeValue("http://old/");
    EXPECT_TRUE(Drop(frame->simpleUrlText, HD_WATCH));
    // From 10.5 on the entry clears both texts; the box dropped on shows the text.
    EXPECT_EQ(HD_WATCH, frame->simpleUrlText->GetValue());
    EXPECT_EQ("", frame->batchUrlText->GetValue());
    SettleHDChecks(1);
    ASSERT_EQ(1u, HDChecks().size());
    // The query from its first "fmt=" to its end must be exactly "fmt=22", so fmt=22 is the last
    // entry of the check's query.
    EXPECT_EQ("fmt=22", HDChecks()[0]["query"].substr(HDChecks()[0]["query"].find("fmt=")));
    EXPECT_TRUE(frame->hdMark->IsShown());

    EXPECT_TRUE(Drop(frame->batchUrlText, "http://www.nicovideo.jp/watch/sm9"));
    EXPECT_EQ("", frame->simpleUrlText->GetValue());
    EXPECT_EQ("http://www.nicovideo.jp/watch/sm9", frame->batchUrlText->GetValue());
}

TEST_F(AddressEntryTest, OlderSystemPutsTheAddressIntoBothTexts)
{
    // Called with 10 and 4, the entry fills both texts instead of clearing the other, and the HD
    // check still runs.
    EXPECT_TRUE(frame->AddDownloadEntry(HD_WATCH, 10, 4));
    EXPECT_EQ(HD_WATCH, frame->simpleUrlText->GetValue());
    EXPECT_EQ(HD_WATCH, frame->batchUrlText->GetValue());
    SettleHDChecks(1);
    EXPECT_TRUE(frame->hdMark->IsShown());
}

TEST_F(AddressEntryTest, DropsAndTheButtonAddLinesToTheBatchList)
{
    // A drop on an empty list adds the line followed by a newline.
    EXPECT_TRUE(Drop(frame->batchList, "http://a.example/1"));
    EXPECT_EQ("http://a.example/1\n", frame->batchList->GetValue());

    frame->batchList->ChangeValue("http://a.example/1");
    // The list lacked a trailing newline, so one is put in before the dropped lines, and each
    // dropped line ends in a newline.
    EXPECT_TRUE(Drop(frame->batchList, "http://a.example/2\nhttp://a.example/3"));
    EXPECT_EQ("http://a.example/1\nhttp://a.example/2\nhttp://a.example/3\n", frame->batchList->GetValue());

    frame->batchList->Clear();
    frame->batchUrlText->ChangeValue("http://a.example/4");
    // Two clicks add the same address twice: the button does not drop duplicates and leaves the
    // batch text as it was.
    for (int i = 0; i < 2; ++i) {
        wxCommandEvent click(wxEVT_BUTTON, frame->addBatchButton->GetId());
        click.SetEventObject(frame->addBatchButton);
        frame->addBatchButton->ProcessWindowEvent(click);
    }
    EXPECT_EQ("http://a.example/4\nhttp://a.example/4\n", frame->batchList->GetValue());
    EXPECT_EQ("http://a.example/4", frame->batchUrlText->GetValue());
    EXPECT_TRUE(frame->AddDownloadEntryBatch("http://a.example/5"));
    EXPECT_EQ("http://a.example/4\nhttp://a.example/4\nhttp://a.example/5\n", frame->batchList->GetValue());
}

TEST_F(AddressEntryTest, HDMarkOnlyForAPageThatNamesFormat22First)
{
    const struct {
        const char* address;
        bool fetched;
        bool shown;
    } cases[] = {
        {"http://www.youtube.com/watch?v=ythd0001", true, true},
        {"http://www.youtube.com/watch?v=ytclip01", true, false},
        {"http://www.youtube.com/watch?v=ytfull001", true, false},
        {"http://www.nicovideo.jp/watch/sm9", false, false},
        {"http://www.youtube.com/watch?v=bad%20id", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        site.ClearLog();
        // Showing the mark first means a hidden mark afterwards proves this check hid it.
        frame->ShowHDMark(true);  // each check starts by hiding it
        wxCommandEvent check(wxEVT_MENU, ID_YOUTUBE_CHECK_HD);
        check.SetString(c.address);
        frame->ProcessWindowEvent(check);
        // Counted with no wait, so the check's fetch must already have ended when
        // ProcessWindowEvent returns.
        EXPECT_EQ(c.fetched ? 1u : 0u, HDChecks().size());
        EXPECT_EQ(c.shown, frame->hdMark->IsShown());
    }
}

TEST_F(AddressEntryTest, HDCheckOffOrServerDownLeavesTheMarkHidden)
{
    // With the setting "0", no request is made at all and the mark stays hidden.
    frame->networkSettings[NET_HD_CHECK] = "0";
    frame->AddDownloadEntry(HD_WATCH);
    ProcessPendingEvents();
    EXPECT_TRUE(HDChecks().empty());
    EXPECT_TRUE(site.Requests().empty());
    EXPECT_FALSE(frame->hdMark->IsShown());

    frame->networkSettings[NET_HD_CHECK] = "1";
    // Replacing the scratch home's curlrc sends every connection to port 9, so the fake site logs
    // nothing and the check must fail quietly.
    WriteFile(bundle.Home() + "/.curlrc", "connect-to = \"::127.0.0.1:9\"\n");  // nothing answers
    wxCommandEvent check(wxEVT_MENU, ID_YOUTUBE_CHECK_HD);
    check.SetString(HD_WATCH);
    frame->ProcessWindowEvent(check);
    EXPECT_FALSE(frame->hdMark->IsShown());
    EXPECT_TRUE(site.Requests().empty());
}

namespace {

// A real drag under the X server: xdotool presses on the selected text of a source
// box and lets it go over the target.
bool DragWithMouse(wxWindow* from, wxWindow* to)
{
    // The press lands 12,10 inside the source box, on its selected text; the release is at the
    // centre of the target's client area.
    const wxPoint start = from->ClientToScreen(wxPoint(12, 10));
    const wxPoint end = to->ClientToScreen(wxPoint(to->GetClientSize().x / 2, to->GetClientSize().y / 2));
    // One xdotool command line: a synced move to the start, then button 1 pressed with short
    // pauses around it.
    std::vector<std::string> argv = {"xdotool", "mousemove", "--sync", std::to_string(start.x),
                                     std::to_string(start.y), "sleep", "0.3", "mousedown", "1", "sleep", "0.2"};
    // Five 3-pixel moves to the right just after the press, before the long path to the target.
    for (int nudge = 1; nudge <= 5; ++nudge)
        for (const std::string& word : {std::string("mousemove_relative"), std::string("--"), std::string("3"),
                                        std::string("0"), std::string("sleep"), std::string("0.05")})
            argv.push_back(word);
    // Ten steps along a straight line using integer arithmetic; for example, with start.x 12 and
    // end.x 112, step 3 gives 12 + 100*3/10 = 42.
    for (int step = 1; step <= 10; ++step) {
        const int x = start.x + (end.x - start.x) * step / 10, y = start.y + (end.y - start.y) * step / 10;
        for (const std::string& word : {std::string("sleep"), std::string("0.05"), std::string("mousemove"),
                                        std::to_string(x), std::to_string(y)})
            argv.push_back(word);
    }
    for (const char* word : {"sleep", "0.3", "mouseup", "1"})
        argv.push_back(word);
    const int pid = StartProgram(argv);
    int exitCode = -1;
    bool ended = false;
    // A zero-timeout WaitForExit polls, and the lambda stores its result in `ended`; if xdotool is
    // still running after 15 s it is stopped. The result is true only for a normal exit with code
    // 0.
    WaitUntil([&] { return ended = WaitForExit(pid, 0, exitCode); }, 15000);
    if (!ended)
        StopProgram(pid);
    return ended && exitCode == 0;
}

}  // namespace

// A window beside the main window whose multi-line box holds the text, selected.
class DragSource {
public:
    explicit DragSource(const wxString& text)
    {
        // 400 pixels wide at the screen origin; the test moves the main window to x 450 so the two
        // do not overlap.
        frame = new wxFrame(nullptr, wxID_ANY, "source", wxPoint(0, 0), wxSize(400, 80));
        box = new wxTextCtrl(frame, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
        frame->Show();
        // Focus and selection are set only once the frame is on screen, so the selection is in
        // place when the drag starts.
        WaitUntil([&] { return frame->IsShownOnScreen(); });
        box->SetFocus();
        box->SelectAll();
    }
    ~DragSource()
    {
        // Destroy is deferred, and the idle pass lets it finish before the next test runs.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    wxFrame* frame;
    wxTextCtrl* box;
};

TEST_F(AddressEntryTest, RealDragsLeaveTheDroppedTextOnce)
{
    frame->SetPosition(wxPoint(450, 0));
    const DragSource source("http://a.example/dragged");
    WaitUntil([&] { return frame->simpleUrlText->IsShownOnScreen(); });
    frame->batchUrlText->ChangeValue("http://old/");
    ASSERT_TRUE(DragWithMouse(source.box, frame->simpleUrlText));
    // Waits up to 5 s for the drop; the check after the idle pass confirms that idle handling does
    // not add the text a second time.
    EXPECT_TRUE(WaitUntil([&] { return frame->simpleUrlText->GetValue() == "http://a.example/dragged"; }, 5000));
    wxTheApp->ProcessIdle();
    EXPECT_EQ("http://a.example/dragged", frame->simpleUrlText->GetValue());
    EXPECT_EQ("", frame->batchUrlText->GetValue());

    // The batch list is on notebook page 1 and must be on screen before it can be a drop target.
    frame->mainNotebook->SetSelection(1);
    WaitUntil([&] { return frame->batchList->IsShownOnScreen(); });
    frame->batchList->ChangeValue("http://a.example/1");
    // Focus and the selection are set again on the source box before the second drag.
    source.box->SetFocus();
    source.box->SelectAll();
    ProcessPendingEvents();
    ASSERT_TRUE(DragWithMouse(source.box, frame->batchList));
    EXPECT_TRUE(WaitUntil([&] { return frame->batchList->GetValue() != "http://a.example/1"; }, 5000));
    wxTheApp->ProcessIdle();
    // The dropped line follows the existing one, and each line ends in a newline.
    EXPECT_EQ("http://a.example/1\nhttp://a.example/dragged\n", frame->batchList->GetValue());
}
