// A SIGTERM while a modal window is open, as a session manager ends the program: the
// window's run ends, the main window closes as its close box does, the destructor
// saves everything and removes the temporary files, and the exit status is 0. The
// real program in a scratch bundle, driven with the keyboard under Xvfb.
#include "app/QuirvelApp.h"
#include "app/settings_table.h"
#include "core/hosts.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <ostream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string MAIN_WINDOW = "Quirvel3 for iPad";

// Today as the program writes its last day of use (in the time zone set now), so that no
// update check runs at start.
std::string Today()
{
    char text[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%m/%d/%y", std::localtime(&now));
    return text;
}

// One run of the staged program copy, killed (and reaped) with the object if still there.
class Session {
public:
    Session(const ScratchBundle& bundle, const std::vector<std::string>& arguments)
        : output(bundle.Root() + "/program-output.txt"), pid(Start(bundle, arguments)) {}
    ~Session() { StopProgram(pid); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // The error list comes only after a download has run and failed: on a loaded
    // machine, and under the sanitizers, that takes well over half a minute.
    bool Shows(const std::string& title, int timeoutMs = 120000) const
    {
        return WaitUntil([&] { return !VisibleWindow(pid, title).empty(); }, timeoutMs);
    }
    void Focus(const std::string& title = MAIN_WINDOW) const
    {
        RunProgram({"xdotool", "windowfocus", "--sync", VisibleWindow(pid, title)});
    }
    // Keys typed into the window of the title (a pattern), in turn.
    void Keys(const std::vector<std::string>& keys, const std::string& title = MAIN_WINDOW) const
    {
        Focus(title);
        std::vector<std::string> command = {"xdotool", "key", "--clearmodifiers"};
        command.insert(command.end(), keys.begin(), keys.end());
        RunProgram(command);
    }
    // Every visible window, the untitled popups too.
    int WindowCount() const { return VisibleWindowCount(pid, ".*"); }
    void Type(const std::string& text) const { RunProgram({"xdotool", "type", text}); }
    std::string Output() const { return ReadFile(output); }

    const std::string output;
    const int pid;

private:
    static int Start(const ScratchBundle& bundle, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> argv = {bundle.Program()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return StartProgram(argv, bundle.Root() + "/program-output.txt", bundle.Home());
    }
};

struct ModalCase {
    const char* name;
    std::string settings;                       // lines of the group param besides the output folder
    std::vector<std::string> arguments;         // after the program's path
    std::function<void(Session&, FakeSite&)> open;  // brings the modal window up; the test checks it shows
    std::string title;  // the modal window's title (a pattern); empty: open waits itself
    std::function<void(FakeSite&)> afterSignal = nullptr;
    int exitWithinMs = 30000;
};

void PrintTo(const ModalCase& modal, std::ostream* out)
{
    *out << modal.name;
}

// The day is taken when the test writes the settings, in the bundle's time zone: one
// taken at load, in the test's own, is another day for part of every day.
const std::string TODAY_SETTINGS = "LastUsedDay=<today>\n";

std::string WithToday(std::string settings)
{
    const std::string mark = "<today>";
    if (const size_t at = settings.find(mark); at != std::string::npos)
        settings.replace(at, mark.size(), Today());
    return settings;
}

std::function<void(Session&, FakeSite&)> Keys(std::vector<std::string> keys)
{
    return [keys](Session& session, FakeSite&) {
        ASSERT_TRUE(session.Shows(MAIN_WINDOW)) << session.Output();
        session.Keys(keys);
    };
}

// Opens the modal window with the main window's keys, then drops a popup down in it with
// its own keys; the popup shows as windows of its own.
std::function<void(Session&, FakeSite&)> PopupOver(std::vector<std::string> openKeys, std::string title,
                                                   std::vector<std::string> popupKeys)
{
    return [=](Session& session, FakeSite& site) {
        Keys(openKeys)(session, site);
        ASSERT_TRUE(session.Shows(title)) << session.Output();
        const int windows = session.WindowCount();
        session.Keys(popupKeys, title);
        ASSERT_TRUE(WaitUntil([&] { return session.WindowCount() > windows; }, 30000)) << session.Output();
    };
}

const ModalCase CASES[] = {
    // The constructor's check: the notice comes before the main window exists.
    {"UpdateNoticeAtStart", "", {}, [](Session&, FakeSite&) {}, "Update"},
    {"UpdateNoticeFromTheHelpMenu", TODAY_SETTINGS, {}, Keys({"alt+h", "u"}), "Update"},
    {"NiconicoLogin", TODAY_SETTINGS, {}, Keys({"alt+f", "n"}), "NicoNico-Douga Login Settings"},
    {"YouTubeLogin", TODAY_SETTINGS, {}, Keys({"alt+f", "y"}), "YouTube Login Settings"},
    {"DigestPhotoSettings", TODAY_SETTINGS, {}, Keys({"alt+f", "d"}), "Digest Photo Settings"},
    {"NetworkSettings", TODAY_SETTINGS, {}, Keys({"alt+f", "p"}), "Network and Encoder Settings"},
    // The question carries the program's name, as the main window does: wait for both.
    {"MessageBox", TODAY_SETTINGS, {},
     [](Session& session, FakeSite& site) {
         Keys({"alt+f", "i"})(session, site);
         ASSERT_TRUE(WaitUntil([&] { return VisibleWindowCount(session.pid, MAIN_WINDOW) == 2; }, 30000))
             << session.Output();
     },
     ""},
    // "Add links from page" lies two steps back in the focus order of the first page.
    {"LinksPicker", TODAY_SETTINGS, {}, Keys({"shift+Tab", "shift+Tab", "space"}), "Add Links from Page"},
    // A popup holds a grab of its own over the modal window and closes first. The threads
    // choice lies three steps back from the dialog's first control; the address box,
    // focused first, opens its context menu with Shift+F10.
    {"DroppedDownChoiceInNetworkSettings", TODAY_SETTINGS, {},
     PopupOver({"alt+f", "p"}, "Network and Encoder Settings", {"shift+Tab", "shift+Tab", "shift+Tab", "alt+Down"}),
     "Network and Encoder Settings", nullptr, 5000},
    {"MenuOverTheLinksPicker", TODAY_SETTINGS, {},
     PopupOver({"shift+Tab", "shift+Tab", "space"}, "Add Links from Page", {"shift+F10"}), "Add Links from Page",
     nullptr, 5000},
    // Enter in the address box presses the default Rec Start; the video's media is an
    // error page.
    {"ErrorList", TODAY_SETTINGS, {"http://" QUIRVEL_HOST_NICO "/watch/sm106", "clip"},
     Keys({"Return"}), "Download Errors"},
    // The retrieval page starts with the words box focused; the first result page is held.
    {"SearchProgressBox", TODAY_SETTINGS + "DownloadMode=2\n", {},
     [](Session& session, FakeSite& site) {
         ASSERT_TRUE(session.Shows(MAIN_WINDOW)) << session.Output();
         session.Focus();
         session.Type("holdwords");
         session.Keys({"Return"});
         ASSERT_TRUE(site.WaitForRequest(QUIRVEL_HOST_YOUTUBE_FEED, "/feeds/api/videos", 30000));
     },
     "", [](FakeSite& site) { site.Release("yt-search"); }},
};

class InterruptClose : public testing::TestWithParam<ModalCase> {
protected:
    InterruptClose() : site(FakeSite::Get()), served(bundle.Root() + "/update-server")
    {
        site.WriteCurlrc(bundle.Home());
        fs::create_directories(served);
        // The server names another build, so the notice also comes up at start.
        WriteFile(served + "/description.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<downloader>\n<latest_version>1_0_1</latest_version>\n"
                  "<latest_build>002</latest_build>\n<latest_build_items>\n</latest_build_items>\n<messages>\n"
                  "</messages>\n</downloader>\n");
        site.Set("update_root", served);
        fs::create_directories(bundle.Root() + "/out");
        mkdir((bundle.MacOS() + "/temp").c_str(), 0700);
    }
    ~InterruptClose() override { site.Set("update_root", ""); }

    std::string SettingsFile() const { return bundle.Home() + "/." + SETTINGS_APP_NAME; }
    std::string Leftover() const { return bundle.MacOS() + "/temp/leftover.txt"; }
    std::string Data(const std::string& name) const { return bundle.MacOS() + "/data/" + name; }

    ScratchBundle bundle{false};
    FakeSite& site;
    std::string served;
};

}  // namespace

TEST_P(InterruptClose, EndsTheModalRunAndClosesAsTheCloseBoxDoes)
{
    const ModalCase& modal = GetParam();
    WriteFile(SettingsFile(), "[param]\n" + WithToday(modal.settings) + "DestFolder=" + bundle.Root() + "/out\n");
    Session session(bundle, modal.arguments);
    modal.open(session, site);
    if (HasFatalFailure())
        return;
    if (!modal.title.empty()) {
        ASSERT_TRUE(session.Shows(modal.title)) << session.Output();
    }

    // Written while it runs: a start clears what an earlier run left.
    WriteFile(Leftover(), "a temporary file of this run");
    ASSERT_EQ(kill(session.pid, SIGTERM), 0);
    if (modal.afterSignal)
        modal.afterSignal(site);
    int status = -1;
    ASSERT_TRUE(WaitForExit(session.pid, modal.exitWithinMs, status)) << "still runs\n" << session.Output();
    EXPECT_EQ(status, 0) << session.Output();
    EXPECT_EQ(session.Output().find(INTERRUPT_LIMIT_NOTE), std::string::npos) << "ended only by the time limit";

    // The destructor's steps: temporary files gone, results, history and settings written.
    EXPECT_FALSE(FileExists(Leftover()));
    EXPECT_TRUE(FileExists(Data("search-utf8.csv")));
    EXPECT_TRUE(FileExists(Data("keyword-utf8.txt")));
    const std::string settings = ReadFile(SettingsFile());
    EXPECT_NE(settings.find("YouTubeMP4="), std::string::npos) << settings;
    EXPECT_NE(settings.find("LastUsedDay=" + Today()), std::string::npos) << settings;
}

INSTANTIATE_TEST_SUITE_P(ModalWindows, InterruptClose, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<ModalCase>& info) { return std::string(info.param.name); });
