// The osascript stand-in runs the iTunes script exactly as Trackdrop writes it (UTF-16
// with a byte-order mark, from the real iconv) and refuses every other script.
#include "tests/support/child_process.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// The literal is spliced straight between double quotes with no escaping, so a case can break out
// of the string by putting a quote or a backslash into it.
std::string ITunesScript(const std::string& literal)
{
    return "tell application \"iTunes\"\n"
           "    try\n"
           "        launch\n"
           "        activate\n"
           "        set jpath to \"" + literal + "\" as Unicode text \n"
           "        set theFile to jpath as POSIX file\n"
           "        set theTrack to add theFile\n"
           "    end try\n"
           "end tell\n";
}

TEST(OsascriptStandIn, RunsOnlyTheITunesScript)
{
    ScratchBundle bundle;
    const std::string track = bundle.Root() + "/track.mp4";
    WriteFile(track, "");
    // Each case pairs a script with whether it is converted to UTF-16 first and the exit code
    // expected; only the first case, the exact script in UTF-16, expects 0.
    struct {
        const char* name;
        std::string script;
        bool utf16;
        int exitCode;
    } cases[] = {
        {"the script Trackdrop writes", ITunesScript(track), true, 0},
        {"the same script in UTF-8", ITunesScript(track), false, 1},
        {"an unescaped quote in the string", ITunesScript(track + "\" & \"x"), true, 1},
        {"a backslash escaping another character", ITunesScript(track + "\\n"), true, 1},
        {"a line of its own added", ITunesScript(track) + "do shell script \"true\"\n", true, 1},
        {"another application", "tell application \"Finder\" to quit\n", true, 1},
        {"an empty file", "", false, 1},
    };
    const std::string utf8 = bundle.Root() + "/script.utf8.txt";
    const std::string script = bundle.Root() + "/script.applescript";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(utf8, c.script);
        std::string encoded = c.script;
        if (c.utf16) {
            encoded.clear();
            // The plain text is written to a file first because iconv reads the file named last;
            // ASSERT ends the whole test if the conversion fails.
            ASSERT_EQ(0, RunProgram({"iconv", "-f", "utf-8", "-t", "utf-16", utf8}, &encoded));
        }
        WriteFile(script, encoded);
        // The library file is removed before every run, so a file found afterwards can only have
        // come from this case's script.
        std::remove(bundle.ITunesLibrary().c_str());

        std::string output;
        EXPECT_EQ(c.exitCode, RunProgram({bundle.MacOS() + "/platform/osascript", script}, &output));

        if (c.exitCode == 0) {
            EXPECT_EQ(track + "\n", ReadFile(bundle.ITunesLibrary()));
        } else {
            // A refused script must say so on its output and leave no library file behind.
            EXPECT_NE(std::string::npos, output.find("refused")) << output;
            EXPECT_FALSE(FileExists(bundle.ITunesLibrary()));
        }
    }
}

}  // namespace
