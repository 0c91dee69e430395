// The settings file's text as it is cleaned before the toolkit reads it, and the
// toolkit's own reader on the result.
#include "core/config_file_cleaning.h"

#include <gtest/gtest.h>

#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/sstream.h>

#include <string>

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
    for (const auto& c : cases)
        EXPECT_EQ(CleanConfigText(c.text), c.cleaned) << c.name;
}

namespace {

int toolkitAsserts = 0;

void CountAssert(const wxString&, int, const wxString&, const wxString&, const wxString&)
{
    ++toolkitAsserts;
}

// How often the toolkit's own reader asserts on the text.
int AssertsWhileReading(const std::string& text)
{
    toolkitAsserts = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(CountAssert);
    {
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
        EXPECT_GT(AssertsWhileReading(text), 0) << text;
        EXPECT_EQ(AssertsWhileReading(CleanConfigText(text)), 0) << text;
    }
}
