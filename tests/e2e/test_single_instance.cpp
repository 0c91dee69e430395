// One program per bundle: a later start while the program runs hands its address and
// title over and ends without touching anything of the bundle, one during the close
// waits and starts by itself, and a program that was killed does not hold the bundle. The real program in a scratch bundle under Xvfb.
#include "app/settings_table.h"
#include "app/single_instance_rules.h"
#include "platform/instance_channel.h"
#include "tests/support/accessibility_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/stored_search_data.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>
#include <wx/datetime.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

const std::string MAIN_WINDOW = "Quirvel3 for iPad";
const std::string ADDRESS = "https://www.youtube.com/watch?v=handover-1";
const std::string TITLE = "Handed over: cat";

// A file's bytes and when it was last written.
struct Stored {
    std::string content;
    fs::file_time_type written;
    bool operator==(const Stored& other) const { return content == other.content && written == other.written; }
};

void PrintTo(const Stored& stored, std::ostream* out)
{
    *out << stored.content.size() << " bytes";
}

class SingleInstance : public testing::Test {
protected:
    void SetUp() override
    {
        FakeSite::Get().WriteCurlrc(bundle.Home());  // the HD check asks the fake site
        // Used today (no update check at start), on the retrieval page.
        WriteFile(SettingsFile(), "[param]\nLastUsedDay=" + wxDateTime::Now().Format("%x").utf8_string() +
                                      "\nDownloadMode=2\nSourceURL=http://old.example/\nDestFolder=" +
                                      bundle.Root() + "\n");
        fs::create_directories(bundle.MacOS() + "/data");
        WriteStoredSearchData(5, 3, bundle.MacOS() + "/data");
    }

    std::string SettingsFile() const { return bundle.Home() + "/." + SETTINGS_APP_NAME; }

    int Start(const std::vector<std::string>& arguments, const std::string& output)
    {
        std::vector<std::string> argv = {bundle.Program()};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        const int pid = StartProgram(argv, bundle.Root() + "/" + output, bundle.Home());
        started.push_back(pid);
        return pid;
    }

    bool ShowsWindow(int pid) const
    {
        return WaitUntil([&] { return !VisibleWindow(pid, MAIN_WINDOW).empty(); }, 30000);
    }

    // Everything that a start reads or writes in the bundle and the home folder.
    std::map<std::string, Stored> StoredFiles() const
    {
        std::map<std::string, Stored> files;
        for (const std::string& folder : {bundle.MacOS() + "/data", bundle.MacOS() + "/temp"})
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                if (entry.is_regular_file())
                    files[entry.path()] = {ReadFile(entry.path()), entry.last_write_time()};
        for (const std::string& file : {SettingsFile(), bundle.Home() + "/.quirvel3"})
            files[file] = {ReadFile(file), fs::last_write_time(file)};
        return files;
    }

    // The program's windows on the accessibility bus, as quirvel_atspi_tree prints them.
    std::string AccessibilityTree(int pid) const
    {
        return WalkAccessibilityTree(pid, bundle.Root() + "/atspi-tree.txt", 10000).tree;
    }

    // The program's window shows the handed address and title (on the Simple Download
    // page, which it switched to) within the deadline.
    void ExpectShowsTheEntry(int pid) const
    {
        std::string tree;
        EXPECT_TRUE(WaitUntil([&] {
            tree = AccessibilityTree(pid);
            return tree.find("\t" + ADDRESS + "\n") != std::string::npos &&
                   tree.find("\tlabel\t" + TITLE + "\n") != std::string::npos;
        }, 30000)) << tree;
    }

    void TearDown() override
    {
        for (const int pid : started)
            StopProgram(pid);
    }

    ScratchBundle bundle{false};
    std::vector<int> started;
};

int ExitOf(int pid)
{
    int code = -1;
    return WaitForExit(pid, 20000, code) ? code : -1;
}

}  // namespace

TEST_F(SingleInstance, ASecondStartHandsItsAddressOverAndTouchesNothing)
{
    const int first = Start({}, "first-output.txt");
    ASSERT_TRUE(ShowsWindow(first));
    WriteFile(bundle.MacOS() + "/temp/part.mp4", "a download the first one is making");
    const auto before = StoredFiles();

    const int second = Start({ADDRESS, TITLE}, "second-output.txt");
    EXPECT_EQ(ExitOf(second), 0) << ReadFile(bundle.Root() + "/second-output.txt");
    EXPECT_EQ(StoredFiles(), before);

    ExpectShowsTheEntry(first);

    ASSERT_EQ(kill(first, SIGTERM), 0);  // closes the window as its close box does
    EXPECT_EQ(ExitOf(first), 0) << ReadFile(bundle.Root() + "/first-output.txt");
    EXPECT_NE(ReadFile(SettingsFile()).find("SourceURL=" + ADDRESS + "\n"), std::string::npos)
        << ReadFile(SettingsFile());
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/data/search-utf8.csv"), before.at(bundle.MacOS() + "/data/search-utf8.csv").content);
    EXPECT_FALSE(FileExists(bundle.MacOS() + "/temp/part.mp4"));  // its own close clears its temporary files
}

TEST_F(SingleInstance, ASecondStartWithoutArgumentsEndsAndTheFirstStays)
{
    const int first = Start({}, "first-output.txt");
    ASSERT_TRUE(ShowsWindow(first));
    const auto before = StoredFiles();

    const int second = Start({}, "second-output.txt");
    EXPECT_EQ(ExitOf(second), 0) << ReadFile(bundle.Root() + "/second-output.txt");
    EXPECT_EQ(StoredFiles(), before);
    EXPECT_EQ(kill(first, 0), 0) << "the first one ended";
    EXPECT_EQ(VisibleWindowCount(first, MAIN_WINDOW), 1);
}

// A start while the first program is in its close, held there as it replaces its
// settings file, is not taken: it waits for the first one to end and then opens with
// its own address and title.
TEST_F(SingleInstance, AStartDuringTheCloseKeepsItsAddress)
{
    const std::string mark = bundle.Root() + "/rename-held";
    const std::string held = "/." + std::string(SETTINGS_APP_NAME);
    setenv("LD_PRELOAD", QUIRVEL_HELD_RENAME_LIBRARY, 1);
    setenv("QUIRVEL_HELD_RENAME", held.c_str(), 1);
    setenv("QUIRVEL_HELD_RENAME_MARK", mark.c_str(), 1);
    const int first = Start({}, "first-output.txt");
    for (const char* name : {"LD_PRELOAD", "QUIRVEL_HELD_RENAME", "QUIRVEL_HELD_RENAME_MARK"})
        unsetenv(name);
    ASSERT_TRUE(ShowsWindow(first));
    ASSERT_EQ(kill(first, SIGTERM), 0);
    ASSERT_TRUE(WaitUntil([&] { return FileExists(mark); }, 30000)) << ReadFile(bundle.Root() + "/first-output.txt");

    const int second = Start({ADDRESS, TITLE}, "second-output.txt");
    const std::string said = bundle.Root() + "/second-output.txt";
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(said).find("did not take this start") != std::string::npos; },
                          30000))
        << ReadFile(said);
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_EQ(ExitOf(first), 128 + SIGKILL);

    ASSERT_TRUE(ShowsWindow(second)) << ReadFile(said);
    ExpectShowsTheEntry(second);
}

// A message whose title is not UTF-8 (F4 90 80 80 lies past Unicode) shows with U+FFFD
// in the running window, which goes on and ends as usual.
TEST_F(SingleInstance, AHandedOverTitlePastUnicodeShowsAsAReplacementCharacter)
{
    const int first = Start({}, "first-output.txt");
    ASSERT_TRUE(ShowsWindow(first));
    const std::string socket = PrivateInstanceFolder() + "/" + InstanceName(wxString::FromUTF8(bundle.MacOS())) + ".sock";
    const std::string message = "Quirvel3ForiPad start 1\0"s + ADDRESS + '\0' + "cat \xf4\x90\x80\x80" + '\0';
    EXPECT_EQ(SendToInstance(socket, message, 10000), SendAnswer::Taken);

    std::string tree;
    EXPECT_TRUE(WaitUntil([&] {
        tree = AccessibilityTree(first);
        return tree.find("\tlabel\tcat \xef\xbf\xbd") != std::string::npos;
    }, 30000)) << tree;
    ASSERT_EQ(kill(first, SIGTERM), 0);
    EXPECT_EQ(ExitOf(first), 0) << ReadFile(bundle.Root() + "/first-output.txt");
}

TEST_F(SingleInstance, AKilledProgramDoesNotHoldTheBundle)
{
    const int first = Start({}, "first-output.txt");
    ASSERT_TRUE(ShowsWindow(first));
    ASSERT_EQ(kill(first, SIGKILL), 0);
    EXPECT_EQ(ExitOf(first), 128 + SIGKILL);

    const int next = Start({ADDRESS, TITLE}, "next-output.txt");
    EXPECT_TRUE(ShowsWindow(next)) << ReadFile(bundle.Root() + "/next-output.txt");
}

// The proxy's password in ./temp outlives a killed run, but not the next start.
TEST_F(SingleInstance, AKilledRunsProxyCredentialsFileGoesAtTheNextStart)
{
    FakeSite& site = FakeSite::Get();
    WriteFile(SettingsFile(), "[param]\nLastUsedDay=" + wxDateTime::Now().Format("%x").utf8_string() +
                                  "\nDestFolder=" + bundle.Root() + "\nUseProxy=1\nProxyPort=" +
                                  std::to_string(site.HttpPort()) + "\nProxyAddr=alice:pr0xy-pass@127.0.0.1\n");
    const auto credentialsFile = [this] {
        std::string found;
        std::error_code none;  // no folder yet
        for (const auto& entry : fs::directory_iterator(bundle.MacOS() + "/temp", none))
            if (ReadFile(entry.path()).find("pr0xy-pass") != std::string::npos)
                found = entry.path();
        return found;
    };
    // No credential store: no keyring daemon is started on the test's bus.
    struct WithoutBus {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        const std::string saved = bus ? bus : "";
        WithoutBus() { unsetenv("DBUS_SESSION_BUS_ADDRESS"); }
        ~WithoutBus()
        {
            if (bus)
                setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
        }
    } withoutBus;
    const int killed = Start({ADDRESS, TITLE}, "killed-output.txt");  // its HD check goes through the proxy
    std::string left;
    ASSERT_TRUE(WaitUntil([&] { return !(left = credentialsFile()).empty(); }, 30000))
        << ReadFile(bundle.Root() + "/killed-output.txt");
    ASSERT_EQ(kill(killed, SIGKILL), 0);
    ExitOf(killed);
    ASSERT_TRUE(FileExists(left));

    const int next = Start({}, "next-output.txt");
    ASSERT_TRUE(ShowsWindow(next)) << ReadFile(bundle.Root() + "/next-output.txt");
    EXPECT_FALSE(FileExists(left));
}
