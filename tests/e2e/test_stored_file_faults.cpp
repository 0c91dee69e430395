// The kept files under the faults a desktop meets, through the real program in a
// scratch bundle: a file its mode keeps from being read, bytes that are not UTF-8, a
// full folder, and a kill in the middle of a replacement. Each row checks the bytes of
// every kept file afterwards and what the program said.
#include "app/settings_table.h"
#include "tests/support/accessibility_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string MAIN_WINDOW = "Quirvel3 for iPad";  // also the caption of the program's boxes

std::string Today()
{
    char text[16];
    const std::time_t now = std::time(nullptr);
    std::strftime(text, sizeof text, "%m/%d/%y", std::localtime(&now));
    return text;
}

// How the program is started.
enum class Start {
    PLAIN,
    WITHOUT_DAC,  // as a desktop user: the permission bits hold for it too
    FULL_DATA,    // ./data is a small file system with no room left
    FULL_HOME,    // so is the home folder, where the settings file lies
    HELD_RENAME,  // a rename onto the file named by the row is held for ever
};

// A started program, its pid, and the kept files it leaves.
class Program {
public:
    Program(const ScratchBundle& bundle, Start start, const std::string& held)
        : bundle(bundle), output(bundle.Root() + "/program-output.txt"), mark(bundle.Root() + "/rename-held")
    {
        const std::string program = bundle.Program();
        std::vector<std::string> argv;
        switch (start) {
        case Start::PLAIN:
        case Start::HELD_RENAME:
            argv = {program};
            break;
        case Start::WITHOUT_DAC:
            argv = {"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search", program};
            break;
        case Start::FULL_DATA:
        case Start::FULL_HOME:
            full = start == Start::FULL_DATA ? bundle.MacOS() + "/data" : bundle.Home();
            argv = FullFolderStart(program);
            break;
        }
        if (start == Start::HELD_RENAME) {
            setenv("LD_PRELOAD", QUIRVEL_HELD_RENAME_LIBRARY, 1);
            setenv("QUIRVEL_HELD_RENAME", held.c_str(), 1);
            setenv("QUIRVEL_HELD_RENAME_MARK", mark.c_str(), 1);
        }
        const int started = StartProgram(argv, output, bundle.Home());
        for (const char* name : {"LD_PRELOAD", "QUIRVEL_HELD_RENAME", "QUIRVEL_HELD_RENAME_MARK"})
            unsetenv(name);
        starter = started;
        pid = full.empty() ? started : ProgramPid();
    }
    ~Program() { StopProgram(starter); }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The kept files as the program left them: the full folder's are copied out of
    // its file system as the program ends.
    std::string DataFolder() const { return FullIs(bundle.MacOS() + "/data") ? Left() : bundle.MacOS() + "/data"; }
    std::string HomeFolder() const { return FullIs(bundle.Home()) ? Left() : bundle.Home(); }

    bool Shows(int count = 1, int timeoutMs = 30000) const
    {
        return WaitUntil([&] { return VisibleWindowCount(pid, MAIN_WINDOW) >= count; }, timeoutMs);
    }
    // The texts of every window, as the accessibility bus shows them.
    std::string Texts() const
    {
        return WalkAccessibilityTree(pid, bundle.Root() + "/atspi-tree.txt", 30000).tree;
    }
    // The smallest window titled so: a box over the main window.
    void Press(const std::string& key) const
    {
        std::string output;
        RunProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                    "^" + MAIN_WINDOW + "$"},
                   &output);
        std::istringstream ids(output);
        std::string smallest;
        long smallestArea = 0;
        for (std::string id; std::getline(ids, id);) {
            std::string geometry;
            if (RunProgram({"xdotool", "getwindowgeometry", "--shell", id}, &geometry) != 0)
                continue;
            const long area = Value(geometry, "WIDTH") * Value(geometry, "HEIGHT");
            if (smallest.empty() || area < smallestArea)
                smallest = id, smallestArea = area;
        }
        RunProgram({"xdotool", "windowfocus", "--sync", smallest});
        RunProgram({"xdotool", "key", "--clearmodifiers", key});
    }
    void Quit() const { Press("alt+f"), RunProgram({"xdotool", "key", "--clearmodifiers", "q"}); }
    bool Held(int timeoutMs = 30000) const
    {
        return WaitUntil([&] { return FileExists(mark); }, timeoutMs);
    }
    bool Ends(int& status, int timeoutMs = 30000) const { return WaitForExit(starter, timeoutMs, status); }
    std::string Output() const { return ReadFile(output); }

    int pid = -1;

private:
    const ScratchBundle& bundle;
    const std::string output, mark;
    std::string full;
    int starter = -1;

    std::string Saved() const { return bundle.Root() + "/full-before"; }
    std::string Left() const { return bundle.Root() + "/full-after"; }
    std::string PidFile() const { return bundle.Root() + "/program.pid"; }
    bool FullIs(const std::string& folder) const { return full == folder; }

    static long Value(const std::string& shell, const std::string& name)
    {
        const size_t at = shell.find(name + "=");
        return at == std::string::npos ? 0 : std::atol(shell.c_str() + at + name.size() + 1);
    }

    // The folder becomes a small file system (in a mount namespace of the program's
    // own) holding what it held, filled up; what it holds at the end is copied out.
    std::vector<std::string> FullFolderStart(const std::string& program) const
    {
        fs::copy(full, Saved(), fs::copy_options::recursive);
        fs::create_directories(Left());
        const std::string script =
            "mount -t tmpfs -o size=1m tmpfs \"$1\" || exit 97\n"
            "cp -a \"$2\"/. \"$1\"/\n"
            "cat /dev/zero > \"$1/.filler\" 2>/dev/null\n"
            "\"$5\" & echo $! > \"$4\"\n"
            "wait $!; status=$?\n"
            "rm -f \"$1/.filler\"; cp -a \"$1\"/. \"$3\"/\n"
            "exit $status\n";
        return {"unshare", "-m", "--propagation", "private", "sh", "-c", script, "sh", full, Saved(), Left(),
                PidFile(), program};
    }

    int ProgramPid() const
    {
        int found = -1;
        WaitUntil([&] { return (found = std::atoi(ReadFile(PidFile()).c_str())) > 0; }, 20000);
        return found;
    }
};

// How the session ends.
enum class End {
    QUIT,          // File > Quit
    SIGNAL,        // SIGTERM, as a session manager ends the program
    KILL_IN_RENAME,  // SIGKILL while a replacement's rename is held
};

struct FaultCase {
    const char* name;
    Start start;
    std::string held;  // the end of the path whose replacement is held
    std::map<std::string, std::string> files;  // data/..., home/...: the bytes at the start
    std::map<std::string, mode_t> modes;       // of some of them
    std::vector<std::string> startBox;         // what a box at the start says
    std::function<void(const Program&, FakeSite&)> act;
    End end;
    std::vector<std::string> said;  // what the close said, in a box or on stderr
    std::map<std::string, std::string> after;  // the bytes afterwards; absent: as at the start
    std::vector<std::string> rewritten = {};    // files of the start that the session rewrites
    std::function<void(const std::string&)> settingsCheck = nullptr;  // on the settings afterwards
    mode_t settingsMode = 0;  // of the settings file afterwards, when not 0
};

// Whether a small file system can be mounted in a mount namespace of its own here.
bool MountingWorks(const std::string& scratch)
{
    const std::string folder = scratch + "/mount-probe";
    fs::create_directories(folder);
    const int status = RunProgram({"unshare", "-m", "--propagation", "private", "sh", "-c",
                                   "mount -t tmpfs -o size=64k tmpfs \"$0\"", folder});
    fs::remove(folder);
    return status == 0;
}

void PrintTo(const FaultCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::string SETTINGS = "home/." + std::string(SETTINGS_APP_NAME);
const std::string HISTORY = "data/keyword-utf8.txt";
const std::string RESULTS = "data/search-utf8.csv";
const std::string RULES = "data/rules.txt";

// Today's settings, so that no update check runs at the start. The day is put in as
// the file is written, in the bundle's time zone.
const std::string TODAY = "<today>";

std::string TodaySettings(const std::string& more = "")
{
    return "[param]\nLastUsedDay=" + TODAY + "\n" + more;
}

std::string WithToday(std::string text)
{
    if (const size_t at = text.find(TODAY); at != std::string::npos)
        text.replace(at, TODAY.size(), Today());
    return text;
}

std::string Results(const std::string& header, int count)
{
    std::string text = header + "\n";
    for (int i = 0; i < count; ++i)
        text += "\"yto" + std::to_string(i) + "\",\"old result " + std::to_string(i) +
                "\",\"1262271600\",\"5\",\"61\",\"http://tn.example/" + std::to_string(i) + "\",\"0\",\"1\",\"\"\n";
    return text;
}

// 46 bytes of history and 568 of results, as measured.
const std::string SOME_HISTORY = "cat\ndog\nfunny cats\nsea turtle\nblue whales\n\n";
const std::string SOME_RESULTS = Results("youtube", 4) + std::string(568 - Results("youtube", 4).size() - 1, 'x') +
                                 "\n";

// Five of eight lines not UTF-8: Latin-1, Shift_JIS, CP1252 quotes, an overlong
// form and an encoded surrogate; 112 bytes.
const std::string MIXED_HISTORY = "caf\xe9 au lait\nplain words\n\x93\xfa\x96\x7b\x8c\xea search\n"
                                  "\x93quoted words\x94 here\n\xc0\xaf slash form\nlast plain line\n"
                                  "\xed\xa0\x80 surrogate half\n\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e ok\n";

const std::string JAPANESE = "\xe5\x8b\x95\xe7\x94\xbb";  // "video"

const FaultCase CASES[] = {
    {"UnreadableHistory", Start::WITHOUT_DAC, "", {{HISTORY, SOME_HISTORY}, {SETTINGS, TodaySettings()}},
     {{HISTORY, 0}},
     {"./data/keyword-utf8.txt could not be read: Permission denied.",
      "This session's search words will not be kept in it."},
     nullptr, End::QUIT, {}, {{RESULTS, "youtube\n"}}, {SETTINGS}},
    {"UnreadableResults", Start::WITHOUT_DAC, "", {{RESULTS, SOME_RESULTS}, {SETTINGS, TodaySettings()}},
     {{RESULTS, 0}},
     {"./data/search-utf8.csv could not be read: Permission denied.",
      "This session's search results will not be kept in it."},
     nullptr, End::QUIT, {}, {{HISTORY, ""}}, {SETTINGS}},
    {"HistoryLinesNotUtf8", Start::PLAIN, "", {{HISTORY, MIXED_HISTORY}, {SETTINGS, TodaySettings()}}, {}, {},
     nullptr, End::QUIT, {}, {{RESULTS, "youtube\n"}}, {SETTINGS}},
    {"Utf16HistoryAndResults", Start::PLAIN, "",
     {{HISTORY, std::string("\xff\xfe" "c\0a\0t\0\n\0\x00\xd8\n\0d\0o\0g\0\n\0", 22)},
      {RESULTS, std::string("\xfe\xff\0y\0o\0u\0t\0u\0b\0e\0\n\xdd\xca", 20)},
      {SETTINGS, TodaySettings()}},
     {}, {}, nullptr, End::QUIT, {}, {}, {SETTINGS}},
    // The settings keep every value as stored but the line that is not UTF-8.
    {"SettingsValueNotUtf8", Start::PLAIN, "",
     {{SETTINGS, TodaySettings("VistaUseIE=caf\xe9\nDigestPostfix=" + JAPANESE + "\nSourceURL=http://x.example/" +
                               JAPANESE + "\n")}},
     {}, {}, nullptr, End::QUIT, {}, {}, {SETTINGS},
     [](const std::string& settings) {
         EXPECT_NE(settings.find("\nDigestPostfix=" + JAPANESE + "\n"), std::string::npos) << settings;
         EXPECT_NE(settings.find("\nSourceURL=http://x.example/" + JAPANESE + "\n"), std::string::npos) << settings;
         EXPECT_EQ(settings.find("caf"), std::string::npos) << settings;
     }},
    // The table of another site's name is written back under "youtube": a change.
    {"FullDataFolder", Start::FULL_DATA, "",
     {{RESULTS, Results("other", 120)}, {HISTORY, "dog\n"}, {SETTINGS, TodaySettings()}}, {}, {}, nullptr,
     End::QUIT,
     {"These files could not be saved; each keeps what it held before:",
      "./data/search-utf8.csv: No space left on device"},
     {}, {SETTINGS}},
    {"FullDataFolderOnASignal", Start::FULL_DATA, "",
     {{RESULTS, Results("other", 120)}, {HISTORY, "dog\n"}, {SETTINGS, TodaySettings()}}, {}, {}, nullptr,
     End::SIGNAL,
     {"These files could not be saved; each keeps what it held before:\n"
      "./data/search-utf8.csv: No space left on device\n"},
     {}, {SETTINGS}},
    {"FullSettingsFolder", Start::FULL_HOME, "", {{SETTINGS, TodaySettings()}}, {}, {}, nullptr, End::QUIT,
     {"These files could not be saved; each keeps what it held before:",
      "/." + std::string(SETTINGS_APP_NAME) + ": No space left on device"},
     {}},
    // The update check at the start fetches new rules into ./temp, on another file
    // system than the full ./data.
    {"RuleFileIntoAFullDataFolder", Start::FULL_DATA, "", {{RULES, "old rules\n"}}, {}, {}, nullptr, End::QUIT,
     {"./data/rules.txt: No space left on device"}, {}},
    // The settings hold mail addresses: a file the program makes is the user's alone.
    {"FirstSettingsFile", Start::PLAIN, "", {}, {}, {}, nullptr, End::QUIT, {}, {}, {}, nullptr, 0600},
    {"SettingsKeepTheirMode", Start::PLAIN, "", {{SETTINGS, TodaySettings()}}, {{SETTINGS, 0644}}, {}, nullptr,
     End::QUIT, {}, {}, {SETTINGS}, nullptr, 0644},
    {"KilledWhileTheResultsAreReplaced", Start::HELD_RENAME, "/search-utf8.csv",
     {{RESULTS, Results("other", 20000)}, {SETTINGS, TodaySettings()}}, {}, {}, nullptr, End::KILL_IN_RENAME, {},
     {}},
    {"KilledWhileTheSettingsAreReplaced", Start::HELD_RENAME, "/." + std::string(SETTINGS_APP_NAME),
     {{SETTINGS, TodaySettings()}}, {}, {}, nullptr, End::KILL_IN_RENAME, {}, {}},
    {"KilledWhileTheLocatorIsReplaced", Start::HELD_RENAME, "/.quirvel3",
     {{"home/.quirvel3", "/an/old/folder\n"}, {SETTINGS, TodaySettings()}}, {}, {}, nullptr, End::KILL_IN_RENAME,
     {}, {}},
};

class StoredFileFaults : public testing::TestWithParam<FaultCase> {
protected:
    StoredFileFaults() : site(FakeSite::Get()), served(bundle.Root() + "/update-server")
    {
        fs::create_directories(bundle.MacOS() + "/data");
        fs::create_directories(served);
        WriteFile(served + "/description.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<downloader>\n<latest_version>1_0_1</latest_version>\n"
                  "<latest_build>001</latest_build>\n</downloader>\n");
        WriteFile(served + "/rules.txt", "new rules " + std::string(4000, 'r') + "\n");
        site.Set("update_root", served);
    }
    ~StoredFileFaults() override { site.Set("update_root", ""); }

    std::string Place(const std::string& file) const
    {
        return file.rfind("home/", 0) == 0 ? bundle.Home() + file.substr(4) : bundle.MacOS() + "/" + file;
    }

    ScratchBundle bundle{false};
    FakeSite& site;
    std::string served;
};

}  // namespace

TEST_P(StoredFileFaults, KeepEveryFileWholeAndSayWhatWentWrong)
{
    const FaultCase& c = GetParam();
    if ((c.start == Start::FULL_DATA || c.start == Start::FULL_HOME) && !MountingWorks(bundle.Root()))
        GTEST_SKIP() << "no file system can be mounted here";
    site.WriteCurlrc(bundle.Home());
    for (const auto& [file, bytes] : c.files)
        WriteFile(Place(file), WithToday(bytes));
    for (const auto& [file, mode] : c.modes)
        chmod(Place(file).c_str(), mode);

    Program run(bundle, c.start, c.held);
    ASSERT_GT(run.pid, 0) << run.Output();
    if (c.end == End::KILL_IN_RENAME && c.held == "/.quirvel3") {
        ASSERT_TRUE(run.Held()) << run.Output();
    } else {
        ASSERT_TRUE(run.Shows()) << run.Output();
    }
    if (!c.startBox.empty()) {
        ASSERT_TRUE(run.Shows(2)) << "no box at the start\n" << run.Output();
        const std::string texts = run.Texts();
        for (const std::string& text : c.startBox)
            EXPECT_NE(texts.find(text), std::string::npos) << text << "\n" << texts;
        run.Press("Return");
        ASSERT_TRUE(WaitUntil([&] { return VisibleWindowCount(run.pid, MAIN_WINDOW) == 1; })) << run.Output();
    }
    if (c.act) {
        c.act(run, site);
        if (HasFatalFailure())
            return;
    }

    int status = -1;
    switch (c.end) {
    case End::QUIT:
        run.Quit();
        if (!c.said.empty()) {
            ASSERT_TRUE(WaitUntil([&] { return run.Texts().find(c.said[0]) != std::string::npos; }, 30000))
                << run.Texts() << run.Output();
            const std::string texts = run.Texts();
            for (const std::string& text : c.said)
                EXPECT_NE(texts.find(text), std::string::npos) << text << "\n" << texts;
            EXPECT_EQ(texts.find("configuration file"), std::string::npos) << texts;  // no box of the toolkit's
            run.Press("Return");
        }
        ASSERT_TRUE(run.Ends(status)) << "still runs\n" << run.Texts() << run.Output();
        EXPECT_EQ(status, 0) << run.Output();
        break;
    case End::SIGNAL:
        ASSERT_EQ(kill(run.pid, SIGTERM), 0);
        ASSERT_TRUE(run.Ends(status)) << "still runs\n" << run.Texts() << run.Output();
        EXPECT_EQ(status, 0) << run.Output();
        for (const std::string& text : c.said)
            EXPECT_NE(run.Output().find(text), std::string::npos) << text << "\n" << run.Output();
        break;
    case End::KILL_IN_RENAME:
        if (c.held != "/.quirvel3")
            run.Quit();
        ASSERT_TRUE(run.Held()) << "no replacement reached its rename\n" << run.Output();
        ASSERT_EQ(kill(run.pid, SIGKILL), 0);
        ASSERT_TRUE(run.Ends(status));
        break;
    }

    // Every kept file as the row expects it, and none half-written beside it.
    for (const auto& [file, bytes] : c.files) {
        if (std::find(c.rewritten.begin(), c.rewritten.end(), file) != c.rewritten.end())
            continue;
        const std::string expected = c.after.count(file) ? c.after.at(file) : WithToday(bytes);
        const std::string folder = file.rfind("home/", 0) == 0 ? run.HomeFolder() : run.DataFolder();
        const std::string path = folder + "/" + file.substr(file.find('/') + 1);
        const std::string left = ReadFile(path);
        EXPECT_TRUE(left == expected) << file << ": " << expected.size() << " bytes before, " << left.size()
                                      << " after:\n" << left.substr(0, 400);
        if (c.modes.count(file)) {
            struct stat info{};
            stat(path.c_str(), &info);
            EXPECT_EQ(info.st_mode & 07777, c.modes.at(file)) << file;
        }
        if (c.end != End::KILL_IN_RENAME) {
            EXPECT_TRUE(FilesBeside(path).empty()) << file;
        }
    }
    const std::string settings = run.HomeFolder() + "/." + SETTINGS_APP_NAME;
    if (c.settingsCheck)
        c.settingsCheck(ReadFile(settings));
    if (c.settingsMode) {
        struct stat info{};
        stat(settings.c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, c.settingsMode);
    }
    for (const auto& [file, bytes] : c.after) {
        if (c.files.count(file))
            continue;
        const std::string left = ReadFile(run.DataFolder() + "/" + file.substr(5));
        EXPECT_EQ(left, bytes) << file;
    }

    // The kill left the fresh file beside; the next session's save removes it.
    if (c.end == End::KILL_IN_RENAME) {
        const auto held = std::find_if(c.files.begin(), c.files.end(), [&](const auto& file) {
            return file.first.size() >= c.held.size() && file.first.compare(file.first.size() - c.held.size(),
                                                                             c.held.size(), c.held) == 0;
        });
        ASSERT_NE(held, c.files.end());
        const std::string path = Place(held->first);
        EXPECT_EQ(FilesBeside(path).size(), 1u) << held->first;
        Program next(bundle, Start::PLAIN, "");
        ASSERT_TRUE(next.Shows()) << next.Output();
        next.Quit();
        ASSERT_TRUE(next.Ends(status)) << next.Output();
        EXPECT_TRUE(FilesBeside(path).empty()) << held->first;
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, StoredFileFaults, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });
