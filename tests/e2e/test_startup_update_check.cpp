// A start on a new day runs the update check before the main window appears. Against an
// update server that trickles both files at about 160 bytes a second (fast enough for
// every stall bound of a fetch), the check gives up as a whole: the rule message, then
// the main window, within 15 s of the start.
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

// The staged program copy, started from its home folder; ended (and reaped) with the object.
struct Running {
    explicit Running(const ScratchBundle& bundle)
        : pid(StartProgram({bundle.Program()}, bundle.Root() + "/program-output.txt", bundle.Home())) {}
    ~Running() { StopProgram(pid); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    const int pid;
};

class StartupUpdateCheck : public testing::Test {
protected:
    StartupUpdateCheck() : site(FakeSite::Get()), served(bundle.Root() + "/update-server")
    {
        std::filesystem::create_directories(served);
        site.Set("update_root", served);
    }
    ~StartupUpdateCheck() override { site.Set("update_root", ""); }

    // A file served at about 160 bytes a second.
    void Trickle(const std::string& name, const std::string& content)
    {
        WriteFile(served + "/" + name, content);
        WriteFile(served + "/" + name + ".trickle", "");
    }

    ScratchBundle bundle{false};
    FakeSite& site;
    const std::string served;
};

TEST_F(StartupUpdateCheck, ATricklingServerHoldsTheMainWindowBackAtMostFifteenSeconds)
{
    // The running version and build: no notice is due. About 5 s of description, then
    // a rule file of about 30 s.
    Trickle("description.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<downloader>\n<latest_version>1_0_1"
                               "</latest_version>\n<latest_build>001</latest_build>\n<!--" +
                                   std::string(700, '.') + "-->\n</downloader>\n");
    Trickle("rules.txt", std::string(30 * 160, 'r') + "\n");

    const auto start = std::chrono::steady_clock::now();
    const Running program(bundle);
    const int pid = program.pid;
    // The box carries the program's name, as the main window will: the window after it
    // is another one of that title.
    const std::string title = "Quirvel3 for iPad";
    std::string box;
    ASSERT_TRUE(WaitUntil([&] { return !(box = VisibleWindow(pid, title)).empty(); }, 20000));
    RunProgram({"xdotool", "windowfocus", "--sync", box});
    RunProgram({"xdotool", "key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::string shown = VisibleWindow(pid, title);
            return !shown.empty() && shown != box;
        },
        20000));
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 15.0);
    EXPECT_FALSE(FileExists(bundle.MacOS() + "/data/rules.txt"));
}

}  // namespace
