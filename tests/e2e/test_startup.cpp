#include "app/settings_table.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/stored_search_data.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>

#include <wx/datetime.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::string Canonical(const std::string& path)
{
    std::error_code ignored;
    return fs::weakly_canonical(path, ignored).string();
}

bool IsFolder(const std::string& path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

// One start of the staged program copy, ended (and reaped) with the object.
class Start {
public:
    Start(const ScratchBundle& bundle, const std::vector<std::string>& argv, const std::string& cwd)
        : output(bundle.Root() + "/program-output.txt"), pid(StartProgram(argv, output, cwd)) {}
    ~Start() { StopProgram(pid); }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    // Waits until the program has made its folders in macos and sits in it.
    bool SettlesIn(const std::string& macos) const
    {
        return WaitUntil([&] {
            return IsFolder(macos + "/temp") && IsFolder(macos + "/data") &&
                   Canonical(ProcessCwd(pid)) == Canonical(macos);
        }, 20000);
    }
    std::string Output() const { return ReadFile(output); }

    const std::string output;
    const int pid;
};

class Startup : public testing::Test {
protected:
    void SetUp() override { FakeSite::Get(); }  // the main window may ask the update server
    ScratchBundle bundle{false};
};

TEST_F(Startup, FromAnotherFolderWorksInsideTheBundle)
{
    Start start(bundle, {bundle.Program()}, bundle.Home());
    EXPECT_TRUE(start.SettlesIn(bundle.MacOS())) << "cwd " << ProcessCwd(start.pid);
}

TEST_F(Startup, FromARelativePathWorksInsideTheBundle)
{
    Start start(bundle, {"Quirvel3ForiPad.app/Contents/MacOS/Quirvel3ForiPad"}, bundle.Root());
    EXPECT_TRUE(start.SettlesIn(bundle.MacOS())) << "cwd " << ProcessCwd(start.pid);
}

TEST_F(Startup, InsideTheExecutableFolderStaysThere)
{
    Start start(bundle, {"./Quirvel3ForiPad"}, bundle.MacOS());
    EXPECT_TRUE(start.SettlesIn(bundle.MacOS())) << "cwd " << ProcessCwd(start.pid);
    // The locator names the folder absolutely, also for a relative start. It may be
    // seen made and still empty: wait for its line.
    const std::string locator = bundle.Home() + "/.quirvel3";
    EXPECT_TRUE(WaitUntil([&] { return FileExists(locator) && !ReadFile(locator).empty(); }));
    EXPECT_EQ(Canonical(bundle.MacOS()) + "\n", ReadFile(locator));
}

TEST_F(Startup, RenamedBundleShowsTheMessageAndEndsWithoutCreatingAnything)
{
    const std::string renamed = bundle.Root() + "/Quirvel3ForiPad copy.app";
    fs::rename(bundle.Root() + "/Quirvel3ForiPad.app", renamed);
    const std::string macos = renamed + "/Contents/MacOS";
    Start start(bundle, {macos + "/Quirvel3ForiPad"}, bundle.Home());

    std::string window;
    // A box with only the default caption carries the program's name.
    ASSERT_TRUE(WaitUntil([&] { return !(window = VisibleWindow(start.pid, "Quirvel3 for iPad")).empty(); }, 20000));
    RunProgram({"xdotool", "windowfocus", "--sync", window});
    RunProgram({"xdotool", "key", "--clearmodifiers", "Return"});
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(start.pid, 10000, exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(FileExists(macos + "/temp"));
    EXPECT_FALSE(FileExists(macos + "/data"));
    EXPECT_FALSE(FileExists(bundle.Home() + "/.quirvel3"));
}

// GTK would load the module (and say it cannot) if the argument reached it.
TEST_F(Startup, ProgramArgumentsDoNotReachTheToolkit)
{
    {
        Start start(bundle, {bundle.Program(), "--gtk-module=quirvel-probe"}, bundle.Home());
        ASSERT_TRUE(start.SettlesIn(bundle.MacOS()));
        EXPECT_EQ(start.Output().find("quirvel-probe"), std::string::npos) << start.Output();
    }
    // The same words given to GTK itself are noticed, so the check above can fail.
    fs::remove_all(bundle.MacOS() + "/temp");
    setenv("GTK_MODULES", "quirvel-probe", 1);
    Start probe(bundle, {bundle.Program()}, bundle.Home());
    unsetenv("GTK_MODULES");
    ASSERT_TRUE(probe.SettlesIn(bundle.MacOS()));
    EXPECT_TRUE(WaitUntil([&] { return probe.Output().find("quirvel-probe") != std::string::npos; }));
}

// A normal quit writes back what the start read: nothing of a long word history or of
// a large result table is lost.
TEST_F(Startup, LargeStoredFilesComeBackWholeAfterAStartAndQuit)
{
    constexpr int RESULTS = 150000, WORDS = 5000;
    const std::string data = bundle.MacOS() + "/data";
    fs::create_directories(data);
    WriteStoredSearchData(RESULTS, WORDS, data);
    const std::string results = ReadFile(data + "/search-utf8.csv"), words = ReadFile(data + "/keyword-utf8.txt");
    MarkUpdateCheckDone();  // no update check at start
    Start start(bundle, {bundle.Program()}, bundle.Home());
    std::string window;
    ASSERT_TRUE(WaitUntil([&] { return !(window = VisibleWindow(start.pid, "Quirvel3 for iPad")).empty(); }, 30000))
        << start.Output();
    RunProgram({"xdotool", "windowfocus", "--sync", window});
    RunProgram({"xdotool", "key", "--clearmodifiers", "alt+f", "q"});  // File > Quit
    int exitCode = -1;
    ASSERT_TRUE(WaitForExit(start.pid, 30000, exitCode)) << start.Output();
    EXPECT_EQ(exitCode, 0) << start.Output();

    const auto lines = [](const std::string& text) { return std::count(text.begin(), text.end(), '\n'); };
    const std::string savedResults = ReadFile(data + "/search-utf8.csv");
    const std::string savedWords = ReadFile(data + "/keyword-utf8.txt");
    EXPECT_EQ(lines(savedResults), RESULTS + 1);  // and the header
    EXPECT_TRUE(savedResults == results) << "the result file changed";
    EXPECT_EQ(lines(savedWords), WORDS);
    EXPECT_TRUE(savedWords == words) << "the word history changed";
}

}  // namespace
