/*
 * Tests the line that JavaWrapperLine puts around a tool's command. Arguments must reach the tool
 * byte for byte, the tool's exit status must become the wrapper's, and its standard error must
 * reach temp/_stderr.txt while it still runs. The fixture gives each test a scratch bundle, a temp
 * folder and the UTF-8 C locale, and restores the locale afterwards. SyncExecuteUsingJava writes
 * to its own error file, so the file of a running download stays as it was.
 */
#include "core/process_runners.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <clocale>
#include <csignal>
#include <string>
#include <sys/stat.h>

namespace {

const char* const kStderrFile = "temp/_stderr.txt";

// The command line of a tool run through /bin/sh -c, quoted as one argument.
wxString ShellTool(const wxString& script)
{
    return "/bin/sh -c " + ShellQuote(script);
}

class CommandWrapper : public testing::Test {
protected:
    void SetUp() override
    {
        savedLocale = setlocale(LC_CTYPE, nullptr);
        setlocale(LC_CTYPE, "C.UTF-8");  // as the program runs
        mkdir("temp", 0700);
    }
    void TearDown() override { setlocale(LC_CTYPE, savedLocale.c_str()); }

    ScratchBundle bundle;
    std::string savedLocale;
};

TEST_F(CommandWrapper, PassesArgumentsExactlyAndSharesStandardOutput)
{
    const wxString args[] = {"a  b", "", "it's", "$HOME", "*", "-x", "two\nlines", "back\\slash",
                             wxString::FromUTF8("日本語")};
    wxString command = "/usr/bin/printf '[%s]'";
    wxString expected;
    for (const wxString& arg : args) {
        command << " " << ShellQuote(arg);
        expected << "[" << arg << "]";
    }
    wxString out, err;
    ASSERT_EQ(0, SyncExecute(JavaWrapperLine(command), out, err)) << err;
    // Read as Latin-1, each byte stays one character, so the UTF-8 bytes of the expected text must
    // match the output exactly.
    EXPECT_EQ(std::string(expected.utf8_str()), std::string(out.mb_str(wxConvISO8859_1)));
}

struct StatusCase {
    const char* name;
    wxString command;
    int status;
    const char* errHas;  // on the wrapper's own standard error
};

TEST_F(CommandWrapper, EndsWithTheToolsExitStatus)
{
    // Statuses are in wait() form, with the code shifted left by eight: exit 3 gives 768, and a
    // tool killed by SIGKILL reports 128 + 9 = 137 as its code.
    const StatusCase cases[] = {
        {"success", "/bin/true", 0, ""},
        {"exit 3", ShellTool("exit 3"), 3 << 8, ""},
        {"killed tool", ShellTool("kill -9 $$"), (128 + SIGKILL) << 8, ""},
        {"missing program", "/no/such/tool", 127 << 8, "/no/such/tool"},
    };
    for (const StatusCase& c : cases) {
        wxString out, err;
        EXPECT_EQ(c.status, SyncExecute(JavaWrapperLine(c.command), out, err)) << c.name;
        EXPECT_NE(wxString::npos, err.find(c.errHas)) << c.name << ": " << err;
    }
}

TEST_F(CommandWrapper, StandardErrorReachesTheFileWhileTheToolRuns)
{
    WriteFile(kStderrFile, "progress of an earlier run\n");
    // The tool reports, waits until the test has seen the report, then reports again.
    const wxString tool = ShellTool(
        "echo first >&2; i=0; while [ ! -e ./temp/go ] && [ $i -lt 300 ]; do sleep 0.05; i=$((i+1)); done;"
        " echo second >&2");
    // Started in the background with every stream redirected, so SyncExecute returns at once while
    // the tool waits for temp/go.
    ASSERT_EQ(0, SyncExecute("(" + JavaWrapperLine(tool) + ") </dev/null >/dev/null 2>&1 &"));

    // The file must hold first and nothing else: the earlier run's text has been replaced, and
    // second cannot come until the test writes temp/go.
    EXPECT_TRUE(WaitUntil([] { return ReadFile(kStderrFile) == "first\n"; }, 20000)) << ReadFile(kStderrFile);
    WriteFile("temp/go", "");
    EXPECT_TRUE(WaitUntil([] { return ReadFile(kStderrFile) == "first\nsecond\n"; }, 20000)) << ReadFile(kStderrFile);
}

TEST_F(CommandWrapper, MuchOutputOnEitherStreamDoesNotBlock)
{
    const wxString tool = ShellTool("head -c 4000000 /dev/zero; head -c 3000000 /dev/zero >&2");
    ASSERT_EQ(0, SyncExecute(JavaWrapperLine(tool)));
    struct stat info{};
    ASSERT_EQ(0, stat(kStderrFile, &info));
    // Four million bytes go to standard output and three million to standard error; the error file
    // must hold every one of the 3000000.
    EXPECT_EQ(3000000, info.st_size);
}

TEST_F(CommandWrapper, ABlockingRunKeepsItsErrorOutputApart)
{
    WriteFile(kStderrFile, "progress of the running download\n");
    ASSERT_EQ(0, SyncExecuteUsingJava(ShellTool("echo fetched >&2")));
    EXPECT_EQ("progress of the running download\n", ReadFile(kStderrFile));
    EXPECT_EQ("fetched\n", ReadFile("temp/_stderr_sync.txt"));
}

}  // namespace
