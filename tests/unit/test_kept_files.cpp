// The kept files: the one file replacement and its failures, the reading of their
// text (byte-order marks, bytes that are not UTF-8) and the settings store on its file.
#include "core/config_store.h"
#include "core/file_helpers.h"
#include "core/whole_file.h"
#include "site/KeywordDB.h"
#include "site/VideoDB.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <csignal>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name)
{
    // Reads a stored sample file from the fixtures in the source tree; the source-folder macro is
    // a string literal joined to the path at compile time.
    return ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/stored/" + name);
}

std::vector<std::string> Words(const wxArrayString& words)
{
    // Turns the toolkit's words into UTF-8 strings so that gtest can compare and print them.
    std::vector<std::string> texts;
    for (const wxString& word : words)
        texts.push_back(word.utf8_string());
    return texts;
}

// Global because the assert handler is a plain function with no other place to keep a count.
int toolkitAsserts = 0;

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++toolkitAsserts;
}

// Counts the toolkit's assertions while it lives.
class AssertCount {
public:
    // Installs the counting handler and keeps the one it replaced so the destructor can put it
    // back; the count restarts at zero with each construction.
    AssertCount() : previous(wxSetAssertHandler(CountAssert)) { toolkitAsserts = 0; }
    ~AssertCount() { wxSetAssertHandler(previous); }
    int Count() const { return toolkitAsserts; }

private:
    wxAssertHandler_t previous;
};

int ExitStatus(pid_t pid)
{
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal reports 128 plus the signal number, so SIGKILL gives 137 and is
    // never mistaken for a clean 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Another program in the middle of a save: it has written its text beside the file
// and renames it in when told to.
class SavingProgram {
public:
    // Two pipes order the two processes: the child reports through written whether its write
    // beside the file succeeded, then blocks reading go until Commit sends a byte.
    SavingProgram(const std::string& path, const std::string& text)
    {
        int written[2], go[2];
        if (::pipe(written) != 0 || ::pipe(go) != 0)
            return;
        pid = ::fork();
        // The child writes its text through a FileReplacement, waits, then commits and exits with
        // 0 on success; _exit skips the exit handlers inherited from the test process.
        if (pid == 0) {
            FileReplacement file(path);
            char byte = file.Write(text.data(), text.size()) ? 'w' : 'f';
            (void)!::write(written[1], &byte, 1);
            (void)!::read(go[0], &byte, 1);
            ::_exit(file.Commit() ? 0 : 1);
        }
        ::close(written[1]), ::close(go[0]);
        char byte = 0;
        // The constructor blocks here until the child has written, so when wrote is true the fresh
        // file beside the target already exists.
        wrote = ::read(written[0], &byte, 1) == 1 && byte == 'w';
        ::close(written[0]);
        // The write end of go is kept; writing to it or closing it lets the child go on.
        goOn = go[1];
    }
    ~SavingProgram()
    {
        // A program that was never committed is killed, so no child outlives the test.
        if (pid > 0 && goOn >= 0)
            Kill();
    }
    // The program's exit status once its save ended.
    int Commit()
    {
        const char byte = 'c';
        (void)!::write(goOn, &byte, 1);
        ::close(goOn), goOn = -1;
        // Waits for the child to finish its rename and reports how it exited.
        return ExitStatus(pid);
    }
    void Kill()
    {
        ::kill(pid, SIGKILL);
        // Reaps the child so it leaves no zombie; the file it wrote beside the target stays, which
        // is what the tests look for.
        ExitStatus(pid);
        ::close(goOn), goOn = -1;
    }

    bool wrote = false;

private:
    // Stays -1 when a pipe cannot be made, so the destructor then does nothing.
    pid_t pid = -1;
    int goOn = -1;
};

class KeptFiles : public testing::Test {
protected:
    // Each test starts with an empty ./data inside its own bundle; wxMkdir fails if ./data is
    // already there.
    void SetUp() override { ASSERT_TRUE(wxMkdir("./data")); }
    std::string Data(const std::string& name) const { return "./data/" + name; }
    ScratchBundle bundle;
};

}  // namespace

TEST_F(KeptFiles, AFailedReplacementKeepsTheOldFileAndLeavesNothingBeside)
{
    const std::string path = Data("kept.txt");
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::string target;
        int error;
    } cases[] = {
        {"no folder", [] {}, "./data/missing/kept.txt", ENOENT},
        {"a file where the folder should be", [] {}, path + "/inner.txt", ENOTDIR},
        {"the target is a folder", [] { fs::create_directory("./data/folder"); }, "./data/folder", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, "old text\n");
        c.arrange();
        // Every case fails before anything is renamed, so the old file must stay byte for byte and
        // nothing may be left next to it.
        const FileResult result = ReplaceWholeFile(c.target, std::string("new text\n"));
        EXPECT_EQ(result.error, c.error) << result.Reason().utf8_string();
        EXPECT_EQ(ReadFile(path), "old text\n");
        EXPECT_TRUE(FilesBeside(path).empty());
        // Clears ./data between cases, since what the last case made would disturb the next.
        fs::remove_all("./data");
        fs::create_directory("./data");
    }

    // A full disk: the write beside fails.
    WriteFile(path, "old text\n");
    FileResult full;
    {
        // With the limit of 4 in force, writing the 18-byte text beside the file is expected to
        // fail with EFBIG; the block ends before the file is read back.
        FileSizeLimit limit(4);
        full = ReplaceWholeFile(path, std::string("a longer new text\n"));
    }
    EXPECT_EQ(full.error, EFBIG);
    EXPECT_EQ(ReadFile(path), "old text\n");
    EXPECT_TRUE(FilesBeside(path).empty());
}

TEST_F(KeptFiles, AReplacementKeepsTheOldFilesPermissions)
{
    const std::string path = Data("kept.txt");
    WriteFile(path, "old\n");
    // Gives the old file a mode no default would produce, so finding 0640 afterwards shows the
    // mode was carried over.
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(ReplaceWholeFile(path, std::string("new\n")));
    EXPECT_EQ(ReadFile(path), "new\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A logout ends two programs that save the one file in the home folder together: each
// save renames a whole text in, none fails, and nothing is left beside.
TEST_F(KeptFiles, TwoProgramsSavingOneFileTogetherEachRenameAWholeText)
{
    const std::string path = Data("shared");
    // A 64 KiB text and a short one: a read that caught a half-written file would match neither.
    const std::string texts[] = {std::string(65536, 'a') + "\n", std::string(3000, 'b') + "\n"};
    WriteFile(path, texts[1]);
    std::vector<pid_t> savers;
    for (const std::string& text : texts) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            int failed = 0;
            // Each child saves its own text 100 times and exits with the number of failed saves,
            // capped at 100 so it fits an exit status.
            for (int i = 0; i < 100; ++i)
                failed += !ReplaceWholeFile(path, text);
            ::_exit(std::min(failed, 100));
        }
        savers.push_back(pid);
    }
    int reads = 0, mixed = 0;
    std::vector<int> failed;
    // The parent keeps reading while the children run and counts any read that is neither whole
    // text; each child is collected once with WNOHANG, and its pid is then set to 0 so it is not
    // waited on again.
    while (failed.size() < savers.size()) {
        const std::string seen = ReadFile(path);
        ++reads;
        mixed += seen != texts[0] && seen != texts[1];
        for (pid_t& pid : savers) {
            int status = 0;
            if (pid > 0 && ::waitpid(pid, &status, WNOHANG) == pid) {
                failed.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
                pid = 0;
            }
        }
    }
    EXPECT_EQ(mixed, 0) << "of " << reads << " reads";
    // Both children must exit with 0 failed saves; a child killed by a signal would show as 128
    // plus its number.
    EXPECT_EQ(failed, std::vector<int>(2, 0)) << "saves failed";
    const std::string last = ReadFile(path);
    EXPECT_TRUE(last == texts[0] || last == texts[1]);
    EXPECT_TRUE(FilesBeside(path).empty());
}

// A save killed before its rename leaves its fresh file; the next save removes it but
// not the fresh file of a save that still goes on, which then ends well.
TEST_F(KeptFiles, TheNextSaveRemovesWhatAKilledSaveLeftBeside)
{
    const std::string path = Data("kept.txt");
    WriteFile(path, "old\n");
    ::chmod(path.c_str(), 0640);
    // Files named like a save's leftovers but written by hand; the next save must not take them
    // for its own.
    WriteFile(path + ".new", "not a save's\n");
    WriteFile(path + ".new.notes", "not a save's\n");
    SavingProgram killed(path, "killed\n"), live(path, "live\n");
    ASSERT_TRUE(killed.wrote && live.wrote);
    killed.Kill();
    // Four files beside the target: the two hand-made ones and the fresh files of the killed save
    // and the live save.
    ASSERT_EQ(FilesBeside(path).size(), 4u);

    ASSERT_TRUE(ReplaceWholeFile(path, std::string("next\n")));
    EXPECT_EQ(ReadFile(path), "next\n");
    // Only the killed save's file was removed; the live save's file is still in use.
    EXPECT_EQ(FilesBeside(path).size(), 3u);  // the live save's and the two others
    EXPECT_EQ(live.Commit(), 0);
    EXPECT_EQ(ReadFile(path), "live\n");
    // The live save's rename also keeps the file's mode of 0640.
    EXPECT_EQ(ModeOf(path), 0640u);
    std::vector<std::string> beside = FilesBeside(path);
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside, (std::vector<std::string>{"kept.txt.new", "kept.txt.new.notes"}));
}

TEST_F(KeptFiles, AFileMadeAnewGetsTheModeAskedForLessTheUmask)
{
    // The umask is set to 022 for the two saves and restored afterwards, so the expected modes do
    // not depend on the runner's umask; 0600 less 022 stays 0600.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(ReplaceWholeFile(Data("open.txt"), std::string("x\n")));
    ASSERT_TRUE(ReplaceWholeFile(Data("private.txt"), std::string("x\n"), 0600));
    ::umask(mask);
    EXPECT_EQ(ModeOf(Data("open.txt")), 0644u);
    EXPECT_EQ(ModeOf(Data("private.txt")), 0600u);
}

TEST_F(KeptFiles, ReadingTellsAMissingFileFromAnUnreadableOne)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(Data("none.txt"), bytes).Missing());
    fs::create_directory(Data("folder.txt"));
    const FileResult folder = ReadWholeFile(Data("folder.txt"), bytes);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.Missing());
    // Reason carries the system's message for EISDIR.
    EXPECT_EQ(folder.Reason(), "Is a directory");
}

// What decodes is read; a bad unit shows as U+FFFD and takes nothing else with it.
TEST_F(KeptFiles, Utf16HistoriesKeepEveryWord)
{
    const struct {
        const char* fixture;
        std::vector<std::string> words;
    } cases[] = {
        {"history-utf16-lone-surrogate-empties-history", {"cat", "\xef\xbf\xbd", "dog"}},
        {"history-utf16-odd-length-empties-history", {"cat", "dog\xef\xbf\xbd"}},
        {"history-utf16-two-low-surrogates-word-dropped", {"cat", "\xef\xbf\xbd\xef\xbf\xbd", "dog"}},
    };
    for (const auto& c : cases) {
        AssertCount asserts;
        OwnBytes own;
        // KeywordHistoryWords decodes the stored history and records each line's original bytes in
        // own, ready for writing back.
        EXPECT_EQ(Words(KeywordHistoryWords(Fixture(c.fixture), own)), c.words) << c.fixture;
        // No toolkit assertion may fire while decoding malformed UTF-16.
        EXPECT_EQ(asserts.Count(), 0) << c.fixture;
    }
    // The last argument picks the byte order: false reads each unit low byte first, true high byte
    // first; in the second call the two units come in the wrong order, so each becomes U+FFFD.
    EXPECT_EQ(DecodeUtf16Text("\x3d\xd8\x00\xde", 4, false), wxString::FromUTF8("\xf0\x9f\x98\x80"));  // a pair
    EXPECT_EQ(DecodeUtf16Text("\xdc\x00\xd8\x3d", 4, true), wxString::FromUTF8("\xef\xbf\xbd\xef\xbf\xbd"));
}

// Latin-1, Shift_JIS, CP1252 quotes, an overlong form and a surrogate among good lines.
TEST_F(KeptFiles, HistoryLinesThatAreNotUtf8KeepTheirOwnBytes)
{
    const std::string bytes = "caf\xe9\nplain\n\x93\xfa\x96\x7b\n\x93quoted\x94\n\xc0\xaf\n\xed\xa0\x80x\n"
                              "\xe6\x97\xa5\xe6\x9c\xac\n\n";
    OwnBytes own;
    const wxArrayString words = KeywordHistoryWords(bytes, own);
    // The empty line before the end counts as a word, which makes eight.
    ASSERT_EQ(words.size(), 8u);
    EXPECT_EQ(words[0], wxString::FromUTF8("caf\xef\xbf\xbd"));
    // Writing the unchanged words back through own gives the exact original bytes, invalid ones
    // included.
    EXPECT_EQ(KeywordHistoryBytes(words, own), bytes);

    // Moved and joined by a new word, each keeps its bytes.
    wxArrayString changed;
    changed.Add(words[3]);
    changed.Add("new");
    changed.Add(words[0]);
    // After reordering, each old word still writes its own bytes, and the new word is written as
    // plain text.
    EXPECT_EQ(KeywordHistoryBytes(changed, own), "\x93quoted\x94\nnew\ncaf\xe9\n");
}

// Written, read, joined by a new word and written again: every old line keeps its bytes.
TEST_F(KeptFiles, HistoryLinesKeepTheirBytesWhenTheFileIsRewritten)
{
    const std::string mark = "\xef\xbb\xbf";
    const struct {
        const char* name;
        std::string file, rewritten;
    } cases[] = {
        {"U+FFFD before a bad byte", "x\xef\xbf\xbd\nx\xff\n", "x\xef\xbf\xbd\nx\xff\nnew\n"},
        {"a bad byte before U+FFFD", "x\xff\nx\xef\xbf\xbd\n", "x\xff\nx\xef\xbf\xbd\nnew\n"},
        {"a word ending in CR", "abc\r\nabc\n", "abc\r\nabc\nnew\n"},
        {"a second byte-order mark", mark + mark + "abc\n", mark + mark + "abc\nnew\n"},
        {"a byte-order mark and a bad byte", mark + "caf\xe9\n", "caf\xe9\nnew\n"},
        {"bad bytes that look like a UTF-16 mark", mark + "\xff\xfex\n", mark + "\xff\xfex\nnew\n"},
        {"UTF-16", std::string("\xff\xfe" "a\0\r\0\n\0", 8), "a\r\nnew\n"},
    };
    const std::string path = KeywordHistoryPath().utf8_string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, c.file);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        OwnBytes own;
        wxArrayString words = KeywordHistoryWords(bytes, own);
        words.Add("new");
        ASSERT_TRUE(ReplaceWholeFile(path, KeywordHistoryBytes(words, own)));
        // A single byte-order mark followed by an invalid byte is dropped, and UTF-16 input is
        // written back as UTF-8; every other case keeps its original bytes.
        EXPECT_EQ(ReadFile(path), c.rewritten);
        ASSERT_TRUE(ReadWholeFile(path, bytes));
        // The words read back from the rewritten file equal the ones shown before the save.
        EXPECT_EQ(KeywordHistoryWords(bytes, own), words) << "read back as shown before";
    }
}

TEST_F(KeptFiles, Utf16ResultFilesLoadAndAnUnchangedTableIsNotRewritten)
{
    const std::string odd = Fixture("results-utf16-odd-byte-empties-table");
    WriteFile(SearchResultPath().utf8_string(), odd);
    {
        VideoDB db;
        // Load returns the name on the table's first line.
        EXPECT_EQ(db.Load(), "niconico");
        EXPECT_EQ(db.GetHashMapCounts(), 2);
        ASSERT_NE(db.FindEntry("sm9"), nullptr);
        EXPECT_EQ(db.FindEntry("sm9")->title, "\xe7\x8c\xab\xe3\x81\xae\xe5\x8b\x95\xe7\x94\xbb");
        EXPECT_TRUE(db.Save("niconico"));
        // Saving with nothing changed leaves the UTF-16 file exactly as it was.
        EXPECT_TRUE(ReadFile(SearchResultPath().utf8_string()) == odd) << "rewritten";
        db.SetSelected(*db.FindEntry("sm9"), false);
        // After a change the table is written again, now as UTF-8, starting with the name and the
        // first row as plain text.
        EXPECT_TRUE(db.Save("niconico"));
    }
    const std::string saved = ReadFile(SearchResultPath().utf8_string());
    EXPECT_EQ(saved.rfind("niconico\n\"sm9\",", 0), 0u) << saved;

    AssertCount asserts;
    WriteFile(SearchResultPath().utf8_string(), Fixture("results-utf16-two-low-surrogates-assertion"));
    VideoDB db;
    // Two low surrogates in the name line each become U+FFFD, and no toolkit assertion fires.
    EXPECT_EQ(db.Load(), wxString::FromUTF8("\xef\xbf\xbd\xef\xbf\xbd"));
    EXPECT_EQ(asserts.Count(), 0);
}

TEST_F(KeptFiles, AResultFileThatCouldNotBeReadIsNeverWritten)
{
    // A folder in place of the result file exists but cannot be read as a file.
    fs::create_directory(SearchResultPath().utf8_string());  // exists, cannot be read as a file
    VideoDB db;
    EXPECT_EQ(db.Load(), "");
    EXPECT_FALSE(db.LoadResult().Missing());
    // Save reports success without writing, so a file that could not be read is never replaced by
    // a table built from nothing.
    EXPECT_TRUE(db.Save("youtube"));  // nothing to say: the start said it
    EXPECT_TRUE(fs::is_directory(SearchResultPath().utf8_string()));
    EXPECT_TRUE(FilesBeside(SearchResultPath().utf8_string()).empty());
}

// One value with a Latin-1 byte no longer turns the file into Latin-1.
TEST_F(KeptFiles, SettingsAreReadAsUtf8AndSavedOnlyWhenChanged)
{
    const std::string path = Data("settings");
    const std::string japanese = "\xe5\x8b\x95\xe7\x94\xbb";
    // VistaUseIE holds a byte that is not UTF-8.
    WriteFile(path, "[param]\nDestFolder=/home/u/" + japanese + "\nVistaUseIE=caf\xe9\nDigestPostfix=" + japanese +
                        "\n");
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.Opened());
        EXPECT_EQ(store.Read("param/DestFolder", "").utf8_string(), "/home/u/" + japanese);
        EXPECT_EQ(store.Read("param/DigestPostfix", "").utf8_string(), japanese);
        // The value that is not valid UTF-8 is dropped, and the save leaves it out of the file.
        EXPECT_FALSE(store.HasEntry("param/VistaUseIE"));
        EXPECT_TRUE(store.Save());
    }
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved, "[param]\nDestFolder=/home/u/" + japanese + "\nDigestPostfix=" + japanese + "\n");

    // Unchanged: not written again (a full disk would fail it).
    {
        // The limit stays in force for the whole block, including the store's destruction.
        FileSizeLimit limit(4);  // also over the save as the store goes
        SettingsStore store(path);
        // An unchanged store saves without writing, so the 4-byte limit cannot make it fail.
        EXPECT_TRUE(store.Save());
        store.Write("param/LastUsedDay", "12/16/26");
        const FileResult failed = store.Save();
        // Once a value has changed, the store must write, and the limit makes that fail with
        // EFBIG; the file keeps its earlier text.
        EXPECT_EQ(failed.error, EFBIG);
    }
    EXPECT_EQ(ReadFile(path), saved);

    SettingsStore store(path);
    EXPECT_TRUE(store.DeleteAll());
    // DeleteAll removes the settings file itself.
    EXPECT_FALSE(FileExists(path));
}

// The settings hold mail addresses and watch addresses: a file the store makes is the
// user's alone; one that exists keeps the mode the user gave it.
TEST_F(KeptFiles, ASettingsFileMadeAnewIsPrivateAndAnOldOneKeepsItsMode)
{
    // fresh does not exist before its save; old exists with mode 0644.
    const std::string fresh = bundle.Home() + "/.settings", old = bundle.Home() + "/.old-settings";
    WriteFile(old, "[param]\nA=1\n");
    ::chmod(old.c_str(), 0644);
    for (const std::string& path : {fresh, old}) {
        SettingsStore store(path);
        store.Write("param/VistaMail", "someone@mail.example");
        ASSERT_TRUE(store.Save()) << path;
    }
    EXPECT_EQ(ModeOf(fresh), 0600u);
    EXPECT_EQ(ModeOf(old), 0644u);
    EXPECT_NE(ReadFile(old).find("VistaMail=someone@mail.example"), std::string::npos);
}

TEST_F(KeptFiles, ASettingsFileThatCouldNotBeReadIsLeftAlone)
{
    const std::string path = Data("settings");
    fs::create_directory(path);
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.Opened());
        // Opened tells a folder standing in the file's place apart from a missing file.
        EXPECT_FALSE(store.Opened().Missing());
        store.Write("param/LastUsedDay", "12/16/26");
        // Save succeeds without writing when the file could not be read, so the folder is left
        // untouched.
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_TRUE(FilesBeside(path).empty());
}
