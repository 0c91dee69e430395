// Trackdrop run as its own program in a scratch copy of the bundles, with the real
// iconv and the osascript stand-in behind it; the stand-in's M3U playlist is the
// media library.
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/x_windows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The deadline for each Trackdrop run and for the held osascript to start; when a run passes it,
// WaitForEnd stops the program and fails the test.
const int kRunTimeoutMs = 30000;
const std::string kRecordedTitle = "動画～テスト－1";  // line 1 of info_six_lines.txt
// The recorded title with its fullwidth wave dash and fullwidth hyphen turned into underscores;
// tests name the converted file in either form.
const std::string kExpectedTitle = "動画_テスト_1";

// Searching resumes after the inserted text, so a replacement that contains `from` is not scanned
// again; for example, "a@OUT@b@OUT@" with "/x" becomes "a/xb/x".
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Splits at '\n' with getline, so a trailing newline adds no empty last entry and empty text gives
// an empty list.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class Trackdrop : public testing::Test {
protected:
    ScratchBundle bundle;

    // Trackdrop reads the info file from, and writes its scripts into, the temp folder beside the
    // main program's executable.
    std::string Temp() const { return bundle.MacOS() + "/temp"; }
    std::string InfoFile() const { return Temp() + "/_info.Quirvel.utf8.txt"; }

    // Writes a video-info fixture whose output folder is outFolder.
    std::string WriteInfo(const std::string& fixture, const std::string& outFolder)
    {
        // The fixture's @OUT@ marks are replaced by outFolder; the text is returned so a test can
        // check that Trackdrop left the info file as it was.
        const std::string text = ReplaceAll(
            ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/import/" + fixture), "@OUT@", outFolder);
        // The folder is made first so that WriteFile has somewhere to write.
        fs::create_directories(Temp());
        WriteFile(InfoFile(), text);
        return text;
    }

    // An empty converted file under the scratch root; its full path.
    std::string MakeConvertedFile(const std::string& folder, const std::string& name)
    {
        fs::create_directories(bundle.Root() + "/" + folder);
        const std::string path = bundle.Root() + "/" + folder + "/" + name;
        WriteFile(path, "");
        return path;
    }

    // Runs Trackdrop from the given folder (the main program's Contents/MacOS, where
    // a preset step runs it, unless told otherwise); its exit code.
    int Run(const std::vector<std::string>& args, std::string from = "")
    {
        return WaitForEnd(Start(args, from));
    }
    // The same in two steps: Start gives the pid, WaitForEnd the exit code.
    int Start(const std::vector<std::string>& args, std::string from = "")
    {
        std::vector<std::string> argv = {bundle.Root() + "/Trackdrop.app/Contents/MacOS/Trackdrop"};
        argv.insert(argv.end(), args.begin(), args.end());
        // Output goes to trackdrop.out in the scratch root; an empty `from` starts the program in
        // bundle.MacOS().
        return StartProgram(argv, bundle.Root() + "/trackdrop.out", from.empty() ? bundle.MacOS() : from);
    }
    int WaitForEnd(int pid)
    {
        int code = -1;
        // On timeout the process is stopped so it does not outlive the test; the code returned is
        // whatever WaitForExit left in it, starting from -1.
        if (!WaitForExit(pid, kRunTimeoutMs, code)) {
            StopProgram(pid);
            ADD_FAILURE() << "Trackdrop did not end";
        }
        return code;
    }

    std::vector<std::string> LibraryEntries() const { return Lines(ReadFile(bundle.ITunesLibrary())); }
    bool OsascriptRan() const { return ReadFile(bundle.PlatformLog()).find("\"osascript\"") != std::string::npos; }

    // Trackdrop's UTF-8 text and UTF-16 AppleScript files in temp must be gone after each run,
    // whether osascript succeeded or not.
    void ExpectScriptsRemoved() const
    {
        EXPECT_FALSE(FileExists(Temp() + "/_iTunes.utf8.txt"));
        EXPECT_FALSE(FileExists(Temp() + "/_iTunes.utf16.applescript"));
    }
};

struct ImportCase {
    const char* name;
    std::string folder;    // the recorded output folder, under the scratch root
    std::string fileName;  // the name the converted file bears
};

// gtest prints a parameter through this, so failures show the case name.
void PrintTo(const ImportCase& c, std::ostream* out)
{
    *out << c.name;
}

class TrackdropImport : public Trackdrop, public testing::WithParamInterface<ImportCase> {};

// The six-line info file names its own output folder, so the trailing folder argument is ignored;
// the playlist must hold exactly the converted path and the info file must be unchanged.
TEST_P(TrackdropImport, AddsTheConvertedFileOnce)
{
    const ImportCase& c = GetParam();
    const std::string info = WriteInfo("info_six_lines.txt", bundle.Root() + "/" + c.folder);
    const std::string converted = MakeConvertedFile(c.folder, c.fileName);

    EXPECT_EQ(0, Run({"-app", "Quirvel3ForiPad.app", "mp4", "x", bundle.Root() + "/unused"}));

    EXPECT_EQ(std::vector<std::string>{converted}, LibraryEntries());
    ExpectScriptsRemoved();
    EXPECT_EQ(info, ReadFile(InfoFile()));
}

// The third case puts a double quote and backslashes into the folder path, and these must reach
// the playlist entry unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackdropImport,
    testing::Values(
        ImportCase{"FullwidthMarksAsUnderscores", "out", kExpectedTitle + ".mp4"},
        ImportCase{"FullwidthMarksKept", "out", kRecordedTitle + ".mp4"},
        ImportCase{"QuoteAndBackslashInPath", "out \"q\" \\b\\\"", kExpectedTitle + ".mp4"}),
    [](const testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

// When both names exist, only the file with the recorded title is added.
TEST_F(Trackdrop, RecordedNameComesFirstWhenBothFilesExist)
{
    WriteInfo("info_six_lines.txt", bundle.Root() + "/out");
    const std::string recorded = MakeConvertedFile("out", kRecordedTitle + ".mp4");
    MakeConvertedFile("out", kExpectedTitle + ".mp4");

    EXPECT_EQ(0, Run({"-app", "Quirvel3ForiPad.app", "mp4"}));

    EXPECT_EQ(std::vector<std::string>{recorded}, LibraryEntries());
}

// With the five-line info file, the file is looked for as ".mp4" in the folder given as the third
// positional argument, not in the recorded folder; the extra "more" argument does not stop the
// run.
TEST_F(Trackdrop, FiveLineInfoFileTakesTheFolderParameter)
{
    WriteInfo("info_five_lines.txt", bundle.Root() + "/recorded");
    MakeConvertedFile("recorded", "clip.mp4");
    const std::string fallback = MakeConvertedFile("fallback", ".mp4");

    EXPECT_EQ(0, Run({"-app", "Quirvel3ForiPad.app", "mp4", "x", bundle.Root() + "/fallback", "more"}));

    EXPECT_EQ(std::vector<std::string>{fallback}, LibraryEntries());
    ExpectScriptsRemoved();
}

TEST_F(Trackdrop, QuotedAppNameFindsItsBundle)
{
    WriteInfo("info_six_lines.txt", bundle.Root() + "/out");
    const std::string converted = MakeConvertedFile("out", kExpectedTitle + ".mp4");

    // Started from the scratch root, with quote marks around the bundle name.
    EXPECT_EQ(0, Run({"-app", "\"Quirvel3ForiPad.app\"", "mp4"}, bundle.Root()));

    EXPECT_EQ(std::vector<std::string>{converted}, LibraryEntries());
}

// In every case Trackdrop still exits with 0, but it never calls osascript and never makes a
// playlist.
TEST_F(Trackdrop, RunsNothingWithoutInfoFileOrCommandLine)
{
    struct {
        const char* name;
        bool infoFile;
        std::vector<std::string> args;
        bool fromRoot;  // started beside the bundles rather than inside the main one
    } cases[] = {
        {"no video-info file", false, {"-app", "Quirvel3ForiPad.app", "mp4"}, false},
        {"no positional parameter", true, {"-app", "Quirvel3ForiPad.app"}, false},
        {"no -app beside the bundles", true, {"mp4"}, true},
        {"unknown option", true, {"-x", "mp4"}, false},
    };
    MakeConvertedFile("out", kExpectedTitle + ".mp4");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing the info file before each case stops an earlier case's file from carrying over.
        fs::remove(InfoFile());
        if (c.infoFile)
            WriteInfo("info_six_lines.txt", bundle.Root() + "/out");

        // fromRoot starts the program beside the bundles; otherwise the empty `from` starts it in
        // the main program's MacOS folder.
        EXPECT_EQ(0, Run(c.args, c.fromRoot ? bundle.Root() : ""));

        EXPECT_FALSE(OsascriptRan());
        EXPECT_FALSE(FileExists(bundle.ITunesLibrary()));
        ExpectScriptsRemoved();
    }
}

// Its window shows while osascript runs: held there until the title has been read.
TEST_F(Trackdrop, NoticeWindowIsTitledInWords)
{
    WriteInfo("info_six_lines.txt", bundle.Root() + "/out");
    MakeConvertedFile("out", kExpectedTitle + ".mp4");
    const std::string running = bundle.Root() + "/osascript.running", release = bundle.Root() + "/osascript.release";
    const std::string holding = bundle.MacOS() + "/platform/osascript";
    WriteFile(holding, "#!/bin/sh\n: > '" + running + "'\nn=0\nwhile [ ! -e '" + release +
                           "' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n");
    // owner_all gives the owner read, write and execute rights, so the script can be run.
    fs::permissions(holding, fs::perms::owner_all);

    const int pid = Start({"-app", "Quirvel3ForiPad.app", "mp4"}, bundle.Root());
    ASSERT_TRUE(WaitUntil([&] { return FileExists(running); }, kRunTimeoutMs));
    // True when the process has a visible window with that title.
    const auto shownAs = [pid](const std::string& title) { return !VisibleWindow(pid, title).empty(); };
    EXPECT_TRUE(WaitUntil([&] { return shownAs("Trackdrop"); }));
    EXPECT_FALSE(shownAs("frmMain"));
    WriteFile(release, "");
    EXPECT_EQ(0, WaitForEnd(pid));
}

TEST_F(Trackdrop, RemovesItsScriptsWhenOsascriptFails)
{
    WriteInfo("info_six_lines.txt", bundle.Root() + "/out");
    MakeConvertedFile("out", kExpectedTitle + ".mp4");
    // An osascript that fails after keeping a copy of the script it was given.
    const std::string seen = bundle.Root() + "/seen.applescript";
    const std::string failing = bundle.MacOS() + "/platform/osascript";
    WriteFile(failing, "#!/bin/sh\ncp \"$1\" '" + seen + "'\nexit 1\n");
    fs::permissions(failing, fs::perms::owner_all);

    EXPECT_EQ(0, Run({"-app", "Quirvel3ForiPad.app", "mp4"}));

    // The copy proves osascript was given a script; even so, the scripts are removed and the info
    // file is kept.
    EXPECT_TRUE(FileExists(seen));
    ExpectScriptsRemoved();
    EXPECT_TRUE(FileExists(InfoFile()));
}

}  // namespace
