// Browser sync on the real main window through the osascript stand-in: the two boxes,
// the address at every accepted poll, the labels and one HD check per changed title,
// Japanese titles, nothing while Safari is not visible, a bundle folder holding
// quotes and blanks, and a window closed while a poll runs.
#include "app/SyncSafari.h"
#include "app/SyncTimer.h"
#include "app/frmMain.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/generic/statbmpg.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* const HD_WATCH = "http://www.youtube.com/watch?v=ythd0001";

class BrowserSyncTest : public testing::Test {
protected:
    FakeSite& site = FakeSite::Get();
    ScratchBundle bundle;
    frmMain* frame = nullptr;

    void TearDown() override { Close(); }

    void Open()
    {
        frame = OpenMainWindow();
        site.ClearLog();
    }

    void Close() { CloseMainWindow(frame); }

    void ShowInSafari(const std::string& url, const std::string& title)
    {
        fs::create_directories(bundle.SafariState());
        WriteFile(bundle.SafariState() + "/url", url + "\n");
        WriteFile(bundle.SafariState() + "/title", title);
    }

    // Ticks the box (or the sync timer itself) and waits until that poll has ended.
    void PollNow()
    {
        frame->simpleSyncCheck->SetValue(true);
        frame->syncTimer->Notify();
        ASSERT_TRUE(WaitUntil([] { return SyncSafari::Running() == 0; }));
        ProcessPendingEvents();
    }

    size_t HDChecks() const
    {
        size_t count = 0;
        for (const FakeRequest& request : site.Requests())
            count += request["path"] == "/watch" && request["done"] == "true";
        return count;
    }

    std::string SimpleTitle() const { return frame->simpleTitleLabel->GetLabelText().utf8_string(); }
    std::string BatchTitle() const { return frame->batchTitleLabel->GetLabelText().utf8_string(); }
};

void ClickBox(wxCheckBox* box, bool value)
{
    box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(value);
    box->ProcessWindowEvent(click);
}

}  // namespace

TEST_F(BrowserSyncTest, EitherBoxSetsBothAndPollsAtOnce)
{
    Open();
    ShowInSafari(HD_WATCH, "clip");
    ClickBox(frame->batchSyncCheck, true);
    EXPECT_TRUE(frame->simpleSyncCheck->GetValue());
    EXPECT_EQ(1u, SyncSafari::Running());  // polled at once, not at the next tick
    EXPECT_TRUE(WaitUntil([&] { return frame->simpleUrlText->GetValue() == HD_WATCH; }));

    ClickBox(frame->simpleSyncCheck, false);
    EXPECT_FALSE(frame->batchSyncCheck->GetValue());
    EXPECT_TRUE(WaitUntil([] { return SyncSafari::Running() == 0; }));
    frame->syncTimer->Notify();
    EXPECT_EQ(0u, SyncSafari::Running());  // no poll while the boxes are clear
}

TEST_F(BrowserSyncTest, AddressAtEveryPollTitleAndHDCheckOnlyWhenTheTitleChanges)
{
    Open();
    ShowInSafari(HD_WATCH, "First clip");
    PollNow();
    EXPECT_EQ(HD_WATCH, frame->simpleUrlText->GetValue());
    EXPECT_EQ(HD_WATCH, frame->batchUrlText->GetValue());
    EXPECT_EQ("First clip", SimpleTitle());
    EXPECT_EQ("First clip", BatchTitle());
    EXPECT_EQ(1u, HDChecks());
    EXPECT_TRUE(frame->hdMark->IsShown());

    // The same page again: the texts are set again, nothing else happens.
    frame->simpleUrlText->ChangeValue("typed");
    frame->simpleTitleLabel->SetLabelText("kept");
    PollNow();
    EXPECT_EQ(HD_WATCH, frame->simpleUrlText->GetValue());
    EXPECT_EQ("kept", SimpleTitle());
    EXPECT_EQ(1u, HDChecks());

    // Another page with a byte-identical title: the address is copied, no more.
    ShowInSafari("http://www.youtube.com/watch?v=ytclip01", "First clip");
    PollNow();
    EXPECT_EQ("http://www.youtube.com/watch?v=ytclip01", frame->batchUrlText->GetValue());
    EXPECT_EQ("kept", SimpleTitle());
    EXPECT_EQ(1u, HDChecks());

    // A Japanese title is a change: labels and one more check.
    const std::string japanese = "\xE6\x96\xB0\xE7\x9D\x80\xE5\x8B\x95\xE7\x94\xBB";  // 新着動画
    ShowInSafari("http://www.youtube.com/watch?v=ytclip01", japanese);
    PollNow();
    EXPECT_EQ(japanese, SimpleTitle());
    EXPECT_EQ(japanese, BatchTitle());
    EXPECT_EQ(2u, HDChecks());
    EXPECT_FALSE(frame->hdMark->IsShown());
}

TEST_F(BrowserSyncTest, NothingChangesWhenSafariIsNotVisibleOrNotOnAWatchPage)
{
    Open();
    frame->simpleUrlText->ChangeValue("typed");
    PollNow();  // no Safari state at all
    EXPECT_EQ("typed", frame->simpleUrlText->GetValue());
    EXPECT_EQ("Contents Title", SimpleTitle());

    ShowInSafari("http://www.example.com/news", "News");
    PollNow();
    EXPECT_EQ("typed", frame->simpleUrlText->GetValue());
    EXPECT_EQ("Contents Title", SimpleTitle());
    EXPECT_EQ(0u, HDChecks());
}

TEST_F(BrowserSyncTest, WorksInABundleFolderHoldingQuotesAndBlanks)
{
    const fs::path folder = fs::path(bundle.Root()) / "it's a \"quoted\" folder";
    fs::create_directories(folder);
    fs::rename(fs::path(bundle.Root()) / "Quirvel3ForiPad.app", folder / "Quirvel3ForiPad.app");
    fs::current_path(folder / "Quirvel3ForiPad.app/Contents/MacOS");
    // The stand-ins moved with the bundle (the scratch bundle restores PATH).
    setenv("PATH", (fs::current_path() / "platform").string().append(":").append(getenv("PATH")).c_str(), 1);
    Open();
    ShowInSafari("http://www.nicovideo.jp/watch/sm9", "\xE5\x8B\x95\xE7\x94\xBB 'x'");
    PollNow();
    EXPECT_EQ("http://www.nicovideo.jp/watch/sm9", frame->simpleUrlText->GetValue());
    EXPECT_EQ("\xE5\x8B\x95\xE7\x94\xBB 'x'", SimpleTitle());
    Close();
}

TEST_F(BrowserSyncTest, ClosingTheWindowDuringAPollEndsIt)
{
    Open();
    ShowInSafari(HD_WATCH, "clip");
    ClickBox(frame->simpleSyncCheck, true);
    ASSERT_EQ(1u, SyncSafari::Running());
    Close();
    EXPECT_EQ(0u, SyncSafari::Running());  // deleted with the sync timer: no tick reaches the gone controls
}
