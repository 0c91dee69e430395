// The two Safari scripts as the program writes them, run by the osascript stand-in:
// addresses with quotes and backslashes reach Safari unchanged through both lines of
// the browser script, only web addresses reach it at all, and the sync script's
// paths work in a folder holding a quote or a blank.
#include "app/safari_scripts.h"
#include "core/file_helpers.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace {

// The last line the stand-in logged, as a map.
std::map<std::string, std::string> LastLogEntry(const ScratchBundle& bundle)
{
    // Reads the whole log and keeps only its last non-empty line, so a trailing newline does not
    // hide the entry, and each check sees the entry of the run just made.
    std::istringstream log(ReadFile(bundle.PlatformLog()));
    std::string line, last;
    while (std::getline(log, line))
        if (!line.empty())
            last = line;
    std::map<std::string, std::string> entry;
    // A line that is not flat JSON fails the test here, but the map is still returned; looking up
    // a missing key with [] then gives an empty string, so the callers' checks fail instead of
    // throwing.
    EXPECT_TRUE(ParseFlatJson(last, entry)) << last;
    return entry;
}

int RunScript(const ScratchBundle& bundle, const wxString& text)
{
    const std::string script = bundle.Root() + "/script.scpt";
    WriteFile(script, std::string(text.utf8_str()));
    return RunProgram({bundle.MacOS() + "/platform/osascript", script});
}

}  // namespace

TEST(BrowserScript, HasTheNineLinesOfTheSafariScript)
{
    // The address appears twice. In the JavaScript line, the literal's four backslashes are \\' in
    // the script text; AppleScript reads that as \', and JavaScript reads that as a plain quote.
    // In the open location line it stands unchanged. The inner try falls back to open location
    // when do JavaScript fails.
    EXPECT_EQ("try\n"
              "    tell application \"Safari\"\n"
              "        try\n"
              "do JavaScript \"location.href='http://www.youtube.com/watch?v=a\\\\'b'\" in document 1\n"
              "        on error\n"
              "open location \"http://www.youtube.com/watch?v=a'b\"\n"
              "        end try\n"
              "    end tell\n"
              "end try\n",
              BrowserScript("http://www.youtube.com/watch?v=a'b").utf8_string());
}

TEST(BrowserScript, AddressReachesSafariUnchangedThroughBothLines)
{
    ScratchBundle bundle;
    // An empty reaches value means that neither line carried an address to Safari.
    const struct {
        const char* name;
        const char* address;
        const char* reaches;
    } cases[] = {
        {"plain", "http://www.youtube.com/watch?v=abc", "http://www.youtube.com/watch?v=abc"},
        {"single quote", "http://x.example/a'b", "http://x.example/a'b"},
        {"double quote", "http://x.example/a\"b", "http://x.example/a\"b"},
        {"backslashes", "https://x.example/a\\b\\\\c\\'d\\\"", "https://x.example/a\\b\\\\c\\'d\\\""},
        {"Japanese", "http://x.example/\xE5\x8B\x95\xE7\x94\xBB", "http://x.example/\xE5\x8B\x95\xE7\x94\xBB"},
        {"not a web address", "javascript:alert('x')", ""},
        {"a file address", "file:///etc/passwd", ""},
        {"empty", "", ""},
    };
    // One bundle serves all the cases; LastLogEntry reads the last log line, so each check sees
    // only that case's run.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(0, RunScript(bundle, BrowserScript(wxString::FromUTF8(c.address))));
        auto entry = LastLogEntry(bundle);
        EXPECT_EQ("safari-open", entry["script"]);
        // Both fields are checked, so the escaped JavaScript line and the plain open location line
        // are each proven to deliver the same address.
        EXPECT_EQ(c.reaches, entry["javascript_address"]);
        EXPECT_EQ(c.reaches, entry["location_address"]);
    }
}

TEST(SyncScript, WritesAddressAndShiftJisTitleIntoPathsWithQuotesAndBlanks)
{
    ScratchBundle bundle;
    // The folder name holds double quotes, a backslash, single quotes and blanks, each of which
    // must survive inside the AppleScript string of a path.
    const std::string folder = bundle.Root() + "/a \"quoted\" folder\\ with 'blanks'";
    std::filesystem::create_directories(folder);
    const std::string urlFile = folder + "/_sync-url.txt";
    const std::string titleFile = folder + "/_sync-title.txt";
    const wxString script = SyncScript(wxString::FromUTF8(urlFile), wxString::FromUTF8(titleFile));

    // Safari not visible: nothing written.
    ASSERT_EQ(0, RunScript(bundle, script));
    EXPECT_FALSE(FileExists(urlFile));
    EXPECT_EQ("false", LastLogEntry(bundle)["visible"]);

    std::filesystem::create_directories(bundle.SafariState());
    WriteFile(bundle.SafariState() + "/url", "http://www.nicovideo.jp/watch/sm9\n");
    const std::string title = "\xE6\x96\xB0\xE7\x9D\x80\xE5\x8B\x95\xE7\x94\xBB \"x\"";  // 新着動画 "x"
    WriteFile(bundle.SafariState() + "/title", title);
    ASSERT_EQ(0, RunScript(bundle, script));
    // The state's url file ends in a newline; the written address file must not.
    EXPECT_EQ("http://www.nicovideo.jp/watch/sm9", ReadFile(urlFile));
    std::string converted;
    // The title file holds Shift JIS X0213; iconv turns it back into UTF-8, and that must equal
    // the original title, quotes and all.
    ASSERT_EQ(0, RunProgram({"iconv", "-f", "shift_jisx0213", "-t", "utf-8", titleFile}, &converted));
    EXPECT_EQ(title, converted);
}

TEST(TitleSourceEncoding, ShiftJisFrom10_5On)
{
    // The arguments are major and minor version: 10.5 and 10.6 give shift_jisx0213, 10.4 gives
    // utf-16.
    EXPECT_EQ("shift_jisx0213", TitleSourceEncoding(10, 5));
    EXPECT_EQ("shift_jisx0213", TitleSourceEncoding(10, 6));
    EXPECT_EQ("utf-16", TitleSourceEncoding(10, 4));
}
