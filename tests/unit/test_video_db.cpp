// The search-result table: its masks, views and sort codes, and its file.
#include "core/file_helpers.h"
#include "site/VideoDB.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/stored_search_data.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The fields a test sets on an entry; dates, counts and durations stay text because the table
// stores them as text and only turns them into numbers to sort.
struct Row {
    const char* id;
    const char* title;
    const char* pubDate;
    const char* views;
    const char* duration;
    bool selected;
    int mask;
};

// Returns a fresh heap entry; the tests hand each one straight to AddEntry and never free it
// themselves.
DataEntry* Entry(const Row& row)
{
    auto* entry = new DataEntry;
    entry->id = row.id;
    entry->title = row.title;
    entry->pubDate = row.pubDate;
    entry->viewCount = row.views;
    entry->duration = row.duration;
    entry->selected = row.selected;
    entry->keywordMask = row.mask;
    return entry;
}

// Reads resultList, the view that HashMap2List builds and SortResultList orders, not the table
// itself, so it is empty until HashMap2List runs.
std::vector<std::string> ViewIds(const VideoDB& db)
{
    std::vector<std::string> ids;
    for (DataEntry* entry : db.resultList)
        ids.push_back(entry->id);
    return ids;
}

// Load and Save work on the file at Path, so these tests write it and read it back byte for byte;
// SetUp makes the data folder first.
class VideoDBFile : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(wxMkdir(DataDir())); }
    ScratchBundle bundle;
    std::string Path() const { return bundle.MacOS() + "/data/search-utf8.csv"; }
};

using EntryTuple = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string,
                              std::string, bool, int>;

// Every stored field of every table entry, gathered into a set so that comparisons ignore order
// and view.
std::set<EntryTuple> Contents(const VideoDB& db)
{
    std::set<EntryTuple> all;
    for (const auto& entry : db.entries)
        all.emplace(entry->id, entry->title, entry->pubDate, entry->viewCount, entry->duration, entry->thumbnailUrl,
                    entry->description, entry->selected, entry->keywordMask);
    return all;
}

}  // namespace

// Counts clamp: zero or less gives no bits, 32 or more gives all 32 (-1); otherwise the low count
// bits, so 5 gives 31 (binary 11111).
TEST(VideoDB, KeywordMasks)
{
    struct Case {
        int count;
        wxInt32 mask;
    } cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 3}, {5, 31}, {32, -1}, {33, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(AllKeywordsMask(c.count), c.mask) << c.count;
    EXPECT_EQ(KeywordBit(0), 1);
    EXPECT_EQ(KeywordBit(31), wxInt32(0x80000000u));
    // 33 mod 32 is 1, so the bit is 2.
    EXPECT_EQ(KeywordBit(33), 2);  // index mod 32
}

// A repeated id keeps the first entry's texts and mark and only ORs in the new mask: 1 | 2 gives
// 3.
TEST(VideoDB, RepeatedHitsJoinTheirMasksAndKeepTheFirstTexts)
{
    VideoDB db;
    EXPECT_EQ(db.AddEntry(Entry({"sm1", "first", "1", "10", "5", false, 1})), 0);
    // The repeat adds nothing to the table, which still counts one entry.
    EXPECT_EQ(db.AddEntry(Entry({"sm1", "second", "2", "20", "6", true, 2})), 2);
    ASSERT_EQ(db.GetHashMapCounts(), 1);
    ASSERT_NE(db.FindEntry("sm1"), nullptr);
    const DataEntry& kept = *db.FindEntry("sm1");
    EXPECT_EQ(kept.keywordMask, 3);
    EXPECT_EQ(kept.title, "first");
    EXPECT_FALSE(kept.selected);
    EXPECT_EQ(db.GetListCounts(), 0);  // the view is rebuilt only on request
}

TEST(VideoDB, ViewsByMode)
{
    VideoDB db;
    // Masks: "both" carries bits 1 and 2 (3), "first" bit 1, "second" bit 2.
    db.AddEntry(Entry({"both", "", "", "", "", false, 3}));
    db.AddEntry(Entry({"first", "", "", "", "", false, 1}));
    db.AddEntry(Entry({"second", "", "", "", "", false, 2}));
    // With VIEW_AND an entry shows only if its mask equals the all-keywords mask for the count:
    // count 2 wants 3, so only "both"; count 1 wants 1, so "both" (3) is left out; count 0 wants
    // 0, which no entry has. The other modes show all.
    struct Case {
        int mode, keywordCount;
        std::set<std::string> shown;
    } cases[] = {
        {VIEW_AND, 2, {"both"}},
        {VIEW_AND, 1, {"first"}},
        {VIEW_AND, 0, {}},
        {0, 2, {"both", "first", "second"}},
        {2, 2, {"both", "first", "second"}},
    };
    for (const Case& c : cases) {
        db.HashMap2List(c.mode, c.keywordCount);
        const std::vector<std::string> ids = ViewIds(db);
        EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()), c.shown) << c.mode << "/" << c.keywordCount;
        EXPECT_EQ(db.GetListCounts(), int(c.shown.size()));
    }
    // Rebuilding views never changes the table.
    EXPECT_EQ(db.GetHashMapCounts(), 3);
}

TEST(VideoDB, SortCodes)
{
    VideoDB db;
    // Keys are the digits of each text taken as a number: dates 300, 100, 2000, views 10, 9, 100,
    // durations 61, 600, 5.
    db.AddEntry(Entry({"a", "b", "300", "10", "61", true, 1}));
    db.AddEntry(Entry({"b", "a", "100", "9", "600", false, 1}));
    db.AddEntry(Entry({"c", "C", "2000", "100", "5", false, 1}));
    db.AddEntry(Entry({"d", "\xe5\x8b\x95", "x", "", "7abc", false, 1}));  // keys without digits count 0
    struct Case {
        int code;
        std::vector<std::string> order;
    } cases[] = {
        {SORT_DATE_ASC, {"c", "a", "b", "d"}},   {SORT_DATE_DESC, {"d", "b", "a", "c"}},
        {SORT_REF_ASC, {"c", "a", "b", "d"}},    {SORT_REF_DESC, {"d", "b", "a", "c"}},
        {SORT_SEC_ASC, {"b", "a", "d", "c"}},    {SORT_SEC_DESC, {"c", "d", "a", "b"}},
        {SORT_TITLE_ASC, {"d", "a", "b", "c"}},  {SORT_TITLE_DESC, {"c", "b", "a", "d"}},
    };
    for (const Case& c : cases) {
        // The view is rebuilt before each code, so no order depends on the sort before it.
        db.HashMap2List(0, 1);
        db.SortResultList(c.code);
        EXPECT_EQ(ViewIds(db), c.order) << "code " << c.code;
    }
    db.HashMap2List(0, 1);
    // Only "a" is marked, so the download codes put it first, then last.
    db.SortResultList(SORT_DL_ASC);
    EXPECT_EQ(ViewIds(db).front(), "a");
    db.SortResultList(SORT_DL_DESC);
    EXPECT_EQ(ViewIds(db).back(), "a");
    const std::vector<std::string> before = ViewIds(db);
    // -1 and 10 are not sort codes and leave the view exactly as it was.
    for (int code : {-1, 10})
        db.SortResultList(code);
    EXPECT_EQ(ViewIds(db), before);
}

TEST(VideoDB, DatesOutsideTheToolkitsRangeSortAsZero)
{
    VideoDB db;
    // Each id is its own date, so the order shows which dates were read as numbers.
    for (const char* date : {"-1", "100", "67768036191676800", "-5", "9223372036854775807"})
        db.AddEntry(Entry({date, "t", date, "", "", false, 1}));
    // Only 100 is held; every other date sorts as 0 and so comes after it under SORT_DATE_ASC.
    db.HashMap2List(0, 1);
    db.SortResultList(SORT_DATE_ASC);
    EXPECT_EQ(ViewIds(db),
              (std::vector<std::string>{"100", "-1", "67768036191676800", "9223372036854775807", "-5"}));

    // The ends: the Julian day 0 (in 4713 BC) and 64 bits of milliseconds, a day in
    // from each for the time zone.
    long long seconds = 1;
    // Whether PubDateSeconds holds the date; -1 is refused though far smaller values are held, and
    // an empty or non-numeric date is held.
    const struct {
        const char* date;
        bool held;
    } cases[] = {
        {"-210866544000", true}, {"-210866544001", false}, {"9223372036768375", true},
        {"9223372036768376", false}, {"-1", false}, {"0", true}, {"", true}, {"x", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PubDateSeconds(c.date, seconds), c.held) << c.date;
}

TEST(VideoDB, TitlesInCodePointOrder)
{
    VideoDB db;
    // U+1F600 comes after U+FF21 by code point, before it by UTF-16 code unit.
    for (const char* title : {"\xf0\x9f\x98\x80", "a", "\xef\xbc\xa1", "Z"})
        db.AddEntry(Entry({title, title, "", "", "", false, 1}));
    // Under SORT_TITLE_DESC the lowest code point comes first: Z (U+005A), a (U+0061), U+FF21,
    // then U+1F600.
    db.HashMap2List(0, 1);
    db.SortResultList(SORT_TITLE_DESC);
    EXPECT_EQ(ViewIds(db), (std::vector<std::string>{"Z", "a", "\xef\xbc\xa1", "\xf0\x9f\x98\x80"}));
}

TEST_F(VideoDBFile, KeepsTheOrderOfAdding)
{
    // Added out of id order, so a view sorted by id would fail.
    const std::vector<std::string> ids = {"sm5", "sm1", "sm9", "sm3", "sm7", "sm2"};
    VideoDB db;
    for (const std::string& id : ids)
        db.AddEntry(Entry({id.c_str(), "", "", "", "", false, 1}));
    // A repeat of sm1 joins its mask but does not move it to the end.
    db.AddEntry(Entry({"sm1", "again", "", "", "", false, 2}));
    db.HashMap2List(0, 1);
    EXPECT_EQ(ViewIds(db), ids);
    // The header passed to Save is the first line of the file and the value Load returns.
    ASSERT_TRUE(db.Save("youtube"));
    VideoDB loaded;
    loaded.Load();
    loaded.HashMap2List(0, 1);
    EXPECT_EQ(ViewIds(loaded), ids);
}

TEST_F(VideoDBFile, LineEndsAreBlankedWhenStoredAndOtherBytesKept)
{
    VideoDB db;
    // A CR or LF is blanked when the entry is added, one space each.
    DataEntry* entry = Entry({"sm1", "two\nlines\r", "1", "2", "3", false, 1});
    entry->description = "not UTF-8: \xff\xfe \xe5\x8b";
    db.AddEntry(entry);
    EXPECT_EQ(db.FindEntry("sm1")->title, "two lines ");
    ASSERT_TRUE(db.Save("niconico"));
    // One header line, then one line per entry of quoted fields: id, title, date, views, duration,
    // thumbnail, mark as 0 or 1, mask, description; the description's raw bytes go out unchanged.
    EXPECT_EQ(ReadFile(Path()), "niconico\n\"sm1\",\"two lines \",\"1\",\"2\",\"3\",\"\",\"0\",\"1\","
                                "\"not UTF-8: \xff\xfe \xe5\x8b\"\n");
    VideoDB loaded;
    loaded.Load();
    ASSERT_NE(loaded.FindEntry("sm1"), nullptr);
    EXPECT_EQ(loaded.FindEntry("sm1")->description, "not UTF-8: \xff\xfe \xe5\x8b");
}

// A line end in an id is blanked before the id is indexed: looked up and hit again
// as it is stored.
TEST(VideoDB, AnIdIsIndexedAsItIsStored)
{
    // The CR in the id becomes a space before indexing, so the id is found and hit again as "sm1
    // ".
    VideoDB db;
    db.AddEntry(Entry({"sm1\r", "", "", "", "", false, 1}));
    ASSERT_NE(db.FindEntry("sm1 "), nullptr);
    EXPECT_EQ(db.AddEntry(Entry({"sm1 ", "", "", "", "", false, 2})), 2);
    EXPECT_EQ(db.GetHashMapCounts(), 1);
    EXPECT_EQ(db.FindEntry("sm1 ")->keywordMask, 3);
}

// Loaded, one entry marked, saved: the other lines come back with their own bytes.
TEST_F(VideoDBFile, LinesKeepTheirBytesWhenTheFileIsRewritten)
{
    // The line that must come back unchanged; its title and description hold raw bytes that must
    // not be re-encoded.
    const std::string kept = "\"b\",\"caf\xe9\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"\xff\xfe\"\n";
    // The same entry as in the files below after SetSelected: only the mark field changes from 0
    // to 1.
    const std::string marked = "\"a\",\"t\",\"1\",\"2\",\"3\",\"u\",\"1\",\"1\",\"d\"\n";
    const struct {
        const char* name;
        std::string file;
        std::string id;
        std::string rewritten;
    } cases[] = {
        {"byte-order mark", "\xef\xbb\xbfyoutube\n" + kept + "\"a\",\"t\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\n", "a",
         "youtube\n" + kept + marked},
        {"an id holding a CR", "youtube\n\"a\rz\",\"t\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\n" + kept, "a z",
         "youtube\n\"a z\",\"t\",\"1\",\"2\",\"3\",\"u\",\"1\",\"1\",\"d\"\n" + kept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(Path(), c.file);
        VideoDB db;
        EXPECT_EQ(db.Load(), "youtube");
        DataEntry* entry = db.FindEntry(c.id);
        ASSERT_NE(entry, nullptr);
        db.SetSelected(*entry, true);
        ASSERT_TRUE(db.Save("youtube"));
        EXPECT_EQ(ReadFile(Path()), c.rewritten);
    }
}

// Far more results than a search page shows: every one is read, and saving the
// unchanged table gives back the same file.
TEST_F(VideoDBFile, ALargeFileIsReadWholeAndSavedBackByteForByte)
{
    // Far more results than one search page holds, so a read that stops early would show in the
    // count.
    constexpr int RESULTS = 150000;
    WriteStoredSearchData(RESULTS, 0);
    const std::string stored = ReadFile(Path());
    VideoDB db;
    EXPECT_EQ(db.Load(), "youtube");
    EXPECT_EQ(db.GetHashMapCounts(), RESULTS);
    EXPECT_NE(db.FindEntry("yts" + std::to_string(RESULTS - 1)), nullptr);
    ASSERT_TRUE(db.Save("youtube"));
    // EXPECT_TRUE with == keeps a failure from printing both 150000-line files.
    EXPECT_TRUE(ReadFile(Path()) == stored) << "the saved file differs from the loaded one";
}

TEST_F(VideoDBFile, SavedAndLoadedAsASet)
{
    VideoDB db;
    db.AddEntry(Entry({"sm9", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \"quoted\" title", "1267714800", "12345", "205",
                       true, 3}));
    // INT_MIN is written as -2147483647 - 1 because 2147483648 does not fit in an int; it checks
    // the top mask bit survives a save.
    db.AddEntry(Entry({"ytA-_1", "plain", "-1", "0", "0", false, -2147483647 - 1}));
    DataEntry* multiLine = Entry({"ytB", "t", "1", "2", "3", false, 1});
    multiLine->thumbnailUrl = "http://example.test/t.png";
    // Each CR and each LF becomes its own space, so the CR LF gives two, as the expected tuple
    // shows.
    multiLine->description = "line one\nline two\r\nline three";
    db.AddEntry(multiLine);
    const std::set<EntryTuple> expected = Contents(db);
    EXPECT_EQ(expected.count({"ytB", "t", "1", "2", "3", "http://example.test/t.png", "line one line two  line three",
                              false, 1}),
              1u);

    ASSERT_TRUE(db.Save("niconico"));
    const std::string text = ReadFile(Path());
    EXPECT_EQ(text.rfind("niconico\n", 0), 0u);
    // Four line ends: the header and three entries, even though the description held three lines.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);  // one result a line
    EXPECT_EQ(text.back(), '\n');

    VideoDB loaded;
    EXPECT_EQ(loaded.Load(), "niconico");
    EXPECT_EQ(Contents(loaded), expected);
}

TEST_F(VideoDBFile, LoadCases)
{
    struct Case {
        const char* name;
        std::string file;
        const char* header;
        std::set<EntryTuple> entries;
    } cases[] = {
        {"empty table", "youtube\n", "youtube", {}},
        {"empty file", "", "", {}},
        {"same id twice", "youtube\n\"a\",\"t1\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\n"
                          "\"a\",\"t2\",\"1\",\"2\",\"3\",\"u\",\"1\",\"2\",\"d\"\n",
         "youtube", {{"a", "t1", "1", "2", "3", "u", "d", false, 3}}},
        {"line that does not parse", "x\nnot an entry\n\"a\",\"t\",\"1\",\"2\",\"3\",\"u\",\"1\",\"4\",\"d\"",
         "x", {{"a", "t", "1", "2", "3", "u", "d", true, 4}}},
        {"title holding the separator", "h\n\"a\",\"x\",\"y\",\"1\",\"2\",\"3\",\"u\",\"1\",\"0\",\"d\"\n", "h",
         {{"a", "x", "y", "1", "2", "3", "0", false, 1}}},
        {"byte-order mark and CR LF", "\xef\xbb\xbfniconico\r\n\"b\",\"t\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\r\n",
         "niconico", {{"b", "t", "1", "2", "3", "u", "d", false, 1}}},
    };
    for (const Case& c : cases) {
        WriteFile(Path(), c.file);
        VideoDB db;
        EXPECT_EQ(db.Load(), c.header) << c.name;
        EXPECT_EQ(Contents(db), c.entries) << c.name;
    }
}

TEST_F(VideoDBFile, MissingFileLeavesTheTableAlone)
{
    // Load finds no file here, returns an empty text and leaves the entry already added.
    VideoDB db;
    db.AddEntry(Entry({"kept", "", "", "", "", false, 1}));
    EXPECT_EQ(db.Load(), "");
    EXPECT_EQ(db.GetHashMapCounts(), 1);
}

TEST_F(VideoDBFile, FailedSaveKeepsTheOldFile)
{
    WriteFile(Path(), "youtube\n\"old\",\"t\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\n");
    VideoDB db;
    db.AddEntry(Entry({"new", "", "", "", "", false, 1}));
    {
        // Inside the braces only; the limit is gone when the file is loaded again below.
        FileSizeLimit limit(4);  // the fresh file cannot be written whole
        EXPECT_FALSE(db.Save("niconico"));
    }
    // After the failed save the old file still holds its old header and entry.
    VideoDB loaded;
    EXPECT_EQ(loaded.Load(), "youtube");
    EXPECT_NE(loaded.FindEntry("old"), nullptr);
}

// A save after a load replaces the file (a replaced file is a new one) exactly when what
// the file would show changed since the load or the last save.
TEST_F(VideoDBFile, ASaveWritesExactlyWhenTheFileWouldChange)
{
    // sm1 unmarked with mask 1, sm2 marked with mask 3: the baseline every case is loaded from.
    const std::string stored = "niconico\n\"sm1\",\"t\",\"1\",\"2\",\"3\",\"u\",\"0\",\"1\",\"d\"\n"
                               "\"sm2\",\"t\",\"1\",\"2\",\"3\",\"u\",\"1\",\"3\",\"d\"\n";
    const auto added = [](VideoDB& db) { db.AddEntry(Entry({"sm3", "", "", "", "", false, 1})); };
    struct Case {
        const char* name;
        std::function<void(VideoDB&)> change;
        const char* header;
        bool written;
    } cases[] = {
        {"nothing", [](VideoDB&) {}, "niconico", false},
        {"view rebuilt and sorted",
         [](VideoDB& db) {
             db.HashMap2List(VIEW_AND, 2);
             db.SortResultList(SORT_TITLE_DESC);
             db.HashMap2List(0, 1);
             db.SortResultList(SORT_DL_ASC);
         },
         "niconico", false},
        {"known id with words it had", [](VideoDB& db) { db.AddEntry(Entry({"sm2", "x", "", "", "", true, 1})); },
         "niconico", false},
        {"marks as they were",
         [](VideoDB& db) {
             db.SetSelected(*db.FindEntry("sm1"), false);
             db.SetSelected(*db.FindEntry("sm2"), true);
         },
         "niconico", false},
        {"changed, then loaded again",
         [&](VideoDB& db) {
             added(db);
             db.Load();
         },
         "niconico", false},
        {"changed and saved, then saved again",
         [&](VideoDB& db) {
             added(db);
             ASSERT_TRUE(db.Save("niconico"));
         },
         "niconico", false},
        {"new result", added, "niconico", true},
        {"known id with a new word", [](VideoDB& db) { db.AddEntry(Entry({"sm1", "", "", "", "", false, 4})); },
         "niconico", true},
        {"cleared", [](VideoDB& db) { db.DeleteAllData(); }, "niconico", true},
        {"marked", [](VideoDB& db) { db.SetSelected(*db.FindEntry("sm1"), true); }, "niconico", true},
        {"unmarked", [](VideoDB& db) { db.SetSelected(*db.FindEntry("sm2"), false); }, "niconico", true},
        {"other site", [](VideoDB&) {}, "youtube", true},
    };
    for (const Case& c : cases) {
        WriteFile(Path(), stored);
        VideoDB db;
        ASSERT_EQ(db.Load(), "niconico") << c.name;
        c.change(db);
        // A replaced file gets a new inode, so an unchanged inode shows that Save left the file
        // alone.
        const auto before = FileInode(Path());
        ASSERT_TRUE(db.Save(c.header)) << c.name;
        EXPECT_EQ(FileInode(Path()) != before, c.written) << c.name;
    }
}
