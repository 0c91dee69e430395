// The command log: one line per command, also after a line that lost its end.
#include "core/command_log.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(CommandLog, AppendsOneLineEach)
{
    ScratchBundle bundle;
    mkdir("temp", 0700);
    AppendCommandLog("./cores_macosx/command_conv.sh");
    AppendCommandLog(wxString::FromUTF8("./Snap -vid='Quirvel' 'ビデオ'"));
    EXPECT_EQ("./cores_macosx/command_conv.sh\n./Snap -vid='Quirvel' 'ビデオ'\n", ReadFile("temp/CommandLog.txt"));

    WriteFile("temp/CommandLog.txt", "written by hand");
    AppendCommandLog("next");
    EXPECT_EQ("written by hand\nnext\n", ReadFile("temp/CommandLog.txt"));
}
