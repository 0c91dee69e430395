// A search whose page the site holds, in the real program under Xvfb: the window goes
// on answering while the page is fetched, and a SIGTERM ends the page's curl and the
// program at once, with everything the program writes at its end written.
#include "app/settings_table.h"
#include "core/hosts.h"
#include "tests/support/accessibility_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/running_processes.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <chrono>
#include <csignal>
#include <string>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

const std::string MAIN_WINDOW = "Quirvel3 for iPad";

// A fresh accessibility client walks the program's windows: how long it took, or
// the whole deadline when it did not end in time or did not find the main window.
Clock::duration AccessibilityAnswer(int program, const std::string& output, int deadlineMs)
{
    const auto start = Clock::now();
    const AccessibilityWalk walk = WalkAccessibilityTree(program, output, deadlineMs);
    if (!walk.ended || walk.exitCode != 0 || walk.tree.find("window\tframe\t" + MAIN_WINDOW) == std::string::npos)
        return std::chrono::milliseconds(deadlineMs);
    return Clock::now() - start;
}

}  // namespace

TEST(HeldSearchPage, WindowAnswersAndSigtermEndsTheProgramAtOnce)
{
    ScratchBundle bundle(false);
    FakeSite& site = FakeSite::Get();
    site.WriteCurlrc(bundle.Home());
    const std::string settings = bundle.Home() + "/." + SETTINGS_APP_NAME;
    // Used today: no update check at the start.
    WriteFile(settings, "[param]\nLastUsedDay=" + wxDateTime::Now().Format("%x").utf8_string() +
                            "\nDownloadMode=2\nDestFolder=" + bundle.Root() + "\n");
    const int program = StartProgram({bundle.Program()}, bundle.Root() + "/program-output.txt", bundle.Home());
    ASSERT_TRUE(WaitUntil([&] { return !VisibleWindow(program, MAIN_WINDOW).empty(); }, 30000));

    // The retrieval page starts with the words box focused.
    const std::string held = "held" + std::to_string(getpid()) + "e";
    RunProgram({"xdotool", "windowfocus", "--sync", VisibleWindow(program, MAIN_WINDOW)});
    RunProgram({"xdotool", "type", "wait:" + held});
    RunProgram({"xdotool", "key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(WaitUntil([&] { return ProcessesWith(held) == 1; }, 30000)) << "no page fetch started";
    ASSERT_TRUE(site.WaitForRequest(QUIRVEL_HOST_YOUTUBE_FEED, "/feeds/api/videos", 30000));

    for (int probe = 0; probe < 3; ++probe)
        EXPECT_LT(AccessibilityAnswer(program, bundle.Root() + "/atspi-tree.txt", 5000), std::chrono::seconds(1))
            << "probe " << probe << ":\n"
            << ReadFile(bundle.Root() + "/atspi-tree.txt");
    ASSERT_EQ(ProcessesWith(held), 1) << "the page is still held";

    ASSERT_EQ(kill(program, SIGTERM), 0);
    int status = -1;
    EXPECT_TRUE(WaitForExit(program, 5000, status)) << "still runs 5 s after the signal";
    EXPECT_EQ(status, 0) << ReadFile(bundle.Root() + "/program-output.txt");
    EXPECT_EQ(ProcessesWith(held), 0) << "the page's curl outlived the program";
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/data/search-utf8.csv"), "youtube\n");  // cancelled: no results kept
    EXPECT_NE(ReadFile(bundle.MacOS() + "/data/keyword-utf8.txt").find("wait:" + held), std::string::npos);
    EXPECT_NE(ReadFile(settings).find("YouTubeMP4="), std::string::npos);
    site.Release("yt-search/" + held);
    StopProgram(program);
}
