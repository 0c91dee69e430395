// The preset file reader: sections, keys and values as the file gives them, and the
// two 4096-character limits of the names and of one name's lines.
#include "convert/ReadTransCoding.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

std::string Fixture(const std::string& name)
{
    return QUIRVEL_SOURCE_DIR "/tests/fixtures/convert/" + name;
}

// A file written for one test, removed with it.
class TempIni {
public:
    explicit TempIni(const std::string& text)
    {
        char name[] = "/tmp/quirvel-presets-XXXXXX";
        const int fd = mkstemp(name);
        close(fd);
        path = name;
        WriteFile(path, text);
    }
    ~TempIni() { unlink(path.c_str()); }
    std::string path;
};

}  // namespace

TEST(ReadTransCoding, KeysAndValuesAsWritten)
{
    const ReadTransCoding reader(Fixture("presets_basic.ini"));
    ASSERT_EQ(2u, reader.Count());
    EXPECT_EQ("First preset", reader.GetValueString(0, "Title"));
    // Trailing blanks go, the enclosing quotes stay: the chain drops them.
    EXPECT_EQ("\"./cores_macosx/ffmpeg -i \"<%InputFile%>\" \"<%OutputFile%>.mp4\"\"",
              reader.GetValueString(0, "Command0"));
    EXPECT_EQ("body line", reader.GetValueString(0, " ;indented"));
    EXPECT_EQ("a=b=c", reader.GetValueString(0, "Option"));
    EXPECT_EQ("", reader.GetValueString(0, "lonely"));
    EXPECT_EQ("", reader.GetValueString(0, "   [Not a header]"));
    EXPECT_EQ("", reader.GetValueString(0, "stray"));

    // Blanks around '=' belong to key and value, so "Title" finds only the later line.
    EXPECT_EQ("Second preset", reader.GetValueString(1, "Title"));
    EXPECT_EQ(" spaced", reader.GetValueString(1, "Title "));
    EXPECT_EQ("", reader.GetValueString(1, "Command0"));

    EXPECT_EQ("", reader.GetValueString(2, "Title"));
    EXPECT_EQ("", reader.GetValueString(-1, "Title"));
}

TEST(ReadTransCoding, SectionsOfOneNameShareTheirKeys)
{
    const ReadTransCoding reader(Fixture("presets_duplicate_names.ini"));
    ASSERT_EQ(3u, reader.Count());
    for (int index : {0, 2}) {
        EXPECT_EQ("one", reader.GetValueString(index, "Title")) << index;
        EXPECT_EQ("second", reader.GetValueString(index, "Key")) << index;
        EXPECT_EQ("x", reader.GetValueString(index, "Extra")) << index;
    }
    EXPECT_EQ("bee", reader.GetValueString(1, "Title"));
    EXPECT_EQ("", reader.GetValueString(1, "Key"));
}

TEST(ReadTransCoding, ByteOrderMarkLoneCrAndEmptyName)
{
    const ReadTransCoding reader(Fixture("presets_bom_cr.ini"));
    ASSERT_EQ(2u, reader.Count());
    EXPECT_EQ(wxString::FromUTF8("日本語"), reader.GetValueString(0, "Title"));
    EXPECT_EQ("unnamed", reader.GetValueString(1, "Title"));
}

TEST(ReadTransCoding, EmptyOrMissingFile)
{
    EXPECT_EQ(0u, ReadTransCoding(Fixture("presets_empty.ini")).Count());
    EXPECT_EQ(0u, ReadTransCoding(Fixture("no-such-file.ini")).Count());
}

TEST(ReadTransCoding, NamesLimit)
{
    // Three names of 1023 characters take 3072 with their zeros. A fourth of 1023
    // fills the 4096 exactly; one of 1024 no longer fits, and the list ends there,
    // without the short name after it.
    const struct {
        size_t fourthLength;
        unsigned count;
    } cases[] = {{1023, 4}, {1024, 3}};
    for (const auto& c : cases) {
        std::string text;
        for (char letter : std::string("abc"))
            text += "[" + std::string(1022, 'n') + letter + "]\nTitle=" + letter + "\n";
        text += "[" + std::string(c.fourthLength - 1, 'n') + "d]\nTitle=d\n[z]\nTitle=z\n";
        const TempIni file(text);
        const ReadTransCoding reader(file.path);
        EXPECT_EQ(c.count, reader.Count()) << c.fourthLength;
        EXPECT_EQ("c", reader.GetValueString(2, "Title"));
    }
}

TEST(ReadTransCoding, LinesLimitCountsEverySectionOfTheName)
{
    // Each body line takes its length plus one: "Title=p" 8, three lines of 1021
    // characters 3066, one of 1015 characters 1016, together 4090. "Long=xxxxx" (11)
    // no longer fits, and from there on nothing is stored, not even "A=b" (4), which
    // would, and also not in the later section of that name.
    const auto line = [](const char* key, size_t length) {
        return std::string(key) + "=" + std::string(length - 3, 'v') + "\n";
    };
    const std::string text = "[P]\nTitle=p\n" + line("K1", 1021) + line("K2", 1021) + line("K3", 1021) +
                             line("K4", 1015) + "[Q]\nTitle=q\n[P]\nLong=xxxxx\nA=b\n";
    const TempIni file(text);
    const ReadTransCoding reader(file.path);
    ASSERT_EQ(3u, reader.Count());
    for (int index : {0, 2}) {
        EXPECT_EQ(1012u, reader.GetValueString(index, "K4").length()) << index;
        EXPECT_EQ("", reader.GetValueString(index, "Long")) << index;
        EXPECT_EQ("", reader.GetValueString(index, "A")) << index;
    }
    EXPECT_EQ("q", reader.GetValueString(1, "Title"));
}
