#include "core/process_runners.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/stopwatch.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

// A runner that counts its ticks the way the real subclasses tell them apart.
class CountingRunner : public AsyncTimer {
public:
    void Notify() override
    {
        if (ChildHasEnded()) {
            if (++endTicks == 1)
                Stop();
        } else if (RunningReportDue()) {
            ++runningTicks;
        }
    }

    int runningTicks = 0;
    int endTicks = 0;
};

// Terminate on a runner without a live child neither lists processes nor sleeps.
long TerminateMilliseconds(AsyncTimer& runner)
{
    wxStopWatch watch;
    runner.Terminate();
    return watch.Time();
}

// The generated script running "sleep 30" under the wrapper: shell, wrapper, tool.
bool WriteWrappedSleep()
{
    mkdir("temp", 0700);
    return WriteCommandScript({"#!/bin/sh", JavaWrapperLine("sleep 30")}) &&
           SyncExecute("/bin/chmod a+x " + CommandScriptPath()) == 0;
}

// The tool two levels below the shell once the wrapper has started it, else 0.
int WaitForTool(int shell)
{
    int tool = 0;
    WaitUntil([&] {
        wxString out, err;
        SyncExecute("/bin/ps -x -o pid,ppid", out, err);
        tool = FindGrandchildToKill(out, shell);
        return tool != 0;
    });
    return tool;
}

// The first process whose parent is the given one, else 0.
int WaitForChildOf(int parent)
{
    int child = 0;
    WaitUntil([&] {
        wxString out, err;
        SyncExecute(wxString::Format("/bin/ps -o pid= --ppid %d", parent), out, err);
        child = wxAtoi(out.Trim(false).BeforeFirst('\n'));
        return child != 0;
    });
    return child;
}

bool Gone(int pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

TEST(AsyncTimer, TickSeesTheEndAndKeepsTheWaitStatus)
{
    CountingRunner runner;
    runner.Execute("echo ignored; echo ignored >&2; exit 5", 50);
    ASSERT_GT(runner.pid, 0);
    ASSERT_TRUE(WaitUntil([&] { return runner.endTicks > 0; }));
    EXPECT_EQ(0, runner.pid);
    ASSERT_TRUE(WIFEXITED(runner.GetWaitStatus()));
    EXPECT_EQ(5, WEXITSTATUS(runner.GetWaitStatus()));
    EXPECT_LT(TerminateMilliseconds(runner), 100);
}

TEST(AsyncTimer, RunnerNeverStartedDoesNothing)
{
    CountingRunner runner;
    EXPECT_EQ(0, runner.pid);
    EXPECT_TRUE(runner.ChildHasEnded());
    EXPECT_EQ(-1, runner.GetWaitStatus());
    EXPECT_LT(TerminateMilliseconds(runner), 100);
}

TEST(AsyncTimer, TerminateKillsTheToolUnderTheWrapper)
{
    ScratchBundle bundle;
    ASSERT_TRUE(WriteWrappedSleep());

    CountingRunner runner;
    runner.Execute(CommandScriptPath(), 100);
    ASSERT_GT(runner.pid, 0);
    const int shell = runner.pid;
    const int tool = WaitForTool(shell);
    ASSERT_NE(0, tool);
    EXPECT_EQ("sleep\n", ReadFile("/proc/" + std::to_string(tool) + "/comm"));

    runner.Terminate();
    EXPECT_EQ(shell, runner.pid);  // only a tick may clear it
    ASSERT_TRUE(WaitUntil([&] { return runner.endTicks > 0; }));
    EXPECT_EQ(0, runner.pid);
    // Whether the wrapper ended with the killed tool's status or went with its group,
    // the run did not succeed.
    EXPECT_NE(0, runner.GetWaitStatus());
    EXPECT_TRUE(kill(tool, 0) != 0 && errno == ESRCH);
    EXPECT_LT(TerminateMilliseconds(runner), 100);
}

// A child that has not started its tool (the wrapper still starting, a shell step
// that runs commands one after another) goes as a whole, with what it has started.
TEST(AsyncTimer, TerminateWithoutAToolEndsTheWholeChild)
{
    CountingRunner runner;
    runner.Execute("sleep 30; true", 100);  // the shell waits for sleep: no grandchild
    ASSERT_GT(runner.pid, 0);
    const int sleeper = WaitForChildOf(runner.pid);
    ASSERT_NE(0, sleeper);

    runner.Terminate();
    ASSERT_TRUE(WaitUntil([&] { return runner.endTicks > 0; }));
    ASSERT_TRUE(WIFSIGNALED(runner.GetWaitStatus()));
    EXPECT_EQ(SIGKILL, WTERMSIG(runner.GetWaitStatus()));
    EXPECT_TRUE(WaitUntil([&] { return Gone(sleeper); }));
}

// A program run directly that goes on once its helper is killed (here the shell,
// after its subshell's sleep) goes as a whole too.
TEST(AsyncTimer, TerminateEndsAChildThatOutlivesItsKilledTool)
{
    CountingRunner runner;
    runner.Execute("(sleep 30; true); sleep 30", 100);
    ASSERT_GT(runner.pid, 0);
    const int subshell = WaitForChildOf(runner.pid);
    ASSERT_NE(0, subshell);
    ASSERT_NE(0, WaitForChildOf(subshell));

    runner.Terminate();
    ASSERT_TRUE(WaitUntil([&] { return runner.endTicks > 0; }));
    ASSERT_TRUE(WIFSIGNALED(runner.GetWaitStatus()));
    EXPECT_EQ(SIGKILL, WTERMSIG(runner.GetWaitStatus()));
}

// A polled child leads a group of its own, which a cancel can end, and has no
// terminal to read from: in a background group a read of the terminal stops it.
// Nothing reads its output either.
TEST(AsyncTimer, ChildLeadsItsOwnGroupWithNoInput)
{
    ScratchBundle bundle;
    CountingRunner runner;
    runner.Execute("readlink /proc/self/fd/0 > input.txt; ps -o pgid= -p $$ > group.txt;"
                   " readlink /proc/$$/fd/1 /proc/$$/fd/2 > output.txt",
                   50);
    ASSERT_GT(runner.pid, 0);
    const int shell = runner.pid;
    ASSERT_TRUE(WaitUntil([&] { return runner.endTicks > 0; }));

    EXPECT_EQ(ReadFile("input.txt"), "/dev/null\n");
    EXPECT_EQ(wxAtoi(wxString(ReadFile("group.txt")).Trim(false)), shell);
    EXPECT_EQ(ReadFile("output.txt"), "/dev/null\n/dev/null\n");
}

// A runner deleted while its wrapped tool runs (a download replaced before its end
// was ticked, a window closed mid-step) leaves neither the tool nor a zombie shell.
TEST(AsyncTimer, DestructorKillsAndReapsARunningChild)
{
    ScratchBundle bundle;
    ASSERT_TRUE(WriteWrappedSleep());

    auto runner = std::make_unique<CountingRunner>();
    runner->Execute(CommandScriptPath(), 100);
    const int shell = runner->pid;
    ASSERT_GT(shell, 0);
    const int tool = WaitForTool(shell);
    ASSERT_NE(0, tool);

    runner.reset();
    EXPECT_TRUE(kill(tool, 0) != 0 && errno == ESRCH);
    // A zombie still answers kill(pid, 0); only a reaped child is gone.
    EXPECT_TRUE(kill(shell, 0) != 0 && errno == ESRCH);
    EXPECT_TRUE(waitpid(shell, nullptr, WNOHANG) < 0 && errno == ECHILD);
}

}  // namespace
