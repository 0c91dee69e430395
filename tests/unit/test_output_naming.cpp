// How downloads are named: safe titles, extensions, name types, numbering against
// existing files and the 255-byte limit of Linux file names.
#include "site/output_naming.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <set>
#include <stdlib.h>

namespace {

// Answers from a fixed set copied into the lambda, so ChooseOutputName can be tested without
// touching the disk.
std::function<bool(const wxString&)> Existing(std::set<wxString> files)
{
    return [files](const wxString& path) { return files.count(path) > 0; };
}

}  // namespace

// '/', ':', '?', '\', '*', '"', '<', '>', '|', ''' and line breaks and TABs each become '_'. Dots,
// commas, brackets, '&', '!' and non-ASCII characters are kept.
TEST(OutputNaming, ReplaceSafeVideoTitle)
{
    const struct {
        const wchar_t* title;
        const wchar_t* safe;
    } cases[] = {
        {L"a/b: c?", L"a_b__c_"},
        {L"\\*\"<>|'", L"_______"},
        {L"A.B, (x) & y!", L"A.B,_(x)_&_y!"},
        {L"テスト動画", L"テスト動画"},
        {L"line\nbreak\ttab\r", L"line_break_tab_"},
        {L"", L""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceSafeVideoTitle(c.title), wxString(c.safe)) << wxString(c.title);
}

// A quality of 0 or below, or 4, gives .flv whatever the format. Qualities 1 to 3 give .mp4 only
// with format 0, and .tmp.mp4 with any other format, -1 included.
TEST(OutputNaming, ExtensionByQualityAndFormat)
{
    const struct {
        int quality;
        int format;
        const char* extension;
    } cases[] = {
        {-1, 0, ".flv"}, {0, 0, ".flv"}, {0, 2, ".flv"}, {4, 1, ".flv"},
        {1, 0, ".mp4"},  {2, 0, ".mp4"}, {3, 0, ".mp4"},
        {1, 2, ".tmp.mp4"}, {3, 1, ".tmp.mp4"}, {2, -1, ".tmp.mp4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputExtension(c.quality, c.format), c.extension) << c.quality << "/" << c.format;
}

// NAME_TITLE_NUMBERED gives the bare title here; the number is added later by ChooseOutputName.
TEST(OutputNaming, BaseNameOfEachType)
{
    const wxString time = wxS("2010_03_05_12_00_00");
    EXPECT_EQ(OutputBaseName(CurlParam::NAME_TITLE, wxS("T"), wxS("sm9"), time, 4), wxS("T"));
    EXPECT_EQ(OutputBaseName(CurlParam::NAME_TITLE_NUMBERED, wxS("T"), wxS("sm9"), time, 4), wxS("T"));
    EXPECT_EQ(OutputBaseName(CurlParam::NAME_TITLE_ID, wxS("T"), wxS("sm9"), time, 4), wxS("T(sm9)"));
    EXPECT_EQ(OutputBaseName(CurlParam::NAME_VIDEO_ID, wxS("T"), wxS("sm9"), time, 4), wxS("sm9"));
    EXPECT_EQ(OutputBaseName(CurlParam::NAME_DATE_TIME, wxS("T"), wxS("sm9"), time, 4), time);
}

// A title that is empty or made only of dots is replaced by the id, even inside NAME_TITLE_ID,
// which then gives "sm9(sm9)". A title with any other character stays as it is.
TEST(OutputNaming, TitleThatNamesNoFileGivesWayToTheId)
{
    const wxString time = wxS("2010_03_05_12_00_00");
    const struct {
        CurlParam::FileNameType type;
        const char* title;
        const char* base;
    } cases[] = {
        {CurlParam::NAME_TITLE, "", "sm9"},
        {CurlParam::NAME_TITLE, ".", "sm9"},
        {CurlParam::NAME_TITLE, "...", "sm9"},
        {CurlParam::NAME_TITLE_NUMBERED, "", "sm9"},
        {CurlParam::NAME_TITLE_NUMBERED, "..", "sm9"},
        {CurlParam::NAME_TITLE_ID, "", "sm9(sm9)"},
        {CurlParam::NAME_TITLE_ID, ".", "sm9(sm9)"},
        {CurlParam::NAME_TITLE, ".a", ".a"},
        {CurlParam::NAME_TITLE, "a.", "a."},
        {CurlParam::NAME_TITLE, "_", "_"},
        {CurlParam::NAME_DATE_TIME, "", "2010_03_05_12_00_00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OutputBaseName(c.type, c.title, wxS("sm9"), time, 4), c.base) << c.type << " '" << c.title << "'";
}

TEST(OutputNaming, NumberingSkipsExistingFiles)
{
    const auto existing = Existing({wxS("/out/T.flv"), wxS("/out/T(2).flv"), wxS("/dots/A.B.tmp.mp4")});

    // T.flv and T(2).flv exist, so the first free name is T(3).flv. The number goes before the
    // whole extension, keeping ".tmp.mp4" together. The folder joins with one slash whether or not
    // it ends in one.
    OutputName name = ChooseOutputName(wxS("/out/"), wxS("T"), wxS(".flv"), 4, true, existing);
    EXPECT_EQ(name.path, wxS("/out/T(3).flv"));
    EXPECT_EQ(name.baseName, wxS("T(3)"));

    name = ChooseOutputName(wxS("/out"), wxS("U"), wxS(".flv"), 4, true, existing);
    EXPECT_EQ(name.path, wxS("/out/U.flv"));
    EXPECT_EQ(name.baseName, wxS("U"));

    name = ChooseOutputName(wxS("/dots"), wxS("A.B"), wxS(".tmp.mp4"), 8, true, existing);
    EXPECT_EQ(name.path, wxS("/dots/A.B(2).tmp.mp4"));
    EXPECT_EQ(name.baseName, wxS("A.B(2)"));

    // Only the numbered type numbers: the others keep the existing name.
    name = ChooseOutputName(wxS("/out"), wxS("T"), wxS(".flv"), 4, false, existing);
    EXPECT_EQ(name.path, wxS("/out/T.flv"));
}

TEST(OutputNaming, NumberingAgainstRealFiles)
{
    char folder[] = "/tmp/quirvel-naming-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const wxString dir(folder);
    for (const char* name : {"/T.flv", "/T(2).flv", "/T(3).flv"})
        wxFFile(dir + name, "w").Write(wxS("x"));
    const OutputName name = ChooseOutputName(dir, wxS("T"), wxS(".flv"), 4, true,
                                             [](const wxString& path) { return wxFileExists(path); });
    EXPECT_EQ(name.path, dir + wxS("/T(4).flv"));
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

TEST(OutputNaming, LongTitlesFitLinuxFileNames)
{
    // 100 Japanese characters: 300 bytes in UTF-8.
    const wxString title(wxUniChar(0x52D5), 100);
    const wxString postfix = wxS("_digest");
    // The reserve is the longer of the extension and the postfix plus ".jpg": 11 bytes against 8.
    const size_t reserve = NameReserve(wxS(".tmp.mp4"), postfix);
    EXPECT_EQ(reserve, 11u);  // "_digest.jpg" is longer than ".tmp.mp4"

    const wxString base = OutputBaseName(CurlParam::NAME_TITLE, title, wxS("sm9"), wxString(), reserve);
    // 255 - 11 leaves 244 bytes. Each character here is 3 bytes, so 81 characters make 243 and 82
    // would make 246.
    EXPECT_EQ(base, title.Left(81));  // 243 bytes; one more character would pass 244
    EXPECT_LE(Utf8Length(base + postfix + wxS(".jpg")), MAX_FILE_NAME_BYTES);
    EXPECT_LE(Utf8Length(base + wxS(".tmp.mp4")), MAX_FILE_NAME_BYTES);

    // The id of NAME_TITLE_ID survives the cut; the title gives way.
    const wxString withId = OutputBaseName(CurlParam::NAME_TITLE_ID, title, wxS("sm9"), wxString(), reserve);
    EXPECT_TRUE(withId.EndsWith(wxS("(sm9)")));
    EXPECT_LE(Utf8Length(withId) + reserve, MAX_FILE_NAME_BYTES);

    // A number makes room for itself.
    const wxString plain = wxS("/out/") + base + wxS(".tmp.mp4");
    // The base already fills 243 bytes, and "(2)" would pass the limit, so the title is shortened
    // further to fit the number.
    const OutputName numbered = ChooseOutputName(wxS("/out"), base, wxS(".tmp.mp4"), reserve, true,
                                                 Existing({plain}));
    EXPECT_TRUE(numbered.baseName.EndsWith(wxS("(2)")));
    EXPECT_LE(Utf8Length(numbered.baseName) + reserve, MAX_FILE_NAME_BYTES);

    // Short titles stay whole.
    EXPECT_EQ(FitToFileName(wxS("short"), reserve), wxS("short"));
}

// However long the thumbnail sheet's postfix, a name keeps part of its title, and a
// numbered one its whole number, within what the name leaves for its additions.
TEST(OutputNaming, TheNumberFitsWhateverThePostfix)
{
    // 300 bytes of postfix alone pass 255, yet the assertions require a non-empty base whose bytes
    // plus the reserve stay within the limit. So the reserve must stay below the limit even then.
    const wxString title(wxUniChar(0x52D5), 100);
    const struct {
        size_t postfixBytes;
        int number;  // the first one free
    } cases[] = {
        {0, 2}, {7, 10}, {230, 2}, {230, 1000}, {247, 2}, {248, 2}, {248, 10},
        {249, 2}, {251, 2}, {252, 2}, {300, 100},
    };
    for (const auto& c : cases) {
        const wxString postfix(wxUniChar('p'), c.postfixBytes);
        const size_t reserve = NameReserve(wxS(".flv"), postfix);
        const wxString base = OutputBaseName(CurlParam::NAME_TITLE_NUMBERED, title, wxS("sm9"), wxString(), reserve);
        const wxString number = wxString::Format(wxS("(%d)"), c.number);
        // Every path counts as existing except the one ending in the wanted number, which makes
        // that number the first free one.
        const OutputName name = ChooseOutputName(wxS("/out"), base, wxS(".flv"), reserve, true,
                                                 [&](const wxString& path) { return !path.EndsWith(number + ".flv"); });
        EXPECT_FALSE(base.empty()) << c.postfixBytes;
        EXPECT_LE(Utf8Length(base) + reserve, MAX_FILE_NAME_BYTES) << c.postfixBytes;
        EXPECT_TRUE(name.baseName.EndsWith(number)) << c.postfixBytes << ": " << name.baseName;
        EXPECT_LE(Utf8Length(name.baseName) + reserve, MAX_FILE_NAME_BYTES) << c.postfixBytes << " " << number;
        EXPECT_EQ(name.path, wxS("/out/") + name.baseName + wxS(".flv"));
    }
}

// The user's comment is cleaned differently from titles. Line ends, TABs and DEL become '_', while
// '/', ".." and non-ASCII characters stay.
TEST(OutputNaming, VideoInfoTextHasSixLines)
{
    EXPECT_EQ(VideoInfoText(wxS("T(3)"), wxS("2010_03_05_12_00_00"), wxS("/out/T(3).flv"), wxS("/out"),
                            wxS("./temp/"), wxS("_digest")),
              wxS("T(3)\n2010_03_05_12_00_00\n/out/T(3).flv\n/out\n./temp/\n_digest\n"));
    // The comment is the user's, from the settings file: a line end in it would add
    // a seventh line, and the import program would find nothing.
    EXPECT_EQ(VideoInfoText(wxS("T"), wxS("t"), wxS("/out/T.flv"), wxS("/out"), wxS("./temp/"),
                            wxString::FromUTF8("a\nb\r\tc\x7f/../動画")),
              wxString::FromUTF8("T\nt\n/out/T.flv\n/out\n./temp/\na_b__c_/../動画\n"));
}
