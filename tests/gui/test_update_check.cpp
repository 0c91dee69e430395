// The update check on the real main window against the fake update server: at start
// and from the menu, with the same and another version or build; the request text;
// the rule file replaced on success and kept on an error page or a dropped
// connection; nothing at all when the server cannot be reached.
#include "app/frmMain.h"
#include "core/config_store.h"
#include "core/process_runners.h"
#include "site/ServerDefinedParam.h"
#include "tests/gui/update_server_fixture.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"

#include <wx/fileconf.h>

#include <filesystem>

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
