/*
 * These tests cover the process runners of core/process_runners.h. SyncExecute runs a shell
 * command and hands back the raw wait status and both outputs. SyncExecuteWX takes ready-split
 * words and is compared against the toolkit's wxExecute. ShellQuote and
 * ShellQuoteInsideDoubleQuotes are checked by sending awkward values through printf and comparing
 * the bytes that come back. FindGrandchildToKill is fed ps text. The command-script writers are
 * tested on files under cores_macosx, in a scratch bundle whose paths are relative to the working
 * directory.
 */
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/cmdline.h>
#include <wx/utils.h>

#include <csignal>
#include <clocale>
#include <cstring>
#include <pthread.h>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The program runs with a UTF-8 C library locale (main sees to it), which the
// conversion of command lines relies on; the test process must do the same.
class Utf8Locale {
public:
    // setlocale with nullptr only queries the current name. The name is copied at once, because
    // the pointer may be overwritten by the next setlocale call, and the destructor restores it.
    Utf8Locale() : saved(setlocale(LC_CTYPE, nullptr)) { setlocale(LC_CTYPE, "C.UTF-8"); }
    ~Utf8Locale() { setlocale(LC_CTYPE, saved.c_str()); }

private:
    std::string saved;
};

// A value's UTF-8 bytes, one character per byte, as SyncExecute hands output back.
wxString AsBytes(const wxString& value)
{
    const wxScopedCharBuffer utf8 = value.utf8_str();
    // ISO-8859-1 maps each byte to the code point of the same value, so a three-byte UTF-8
    // character comes back as three characters between U+0080 and U+00FF.
    return wxString(utf8.data(), wxConvISO8859_1, utf8.length());
}

std::string Utf8(const wxString& value)
{
    return std::string(value.utf8_str());
}

// The words the toolkit's own runner makes of a command line.
std::vector<wxString> ToolkitWords(const wxString& command)
{
    // The Unix style of splitting honours single quotes, double quotes and backslashes as a shell
    // would, so these words are what the toolkit's runner would pass.
    const wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    return std::vector<wxString>(words.begin(), words.end());
}

// Values that break a command line unless quoted right.
const wxString kAwkwardValues[] = {
    "it's",          "$HOME",         "a;b",     "`id`", "two\nlines", "back\\slash",
    "",              "\"double\"",    "a  b",    "-n",   "*",          "end\\",
    wxString::FromUTF8("日本語 タイトル"),
};

// One SyncExecute case: the shell command, the wait status it must return, and the expected
// standard output and standard error.
struct SyncCase {
    const char* command;
    int status;
    wxString out;
    wxString err;  // the whole of it, or a part of it when errIsPart
    bool errIsPart;
};

TEST(SyncExecute, HandsBackWaitStatusAndBothOutputs)
{
    // Statuses are raw wait statuses: exit 3 shows as 3<<8 = 768, death by SIGKILL as the signal
    // number itself, and 127<<8 is the shell's "not found". The lone byte 0xE3 is not UTF-8 and
    // comes back as the one character U+00E3.
    const SyncCase cases[] = {
        {"true", 0, "", "", false},
        {"exit 3", 3 << 8, "", "", false},
        {"kill -9 $$", SIGKILL, "", "", false},
        {"no_such_command_q3", 127 << 8, "", "no_such_command_q3", true},
        {"echo out; echo err >&2", 0, "out\n", "err\n", false},
        {"printf '\\343'", 0, wxString(wxUniChar(0xE3)), "", false},
    };
    for (const SyncCase& c : cases) {
        // Outputs start out as "stale", so each case also shows that they are replaced, not
        // appended to.
        wxString out = "stale", err = "stale";
        EXPECT_EQ(c.status, SyncExecute(c.command, out, err)) << c.command;
        EXPECT_EQ(c.out, out) << c.command;
        if (c.errIsPart)
            EXPECT_NE(wxString::npos, err.find(c.err)) << c.command << ": " << err;
        else
            EXPECT_EQ(c.err, err) << c.command;
    }
}

TEST(SyncExecute, MuchOnStandardErrorBeforeStandardOutputCloses)
{
    wxString out, err;
    // The child reaches "echo done" only after its whole megabyte of standard error has been
    // taken, so a runner that read standard output to its end first could not finish this run.
    ASSERT_EQ(0, SyncExecute("head -c 1048576 /dev/zero | tr '\\0' e >&2; echo done", out, err));
    EXPECT_EQ("done\n", out);
    EXPECT_EQ(1048576u, err.length());
    EXPECT_EQ(wxString::npos, err.find_first_not_of('e'));
}

TEST(SyncExecute, MinusOneWhenNoPipeCanBeMade)
{
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_NOFILE, &saved));
    rlimit tight = saved;
    tight.rlim_cur = 3;  // only the standard descriptors: no room for a pipe
    ASSERT_EQ(0, setrlimit(RLIMIT_NOFILE, &tight));
    wxString out, err;
    const int status = SyncExecute("true", out, err);
    // The limit is restored before any check, so gtest and the tests after this one get their
    // descriptors back.
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(-1, status);
}

TEST(ShellQuote, ValuesReachTheToolThroughTheShellUnchanged)
{
    Utf8Locale utf8;
    // A single quote closes the quoting, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    EXPECT_EQ("'it'\\''s'", ShellQuote("it's"));
    for (const wxString& value : kAwkwardValues) {
        wxString out, err;
        // printf '%s' adds no newline, so the output must equal the value's bytes exactly, the
        // empty value included.
        ASSERT_EQ(0, SyncExecute("printf '%s' " + ShellQuote(value), out, err)) << Utf8(value) << err;
        EXPECT_EQ(AsBytes(value), out) << Utf8(value);
    }
}

// The double-quote form is read alike by the shell and by the toolkit's splitter.
TEST(ShellQuoteInsideDoubleQuotes, ValuesReachTheToolThroughShellAndToolkitUnchanged)
{
    Utf8Locale utf8;
    // Inside double quotes only backslash, double quote, dollar and backtick get a backslash; a
    // single quote stays as it is.
    EXPECT_EQ("\\\\ \\\" \\$ \\` '", ShellQuoteInsideDoubleQuotes("\\ \" $ ` '"));
    for (const wxString& value : kAwkwardValues) {
        const wxString command = "/usr/bin/printf %s \"" + ShellQuoteInsideDoubleQuotes(value) + "\"";
        wxString out, err;
        ASSERT_EQ(0, SyncExecute(command, out, err)) << Utf8(value) << err;
        EXPECT_EQ(AsBytes(value), out) << Utf8(value);
        // This second run uses the toolkit's splitting and no shell. Its output comes back line by
        // line with each line ending in '\n', so a non-empty value gains one, and an empty value
        // gives no output at all.
        ASSERT_EQ(0, ProcLauncherBase::SyncExecuteWX(ToolkitWords(command), out, err)) << Utf8(value);
        EXPECT_EQ(value.empty() ? wxString() : value + "\n", out) << Utf8(value);
    }
}

// The toolkit's own runner is the reference: the same words reach the program, and
// the same exit code and lines come back.
TEST(SyncExecuteWX, AnswersAsTheToolkitsRunner)
{
    Utf8Locale utf8;
    const wxString commands[] = {
        "/usr/bin/printf %s| plain 'single quoted' \"double quoted\" back\\slash 'in \\'single' \"a\\\"b\"",
        "/usr/bin/printf %s|   spaced\tand\ttabbed  '' \"\" $HOME `id` ;",
        "/bin/sh -c 'printf \"a\\rb\\r\\nc\\n\\n\\rd\\r\"; printf \"e\\nf\" >&2'",
        "/bin/sh -c 'printf \"\\343\\201\\202 last\"'",
        "/bin/sh -c 'exit 3'",
        "/bin/sh -c 'exit 200'",
        "/bin/sh -c 'kill -9 $$'",
        "/no/such/program_q3",
        "no_such_program_q3 on the path",
    };
    for (const wxString& command : commands) {
        wxArrayString outLines, errLines;
        const long expected = wxExecute(command, outLines, errLines, wxEXEC_SYNC | wxEXEC_NODISABLE);
        wxString expectedOut, expectedErr;
        for (const wxString& line : outLines)
            expectedOut << line << '\n';
        for (const wxString& line : errLines)
            expectedErr << line << '\n';
        // SyncExecuteWX leaves both outputs empty when the exit code is not zero, so the reference
        // is blanked the same way.
        if (expected != 0)
            expectedOut = expectedErr = "";

        wxString out = "stale", err = "stale";
        EXPECT_EQ(expected, ProcLauncherBase::SyncExecuteWX(ToolkitWords(command), out, err)) << Utf8(command);
        EXPECT_EQ(expectedOut, out) << Utf8(command);
        EXPECT_EQ(expectedErr, err) << Utf8(command);
    }
}

TEST(SyncExecuteWX, FillsOutputOnlyOnSuccess)
{
    wxString out = "stale", err = "stale";
    EXPECT_EQ(0, ProcLauncherBase::SyncExecuteWX({"/bin/sh", "-c", "echo one; printf two"}, out, err));
    EXPECT_EQ("one\ntwo\n", out);
    EXPECT_EQ("", err);
    // Unlike SyncExecute, this runner returns the exit code itself (3, not 768), and the partial
    // output is thrown away.
    EXPECT_EQ(3, ProcLauncherBase::SyncExecuteWX({"/bin/sh", "-c", "echo partial; echo why >&2; exit 3"}, out, err));
    EXPECT_EQ("", out);
    EXPECT_EQ("", err);
}

// Signal masks of a process's status file, one line each ("SigBlk:\t0000000000010000").
struct SignalMasks {
    unsigned long long blocked = 0, ignored = 0, caught = 0;
};

// For each label, the text after it is trimmed on the left, cut at the newline and parsed as hex.
// A label that is not found leaves its mask at 0.
SignalMasks ReadSignalMasks(const wxString& status)
{
    SignalMasks masks;
    const std::pair<const char*, unsigned long long*> fields[] = {
        {"SigBlk:", &masks.blocked}, {"SigIgn:", &masks.ignored}, {"SigCgt:", &masks.caught}};
    for (const auto& field : fields) {
        const size_t at = status.find(field.first);
        if (at != wxString::npos)
            status.Mid(at + strlen(field.first)).Trim(false).BeforeFirst('\n').ToULongLong(field.second, 16);
    }
    return masks;
}

// Signal n is bit n-1 of the mask: signal 1 is bit 0, signal 2 is bit 1.
bool Holds(unsigned long long mask, int signal)
{
    return (mask >> (signal - 1)) & 1;
}

// A real handler, not SIG_IGN, so that SIGUSR1 counts as caught in this process; exec resets
// caught signals to their default.
void Ignore(int) {}

// A child sees the signals as after a fork and exec: one the program catches at its
// default, an ignored one still ignored, the caller's mask still blocking.
TEST(SyncExecute, ChildKeepsTheSignalRulesOfAForkAndExec)
{
    struct sigaction caught{}, savedCaught{}, ignored{}, savedIgnored{};
    caught.sa_handler = Ignore;
    ignored.sa_handler = SIG_IGN;
    ASSERT_EQ(0, sigaction(SIGUSR1, &caught, &savedCaught));
    ASSERT_EQ(0, sigaction(SIGUSR2, &ignored, &savedIgnored));
    sigset_t blocked, savedMask;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGWINCH);
    ASSERT_EQ(0, pthread_sigmask(SIG_BLOCK, &blocked, &savedMask));

    wxString out, err;
    // exec makes cat replace the shell, so /proc/self/status describes the process the runner
    // started.
    const int status = SyncExecute("exec cat /proc/self/status", out, err);
    // Everything is restored before the first check, so a failing ASSERT cannot leave this
    // process's signal setup changed.
    pthread_sigmask(SIG_SETMASK, &savedMask, nullptr);
    sigaction(SIGUSR1, &savedCaught, nullptr);
    sigaction(SIGUSR2, &savedIgnored, nullptr);

    ASSERT_EQ(0, status) << err;
    const SignalMasks masks = ReadSignalMasks(out);
    EXPECT_FALSE(Holds(masks.caught, SIGUSR1));
    EXPECT_FALSE(Holds(masks.ignored, SIGUSR1));
    EXPECT_TRUE(Holds(masks.ignored, SIGUSR2));
    EXPECT_TRUE(Holds(masks.blocked, SIGWINCH));
}

struct PsCase {
    const char* name;
    const char* ps;
    int pid;
    int target;
};

TEST(FindGrandchildToKill, ReadsPsText)
{
    // The first line is always skipped as a header. The target is the first line, in output order,
    // whose parent is a child of pid: in "first in output order", 300 (parent 210) comes before
    // 301, while 310's parent 220 is no child. A pid of 0 or 1, a negative one, or one with
    // non-digits gives 0.
    const PsCase cases[] = {
        {"empty", "", 100, 0},
        {"header only", "    PID    PPID\n", 100, 0},
        {"shell, wrapper, tool", "  PID  PPID\n  100     1\n  200   100\n  300   200\n", 100, 300},
        {"first in output order", "PID PPID\n210 100\n310 220\n200 100\n300 210\n301 210\n", 100, 300},
        {"no grandchild", "PID PPID\n100 1\n200 100\n", 100, 0},
        {"no child", "PID PPID\n200 99\n300 200\n", 100, 0},
        {"header is not a process", "200 100\n300 200\n", 100, 0},
        {"child is 1", "PID PPID\n1 100\n300 1\n", 100, 0},
        {"grandchild is 1", "PID PPID\n200 100\n1 200\n", 100, 0},
        {"grandchild is 0", "PID PPID\n200 100\n0 200\n", 100, 0},
        {"child not a number", "PID PPID\nabc 100\n300 0\n", 100, 0},
        {"grandchild not a number", "PID PPID\n200 100\n3x0 200\n", 100, 0},
        {"negative grandchild", "PID PPID\n200 100\n-5 200\n", 100, 0},
        {"parent not a number", "PID PPID\n200 100x\n300 200\n", 100, 0},
        {"blank and CR lines", "PID PPID\n\n   \n200 100\r\n300 200\r\n", 100, 300},
    };
    for (const PsCase& c : cases)
        EXPECT_EQ(c.target, FindGrandchildToKill(c.ps, c.pid)) << c.name;
}

// SetUp adds the temp folder beside cores_macosx; mkdir leaves an existing folder as it is. The
// two script paths are relative ones.
class CommandScript : public testing::Test {
protected:
    void SetUp() override { mkdir("temp", 0700); }

    ScratchBundle bundle;
    Utf8Locale utf8;
    const std::string script = "cores_macosx/command_conv.sh";
    const std::string syncScript = "cores_macosx/command_conv_sync.sh";
};

TEST_F(CommandScript, HoldsTheWrapperLineByteForByteAndIsExecutable)
{
    const wxString title = wxString::FromUTF8("日本 $x");
    // ShellQuote keeps $x literal, and the check below wants the title's bytes unchanged inside
    // single quotes on the java line.
    ASSERT_EQ(0, SyncExecuteUsingJava("/bin/true " + ShellQuote(title)));
    EXPECT_EQ("#!/bin/sh\n/usr/bin/java -Dfile.encoding=UTF-8 -classpath cores_macosx CommandConvStderr "
              "/bin/true '日本 $x'\n",
              ReadFile(syncScript));
    struct stat info{};
    ASSERT_EQ(0, stat(syncScript.c_str(), &info));
    EXPECT_TRUE(info.st_mode & S_IXUSR);
    EXPECT_FALSE(FileExists(script)) << "the polled runs' script is theirs alone";
}

TEST_F(CommandScript, EachWriteIsANewFileAndLeavesTheOldCopyWhole)
{
    ASSERT_TRUE(WriteCommandScript({"#!/bin/sh", "exit 1"}));
    // The descriptor opened before the second write keeps the first file alive, as a running shell
    // would.
    const int running = open(script.c_str(), O_RDONLY);  // a shell still reading the old copy
    ASSERT_GE(running, 0);
    ASSERT_TRUE(WriteCommandScript({"#!/bin/sh", "exit 2"}));

    struct stat before{}, after{};
    fstat(running, &before);
    stat(script.c_str(), &after);
    // A different inode means the second write made a new file instead of rewriting the first in
    // place, and the old descriptor still reads all 17 bytes of the first script.
    EXPECT_NE(before.st_ino, after.st_ino);
    char old[64] = {};
    EXPECT_EQ(17, read(running, old, sizeof old));
    EXPECT_STREQ("#!/bin/sh\nexit 1\n", old);
    close(running);
    EXPECT_EQ("#!/bin/sh\nexit 2\n", ReadFile(script));

    int scripts = 0;  // no half-written file left beside it
    DIR* folder = opendir("cores_macosx");
    while (const dirent* entry = readdir(folder))
        scripts += std::string(entry->d_name).rfind("command_conv", 0) == 0;
    closedir(folder);
    EXPECT_EQ(1, scripts);
}

TEST_F(CommandScript, AFreshScriptRunsForItsOwnerAndAReplacedOneKeepsItsMode)
{
    // With umask 022 a plain create could give 0755; a mode of exactly 0700 shows the writer sets
    // owner-only on a fresh file.
    const mode_t mask = umask(022);
    const bool written = WriteCommandScript({"#!/bin/sh", "exit 4"});
    umask(mask);
    ASSERT_TRUE(written);
    EXPECT_EQ(0700u, ModeOf(script));
    EXPECT_EQ(4 << 8, SyncExecute("./" + script)) << "runnable before any chmod";

    ASSERT_EQ(0, chmod(script.c_str(), 0750));
    ASSERT_TRUE(WriteCommandScript({"#!/bin/sh", "exit 5"}));
    EXPECT_EQ(0750u, ModeOf(script));
    ASSERT_TRUE(PrepareCommandScript({"#!/bin/sh", "exit 6"}));
    // PrepareCommandScript adds execute for everyone: 0750 | 0111 = 0751.
    EXPECT_EQ(0751u, ModeOf(script));  // a+x on top of what it had
    EXPECT_EQ("#!/bin/sh\nexit 6\n", ReadFile(script));
    EXPECT_TRUE(FilesBeside(script).empty());
}

TEST_F(CommandScript, ToolExitStatusComesBackAsWaitStatus)
{
    // The result is a wait status: exit 3 arrives as 768.
    EXPECT_EQ(3 << 8, SyncExecuteUsingJava("/bin/sh -c 'exit 3'"));
}

TEST_F(CommandScript, FailsWithoutTheResourceFolder)
{
    // Renaming the folder away makes both writing a script and running through one fail.
    ASSERT_EQ(0, rename("cores_macosx", "cores_elsewhere"));
    EXPECT_FALSE(WriteCommandScript({"#!/bin/sh", "exit 0"}));
    EXPECT_NE(0, SyncExecuteUsingJava("/bin/true"));
}

TEST_F(CommandScript, AnUnwritableScriptDoesNotRunTheEarlierCommand)
{
    const std::vector<wxString> earlier = {"#!/bin/sh", "touch ./temp/earlier-command-ran"};
    ASSERT_TRUE(PrepareCommandScript(earlier, SyncCommandScriptPath()));
    int status = 0;
    {
        // The limit lasts only for this block. The run under it must fail, and afterwards the
        // earlier script must still be there, whole and never run.
        FileSizeLimit limit(8);
        status = SyncExecuteUsingJava("/bin/true");
    }
    EXPECT_NE(0, status);
    EXPECT_FALSE(FileExists("temp/earlier-command-ran"));
    EXPECT_EQ("#!/bin/sh\ntouch ./temp/earlier-command-ran\n", ReadFile(syncScript));
}

}  // namespace
