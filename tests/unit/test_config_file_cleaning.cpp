// The settings file's text as it is cleaned before the toolkit reads it, and the
// toolkit's own reader on the result.
#include "core/config_file_cleaning.h"
#include "core/config_store.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <clocale>
#include <string>

// CR LF becomes LF and stray CRs go. Lines with an empty key, with no =, with an unclosed group or
// with bytes that are not UTF-8 are dropped. Entries under a header repeating an earlier group
// move under the first header.
TEST(ConfigFileCleaning, MalformedLinesRepeatedGroupsAndCarriageReturns)
{
    const struct {
        const char* name;
        std::string text;
        std::string cleaned;
    } cases[] = {
        {"clean file unchanged", "[param]\nA=1\nB=\n", "[param]\nA=1\nB=\n"},
        {"comments and blanks stay", "; note\n\n[param]\n# x\nA=1\n", "; note\n\n[param]\n# x\nA=1\n"},
        {"no last line end stays so", "[param]\nA=1", "[param]\nA=1"},
        {"empty text", "", ""},
        {"CR LF line ends", "[param]\r\nA=1\r\nB=2\r\n", "[param]\nA=1\nB=2\n"},
        {"stray CR inside a value", "[param]\nA=x\ry\n", "[param]\nA=xy\n"},
        {"empty key", "[param]\n=1\n = 2\nA=1\n", "[param]\nA=1\n"},
        {"line without =", "[param]\nnonsense\nA=1\n", "[param]\nA=1\n"},
        {"group without ]", "[param]\nA=1\n[broken\nB=2\n", "[param]\nA=1\nB=2\n"},
        {"repeated group merged", "[param]\nA=1\n[other]\nX=1\n[param]\nB=2\n",
         "[param]\nA=1\nB=2\n[other]\nX=1\n"},
        {"repeated group by another path", "[param]\nA=1\n[/x/../param]\nB=2\n", "[param]\nA=1\nB=2\n"},
        {"group of the root", "R=1\n[param]\nA=1\n[..]\nS=2\n", "R=1\nS=2\n[param]\nA=1\n"},
        {"escaped ] in a group name", "[a\\]b]\nA=1\n[a\\]b] ; again\nB=2\n", "[a\\]b]\nA=1\nB=2\n"},
        {"key of a lone backslash", "[param]\n\\ =1\nA=1\n", "[param]\nA=1\n"},
        {"escaped = is no separator", "[param]\n\\=1\nA=1\n", "[param]\nA=1\n"},
        {"line holding a NUL", std::string("[param]\n\0=1\nA=1\n", 16), "[param]\nA=1\n"},
        {"entries before any group stay first", "R=1\n[param]\nA=1\n", "R=1\n[param]\nA=1\n"},
        {"value with = and blanks", "[param]\nA = a=b c\n", "[param]\nA = a=b c\n"},
        {"Japanese value", "[param]\nDigestPostfix=動画\n", "[param]\nDigestPostfix=動画\n"},
        {"line that is not UTF-8", "[param]\nA=caf\xe9\nB=動画\n[gr\xfc\xdf]\nC=1\n", "[param]\nB=動画\nC=1\n"},
    };
    // The NUL case passes an explicit length of 16, so the text keeps the NUL and everything after
    // it instead of ending there.
    for (const auto& c : cases)
        EXPECT_EQ(CleanConfigText(c.text), c.cleaned) << c.name;
}

namespace {

// Reset by AssertsWhileReading before each read and bumped by CountAssert, the handler it installs
// for that read.
int toolkitAsserts = 0;

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++toolkitAsserts;
}

// How often the toolkit's own reader asserts on the text.
int AssertsWhileReading(const std::string& text)
{
    toolkitAsserts = 0;
    // The previous handler is kept and put back afterwards, so the count covers this one read
    // only.
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    {
        // wxLogNull silences the toolkit's log messages. The braces end both it and the config
        // before the handler is restored, so an assert raised while the config is destroyed is
        // counted too.
        wxLogNull quiet;
        wxStringInputStream in(wxString::FromUTF8(text));
        wxFileConfig config(in);
    }
    wxSetAssertHandler(previous);
    return toolkitAsserts;
}

}  // namespace

TEST(ConfigFileCleaning, TheToolkitReadsEveryCleanedTextWithoutAnAssertion)
{
    const std::string broken[] = {
        "[param]\nA=1\n[param]\nB=2\n",
        "[param]\n=1\n",
        "[param]\n\\ =1\n",
        "[a]\nA=1\n[/x/../a]\nB=2\n",
        "[a] ; note\nA=1\n[a]x\nB=2\n",
        "[a\\]b]\nA=1\n[a\\]b]\nB=2\n",
    };
    for (const std::string& text : broken) {
        // Each text must trip the toolkit at least once as it is and not at all once cleaned, so
        // every case is one the cleaning is needed for.
        EXPECT_GT(AssertsWhileReading(text), 0) << text;
        EXPECT_EQ(AssertsWhileReading(CleanConfigText(text)), 0) << text;
    }
}

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    // ADD_FAILURE_AT records the failure at the assert's own file and line and lets the test go
    // on.
    ADD_FAILURE_AT(file.utf8_str(), line) << "toolkit assert in " << func.utf8_string() << ": "
                                          << cond.utf8_string() << " " << msg.utf8_string();
}

// The toolkit's assertions fail the test while it lives, and the locale is the one
// named (the program runs in the user's).
class FatalAsserts {
public:
    // The handler is swapped and the locale saved before the new locale is set; the destructor
    // undoes both in the reverse order.
    explicit FatalAsserts(const char* locale)
        : previous(wxSetAssertHandler(FailOnAssert)), savedLocale(std::setlocale(LC_ALL, nullptr))
    {
        std::setlocale(LC_ALL, locale);
    }
    ~FatalAsserts()
    {
        std::setlocale(LC_ALL, savedLocale.c_str());
        wxSetAssertHandler(previous);
    }

private:
    wxAssertHandler_t previous;
    std::string savedLocale;
};

}  // namespace

// Headers that the toolkit takes for one group though their texts differ, through the
// store on a settings file: it opens without an assertion, puts the file right and
// reads the entries of both headers.
TEST(ConfigFileCleaning, HeadersTheToolkitTakesForOneGroupAreMerged)
{
    // Each case names the locale the store opens in, because whether the two non-ASCII headers
    // count as one group depends on its case folding: under C they stay apart and the file is left
    // unchanged.
    const struct {
        const char* name;
        const char* locale;
        std::string text;
        std::string cleaned;  // empty: unchanged
    } cases[] = {
        {"case", "C", "[param]\nA=1\n[Param]\nB=2\n", "[param]\nA=1\nB=2\n"},
        {"case of a path", "C", "[Param/sub]\nA=1\n[param/SUB]\nB=2\n", "[Param/sub]\nA=1\nB=2\n"},
        {"case beyond ASCII", "C.UTF-8", "[\xc3\x84]\nA=1\n[\xc3\xa4]\nB=2\n", "[\xc3\x84]\nA=1\nB=2\n"},
        {"case beyond ASCII where the locale has none", "C", "[\xc3\x84]\nA=1\n[\xc3\xa4]\nB=2\n", ""},
        {"a . part joins the next", "C", "[./c]\nA=1\n[.c]\nB=2\n", "[./c]\nA=1\nB=2\n"},
        {"a . part inside", "C", "[a/./b]\nA=1\n[a/.b]\nB=2\n", "[a/./b]\nA=1\nB=2\n"},
        {"a . part is no /", "C", "[./c]\nA=1\n[c]\nB=2\n", ""},
        {"a last . part", "C", "[a/.]\nA=1\n[a]\nB=2\n", "[a/.]\nA=1\nB=2\n"},
        {". before ..", "C", "[./..]\nA=1\n[...]\nB=2\n", "[./..]\nA=1\nB=2\n"},
        {".. going up", "C", "[x/../../a]\nA=1\n[a/b/..]\nB=2\n", "[x/../../a]\nA=1\nB=2\n"},
        {"..b is a name", "C", "[a/..b]\nA=1\n[a/b]\nB=2\n", ""},
        {"leading, trailing and double slashes", "C", "[/a/]\nA=1\n[a//]\nB=2\n[a]\nC=3\n",
         "[/a/]\nA=1\nB=2\nC=3\n"},
        {"blanks belong to the name", "C", "[ a ]\nA=1\n[a]\nB=2\n", ""},
        {"an escaped slash", "C", "[a\\/b]\nA=1\n[a/B]\nB=2\n", "[a\\/b]\nA=1\nB=2\n"},
    };
    ScratchBundle bundle;
    const std::string path = bundle.Home() + "/settings";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same path is rewritten for each case, so each store sees only its own case's text.
        WriteFile(path, c.text);
        {
            FatalAsserts fatal(c.locale);
            // Opening the store cleans the file on disk, which the next check reads back.
            SettingsStore store(path);
            EXPECT_TRUE(store.Opened());
            const std::string cleaned = c.cleaned.empty() ? c.text : c.cleaned;
            EXPECT_EQ(ReadFile(path), cleaned);
            // Every entry is there, under the first header's path.
            const size_t close = cleaned.find(']');
            // The first header's name runs from after [ to the first ]. For the escaped-slash case
            // that is a\/b, read as a/b once the backslash goes.
            wxString group = wxString::FromUTF8(cleaned.substr(1, close - 1));
            group.Replace(wxS("\\"), wxString());  // as the reader takes the name
            store.SetPath(wxS("/") + group);
            EXPECT_EQ(store.Read("A", ""), "1");
            // B is found only when the headers were merged; for the unchanged cases the second
            // header stays a group of its own, so B is absent under the first.
            EXPECT_EQ(store.Read("B", "").empty(), c.cleaned.empty());
        }
    }
}
