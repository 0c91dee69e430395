// The update check on the real main window against the fake update server: at start
// and from the menu, with the same and another version or build; the request text;
// the rule file replaced on success and kept on an error page or a dropped
// connection; nothing at all when the server cannot be reached; a slow server held to
// the bound of the whole check at start.
#include "app/frmMain.h"
#include "app/settings_table.h"
#include "core/curl_request.h"
#include "dialogs/dlgUpdate.h"
#include "core/config_store.h"
#include "core/process_runners.h"
#include "site/ServerDefinedParam.h"
#include "tests/gui/update_server_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"

#include <wx/fileconf.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <chrono>
#include <filesystem>
#include <memory>

namespace {

class UpdateCheckTest : public UpdateServerTest {
protected:
    frmMain* frame = nullptr;
    ~UpdateCheckTest() override { CloseMainWindow(frame); }

    std::string Rules() const { return ReadFile(bundle.MacOS() + "/data/rules.txt"); }

    void MenuUpdate()
    {
        wxCommandEvent event(wxEVT_MENU, 10006);
        frame->ProcessWindowEvent(event);
    }
};

std::string Arch()
{
    wxString out, err;
    SyncExecute("/usr/bin/arch", out, err);
    return out.Trim().utf8_string();
}

}  // namespace

TEST_F(UpdateCheckTest, StartWithTheSameVersionShowsNothingButStoresAndRefreshes)
{
    Describe("1_0_1", "001", {}, {}, "<search_max_page_nico>3</search_max_page_nico>\n");
    Serve("rules.txt", "rules of the server\n");
    frame = OpenMainWindow();  // no answer queued: a notice would fail the test
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_EQ("3", frame->serverParams->searchMaxPageNico);
    EXPECT_EQ("rules of the server\n", Rules());
    ASSERT_EQ(1u, RequestsFor("description.xml").size());
    EXPECT_EQ("app=vqlix04m&ver=1_0_1&cpu=" + Arch(), RequestsFor("description.xml")[0]["query"]);
}

TEST_F(UpdateCheckTest, StartWithAnotherBuildShowsTheNoticeAndFlushesTheSettings)
{
    Describe("1_0_1", "002", {{"first", ""}, {"second", ""}, {"third", ""}});
    QueueModalAnswer(wxID_OK);
    frame = OpenMainWindow();
    ASSERT_EQ(1u, AnsweredDialogs().size());
    EXPECT_EQ("dlgUpdate", AnsweredDialogs()[0]);
    // The values the description stored are in the file before the window closes.
    wxFileConfig* stored = OpenSettingsStore();
    EXPECT_EQ("1_0_1", stored->Read("param/Version", ""));
    EXPECT_EQ("1_0_1", stored->Read("param/LatestVersion", ""));
    delete stored;
}

TEST_F(UpdateCheckTest, MenuCheckAlwaysShowsTheNotice)
{
    Describe("1_0_1", "001");
    frame = OpenMainWindow();
    QueueModalAnswer(wxID_OK);
    MenuUpdate();
    EXPECT_EQ(std::vector<std::string>{"dlgUpdate"}, AnsweredDialogs());
}

TEST_F(UpdateCheckTest, RuleFileKeptOnAnErrorPageAndOnADroppedConnection)
{
    Describe("1_0_1", "001");
    std::filesystem::create_directories(bundle.MacOS() + "/data");
    WriteFile(bundle.MacOS() + "/data/rules.txt", "last good rules\n");
    frame = OpenMainWindow();  // the server has no rule file: a 404 answer, silently
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_EQ("last good rules\n", Rules());
    EXPECT_EQ(1u, RequestsFor("rules.txt").size());

    Serve("rules.txt", "never reached\n");
    Serve("rules.txt.drop", "");
    QueueModalAnswer(wxID_OK);  // the message first
    QueueModalAnswer(wxID_OK);  // then the notice
    MenuUpdate();
    ASSERT_EQ(2u, AnsweredDialogs().size());
    EXPECT_EQ("Connection Failed. Check proxy. Try again: " + std::to_string(52 << 8), AnsweredDialogs()[0]);
    EXPECT_EQ("dlgUpdate", AnsweredDialogs()[1]);
    EXPECT_EQ("last good rules\n", Rules());
}

TEST_F(UpdateCheckTest, NothingAtAllWhenTheServerCannotBeReached)
{
    Describe("1_0_2", "002");
    QueueModalAnswer(wxID_OK);
    frame = OpenMainWindow();
    ClearModalAnswers();
    WriteFile(bundle.Home() + "/.curlrc", "connect-to = \"::127.0.0.1:9\"\n");
    MenuUpdate();  // no answer queued
    EXPECT_TRUE(AnsweredDialogs().empty());
}

namespace {

// Outside data that once held back the start: each time the window appears within
// 10 s and the settings from before are kept.
class HostileUpdateTest : public UpdateCheckTest {
protected:
    const wxString keptPattern = "kept (.*?)&";

    void SetUp() override
    {
        std::unique_ptr<wxFileConfig> stored(OpenSettingsStore());
        stored->Write("param/DlPattern", keptPattern);
        stored->Flush();
    }

    // Opens the main window, as at a start, and says how long that took.
    long long OpenTimed()
    {
        const auto start = std::chrono::steady_clock::now();
        frame = OpenMainWindow();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    }

    void ExpectSettingsKept()
    {
        EXPECT_EQ(keptPattern, frame->serverParams->dlPattern);
        CloseMainWindow(frame);
        std::unique_ptr<wxFileConfig> stored(OpenSettingsStore());
        EXPECT_EQ(keptPattern, stored->Read("param/DlPattern", ""));
        EXPECT_LT(std::filesystem::file_size(SettingsFileName().utf8_string()), 64u << 10);
    }
};

}  // namespace

TEST_F(HostileUpdateTest, ADescriptionWithATwoMegabyteValueIsRefused)
{
    Describe("1_0_2", "002", {}, {}, "<dl_pattern>" + std::string(2 << 20, 'x') + "</dl_pattern>\n");
    EXPECT_LT(OpenTimed(), 10000);
    EXPECT_TRUE(AnsweredDialogs().empty());  // refused as a failed check: no notice
    ExpectSettingsKept();
}

TEST_F(HostileUpdateTest, ThreeThousandMessagesShowTenAndOneLineForTheRest)
{
    std::vector<std::pair<std::string, std::string>> messages;
    for (int i = 0; i < 3000; ++i)
        messages.push_back({"message " + std::to_string(i), ""});
    Describe("1_0_2", "002", messages);
    size_t rows = 0;
    bool summed = false;
    QueueModalAnswer(wxID_OK, [&](wxDialog* dialog) {
        auto* notice = dynamic_cast<dlgUpdate*>(dialog);
        ASSERT_NE(nullptr, notice);
        rows = notice->messageGrid->GetItemCount() / 2;
        summed = notice->FindWindowByLabel("2990 more messages are not shown.") != nullptr;
    });
    EXPECT_LT(OpenTimed(), 10000);
    EXPECT_EQ(std::vector<std::string>{"dlgUpdate"}, AnsweredDialogs());
    EXPECT_EQ(10u, rows);
    EXPECT_TRUE(summed);
    ExpectSettingsKept();
}

TEST_F(HostileUpdateTest, AStalledServerAtStartGivesUpWithinSeconds)
{
    Serve("description.xml.stall", "");
    EXPECT_LT(OpenTimed(), 10000);
    EXPECT_TRUE(AnsweredDialogs().empty());
    ExpectSettingsKept();
}

TEST_F(HostileUpdateTest, AnEndlessDescriptionIsCutAtTheDescriptionBound)
{
    Serve("description.xml.endless", "");
    const std::string description = bundle.MacOS() + "/temp/_update.xml";
    EXPECT_LT(OpenTimed(), 10000);
    EXPECT_EQ(uintmax_t(UPDATE_DESCRIPTION_MAX_BYTES + 1), std::filesystem::file_size(description));
    std::filesystem::remove(description);
    MenuUpdate();  // the page limits, with the same bound
    EXPECT_EQ(uintmax_t(UPDATE_DESCRIPTION_MAX_BYTES + 1), std::filesystem::file_size(description));
    EXPECT_TRUE(AnsweredDialogs().empty());
    ExpectSettingsKept();
}

namespace {

// A server that sends about 160 bytes a second: fast enough for every stall bound of a
// fetch, so only the bound of the whole check at start ends it.
class TricklingUpdateTest : public HostileUpdateTest {
protected:
    // A description that takes about `seconds` to trickle in, naming another build.
    void DescribeTrickling(int seconds)
    {
        Describe("1_0_1", "002", {}, {}, "<!--" + std::string(160 * seconds, '.') + "-->\n");
        Serve("description.xml.trickle", "");
    }
};

}  // namespace

TEST_F(TricklingUpdateTest, ADescriptionSlowerThanTheCheckEndsItSilently)
{
    DescribeTrickling(30);
    Serve("rules.txt", "never reached\n");
    EXPECT_LT(OpenTimed(), 15000);
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_TRUE(RequestsFor("rules.txt").empty());
    ExpectSettingsKept();
}

TEST_F(TricklingUpdateTest, BothFetchesTogetherEndWithinTheCheck)
{
    DescribeTrickling(5);
    Serve("rules.txt", std::string(30 * 160, 'r') + "\n");
    Serve("rules.txt.trickle", "");
    QueueModalAnswer(wxID_OK);  // the rule fetch timed out: the message first
    QueueModalAnswer(wxID_OK);  // then the notice for the other build
    EXPECT_LT(OpenTimed(), 15000);
    ASSERT_EQ(2u, AnsweredDialogs().size());
    EXPECT_EQ("Connection Failed. Check proxy. Try again: " + std::to_string(28 << 8), AnsweredDialogs()[0]);
    EXPECT_EQ("dlgUpdate", AnsweredDialogs()[1]);
    EXPECT_FALSE(std::filesystem::exists(bundle.MacOS() + "/data/rules.txt"));
}
