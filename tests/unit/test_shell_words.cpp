// Reading command lines as the shell reads them: the words, each word's value, the
// word that holds a placeholder and the characters that stand outside quotes. Where
// the command is one the shell runs, the shell itself confirms the values.
#include "core/process_runners.h"
#include "core/shell_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

wxString Joined(const std::vector<wxString>& words)
{
    wxString text;
    for (const wxString& word : words)
        text << (text.empty() ? "" : "|") << word;
    return text;
}

}  // namespace

TEST(ShellWords, ReadAsTheShellReadsThem)
{
    // words: as they stand, "|" between; values: what the program gets; masked: "#"
    // for each quoted character; holding: the last word that holds %T%.
    const struct {
        const char* name;
        const char* command;
        const char* words;
        const char* values;
        const char* masked;
        const char* holding;
        bool shellRuns;
    } cases[] = {
        {"blanks and tabs", " a  b\tc ", "a|b|c", "a|b|c", " a  b\tc ", "", true},
        {"single quotes keep blanks and backslashes", "x 'a b\\' y", "x|'a b\\'|y", "x|a b\\|y", "x ###### y", "",
         true},
        {"double quotes escape only \\ \" $ `", "\"a \\\"b\\\" \\$ \\` \\\\ \\x\"", "\"a \\\"b\\\" \\$ \\` \\\\ \\x\"",
         "a \"b\" $ ` \\ \\x", "#####################", "", true},
        {"a quote of the other kind is text", "\"it's\" 'say \"hi\"'", "\"it's\"|'say \"hi\"'", "it's|say \"hi\"",
         "###### ##########", "", true},
        {"a backslash outside quotes keeps the next character", "a\\ b \\\"c\\' d\\\\", "a\\ b|\\\"c\\'|d\\\\",
         "a b|\"c'|d\\", "a##b ##c## d##", "", true},
        {"a lone backslash at the end stands for itself", "a\\", "a\\", "a\\", "a\\", "", true},
        {"a token joined to text", "ffmpeg -passlogfile \"%T%\" -i in \"%T%\"_ipad.m4v -y",
         "ffmpeg|-passlogfile|\"%T%\"|-i|in|\"%T%\"_ipad.m4v|-y", "ffmpeg|-passlogfile|%T%|-i|in|%T%_ipad.m4v|-y",
         "ffmpeg -passlogfile ##### -i in #####_ipad.m4v -y", "\"%T%\"_ipad.m4v", true},
        {"a quoted blank is no word's end", "x title=\"a %T%\" %T%.mp4 -y", "x|title=\"a %T%\"|%T%.mp4|-y",
         "x|title=a %T%|%T%.mp4|-y", "x title=####### %T%.mp4 -y", "%T%.mp4", true},
        {"unterminated double quote", "a \"b c\\\" d", "a|\"b c\\\" d", "a|b c\" d", "a ########", "", false},
        {"unterminated single quote", "a 'b \\\"c", "a|'b \\\"c", "a|b \\\"c", "a ######", "", false},
        {"empty", "", "", "", "", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<wxString> words = ShellWords(c.command);
        EXPECT_EQ(c.words, Joined(words));
        EXPECT_EQ(c.values, Joined(ShellArguments(c.command)));
        EXPECT_EQ(c.masked, MaskShellQuoted(c.command, '#'));
        EXPECT_EQ(c.holding, LastShellWordHolding(c.command, "%T%"));
        if (!c.shellRuns || words.empty())
            continue;
        wxString out, err;
        ASSERT_EQ(0, SyncExecute("printf '%s|' " + wxString(c.command), out, err)) << err;
        EXPECT_EQ(wxString(c.values) + "|", out);
    }
}

// The program word and what follows the blank that ends it, both as they stand, and
// the program the shell runs.
TEST(ShellWords, FirstWordAndTheRest)
{
    const struct {
        const char* command;
        const char* first;
        const char* rest;
        const char* program;
    } cases[] = {
        {"./cores_macosx/ffmpeg -i \"a b\"  -y", "./cores_macosx/ffmpeg", "-i \"a b\"  -y", "./cores_macosx/ffmpeg"},
        {"'./my tools/ffmpeg' -i x", "'./my tools/ffmpeg'", "-i x", "./my tools/ffmpeg"},
        {"\"../Trackdrop\"\tmp4", "\"../Trackdrop\"", "mp4", "../Trackdrop"},
        {"  ./Snap -i", "./Snap", "-i", "./Snap"},
        {"prog", "prog", "", "prog"},
        {"prog ", "prog", "", "prog"},
        {" \t ", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        wxString rest = "stale";
        EXPECT_EQ(c.first, FirstShellWord(c.command, &rest)) << c.command;
        EXPECT_EQ(c.rest, rest) << c.command;
        EXPECT_EQ(c.program, ShellProgram(c.command)) << c.command;
    }
}
