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

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string Fixture(const std::string& name)
{
    return ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/stored/" + name);
}

std::vector<std::string> Words(const wxArrayString& words)
{
    std::vector<std::string> texts;
    for (const wxString& word : words)
        texts.push_back(word.utf8_string());
    return texts;
}

int toolkitAsserts = 0;

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++toolkitAsserts;
}

// Counts the toolkit's assertions while it lives.
class AssertCount {
public:
    AssertCount() : previous(wxSetAssertHandler(CountAssert)) { toolkitAsserts = 0; }
    ~AssertCount() { wxSetAssertHandler(previous); }
    int Count() const { return toolkitAsserts; }

private:
    wxAssertHandler_t previous;
};

class KeptFiles : public testing::Test {
protected:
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
        {"the fresh file's place is taken", [&] { fs::create_directory(path + ".new"); }, path, EISDIR},
        {"the target is a folder", [] { fs::create_directory("./data/folder"); }, "./data/folder", EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(path, "old text\n");
        c.arrange();
        const FileResult result = ReplaceWholeFile(c.target, std::string("new text\n"));
        EXPECT_EQ(result.error, c.error) << result.Reason().utf8_string();
        EXPECT_EQ(ReadFile(path), "old text\n");
        EXPECT_FALSE(fs::is_regular_file(c.target + ".new"));
        fs::remove_all("./data");
        fs::create_directory("./data");
    }

    // A full disk: the write beside fails.
    WriteFile(path, "old text\n");
    FileResult full;
    {
        FileSizeLimit limit(4);
        full = ReplaceWholeFile(path, std::string("a longer new text\n"));
    }
    EXPECT_EQ(full.error, EFBIG);
    EXPECT_EQ(ReadFile(path), "old text\n");
    EXPECT_FALSE(FileExists(path + ".new"));
}

TEST_F(KeptFiles, AReplacementKeepsTheOldFilesPermissions)
{
    const std::string path = Data("kept.txt");
    WriteFile(path, "old\n");
    chmod(path.c_str(), 0640);
    ASSERT_TRUE(ReplaceWholeFile(path, std::string("new\n")));
    EXPECT_EQ(ReadFile(path), "new\n");
    struct stat info;
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(KeptFiles, ReadingTellsAMissingFileFromAnUnreadableOne)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(Data("none.txt"), bytes).Missing());
    fs::create_directory(Data("folder.txt"));
    const FileResult folder = ReadWholeFile(Data("folder.txt"), bytes);
    EXPECT_FALSE(folder);
    EXPECT_FALSE(folder.Missing());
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
        EXPECT_EQ(Words(KeywordHistoryWords(Fixture(c.fixture), own)), c.words) << c.fixture;
        EXPECT_EQ(asserts.Count(), 0) << c.fixture;
    }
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
    ASSERT_EQ(words.size(), 8u);
    EXPECT_EQ(words[0], wxString::FromUTF8("caf\xef\xbf\xbd"));
    EXPECT_EQ(KeywordHistoryBytes(words, own), bytes);

    // Moved and joined by a new word, each keeps its bytes.
    wxArrayString changed;
    changed.Add(words[3]);
    changed.Add("new");
    changed.Add(words[0]);
    EXPECT_EQ(KeywordHistoryBytes(changed, own), "\x93quoted\x94\nnew\ncaf\xe9\n");
}

TEST_F(KeptFiles, Utf16ResultFilesLoadAndAnUnchangedTableIsNotRewritten)
{
    const std::string odd = Fixture("results-utf16-odd-byte-empties-table");
    WriteFile(SearchResultPath().utf8_string(), odd);
    {
        VideoDB db;
        EXPECT_EQ(db.Load(), "niconico");
        EXPECT_EQ(db.GetHashMapCounts(), 2);
        ASSERT_NE(db.FindEntry("sm9"), nullptr);
        EXPECT_EQ(db.FindEntry("sm9")->title, "\xe7\x8c\xab\xe3\x81\xae\xe5\x8b\x95\xe7\x94\xbb");
        EXPECT_TRUE(db.Save("niconico"));
        EXPECT_TRUE(ReadFile(SearchResultPath().utf8_string()) == odd) << "rewritten";
        db.SetSelected(*db.FindEntry("sm9"), false);
        EXPECT_TRUE(db.Save("niconico"));
    }
    const std::string saved = ReadFile(SearchResultPath().utf8_string());
    EXPECT_EQ(saved.rfind("niconico\n\"sm9\",", 0), 0u) << saved;

    AssertCount asserts;
    WriteFile(SearchResultPath().utf8_string(), Fixture("results-utf16-two-low-surrogates-assertion"));
    VideoDB db;
    EXPECT_EQ(db.Load(), wxString::FromUTF8("\xef\xbf\xbd\xef\xbf\xbd"));
    EXPECT_EQ(asserts.Count(), 0);
}

TEST_F(KeptFiles, AResultFileThatCouldNotBeReadIsNeverWritten)
{
    fs::create_directory(SearchResultPath().utf8_string());  // exists, cannot be read as a file
    VideoDB db;
    EXPECT_EQ(db.Load(), "");
    EXPECT_FALSE(db.LoadResult().Missing());
    EXPECT_TRUE(db.Save("youtube"));  // nothing to say: the start said it
    EXPECT_TRUE(fs::is_directory(SearchResultPath().utf8_string()));
    EXPECT_FALSE(FileExists(SearchResultPath().utf8_string() + ".new"));
}

// One value with a Latin-1 byte no longer turns the file into Latin-1.
TEST_F(KeptFiles, SettingsAreReadAsUtf8AndSavedOnlyWhenChanged)
{
    const std::string path = Data("settings");
    const std::string japanese = "\xe5\x8b\x95\xe7\x94\xbb";
    WriteFile(path, "[param]\nDestFolder=/home/u/" + japanese + "\nVistaUseIE=caf\xe9\nDigestPostfix=" + japanese +
                        "\n");
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.Opened());
        EXPECT_EQ(store.Read("param/DestFolder", "").utf8_string(), "/home/u/" + japanese);
        EXPECT_EQ(store.Read("param/DigestPostfix", "").utf8_string(), japanese);
        EXPECT_FALSE(store.HasEntry("param/VistaUseIE"));
        EXPECT_TRUE(store.Save());
    }
    const std::string saved = ReadFile(path);
    EXPECT_EQ(saved, "[param]\nDestFolder=/home/u/" + japanese + "\nDigestPostfix=" + japanese + "\n");

    // Unchanged: not written again (a folder in the fresh file's place would fail it).
    fs::create_directory(path + ".new");
    {
        SettingsStore store(path);
        EXPECT_TRUE(store.Save());
        store.Write("param/LastUsedDay", "12/16/26");
        const FileResult failed = store.Save();
        EXPECT_EQ(failed.error, EISDIR);
    }
    EXPECT_EQ(ReadFile(path), saved);
    fs::remove(path + ".new");

    SettingsStore store(path);
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(FileExists(path));
}

TEST_F(KeptFiles, ASettingsFileThatCouldNotBeReadIsLeftAlone)
{
    const std::string path = Data("settings");
    fs::create_directory(path);
    {
        SettingsStore store(path);
        EXPECT_FALSE(store.Opened());
        EXPECT_FALSE(store.Opened().Missing());
        store.Write("param/LastUsedDay", "12/16/26");
        EXPECT_TRUE(store.Save());
    }
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(FileExists(path + ".new"));
}
