// What a child of every runner holds: the three standard streams and nothing else of
// the program's (its files, sockets and pipes without close-on-exec), and the signal
// dispositions of a fork and exec. The child is a shell that reports on itself into
// files, so that runners which hand back no output are seen alike.
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"
#include "core/shell_child.h"
#include "core/start_without_shell.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Descriptors of the program's that every child would inherit if nothing closed them.
class OpenWithoutCloseOnExec {
public:
    OpenWithoutCloseOnExec()
    {
        file = open("/proc/self/exe", O_RDONLY);
        socketFd = socket(AF_INET, SOCK_STREAM, 0);
        if (pipe(pipeEnds) != 0)
            pipeEnds[0] = pipeEnds[1] = -1;
    }
    ~OpenWithoutCloseOnExec()
    {
        for (int fd : {file, socketFd, pipeEnds[0], pipeEnds[1]})
            if (fd >= 0)
                close(fd);
    }
    bool Ok() const { return file >= 0 && socketFd >= 0 && pipeEnds[0] >= 0; }

private:
    int file = -1, socketFd = -1, pipeEnds[2] = {-1, -1};
};

// A signal set to be ignored, and one caught, for the time of a test.
class SignalRules {
public:
    SignalRules()
    {
        struct sigaction ignore{}, catchIt{};
        ignore.sa_handler = SIG_IGN;
        catchIt.sa_handler = [](int) {};
        sigaction(SIGUSR2, &ignore, &savedIgnored);
        sigaction(SIGUSR1, &catchIt, &savedCaught);
    }
    ~SignalRules()
    {
        sigaction(SIGUSR2, &savedIgnored, nullptr);
        sigaction(SIGUSR1, &savedCaught, nullptr);
    }

private:
    struct sigaction savedIgnored{}, savedCaught{};
};

// The polled runner, ticking without a subclass's reports.
class QuietRunner : public AsyncTimer {
public:
    void Notify() override { ChildHasEnded(); }
};

using Polled = std::unique_ptr<QuietRunner>;

struct RunnerCase {
    const char* name;
    // Runs the report line; returns once it is started (or done). A polled runner is
    // kept in polled for the rest of the test.
    std::function<void(const std::string& line, Polled& polled)> run;
};

const RunnerCase RUNNERS[] = {
    {"PolledShellChild",
     [](const std::string& line, Polled& polled) {
         polled = std::make_unique<QuietRunner>();
         polled->Execute(line, 1000);
     }},
    {"SyncExecute", [](const std::string& line, Polled&) { SyncExecute(line); }},
    {"SyncExecuteWX",
     [](const std::string& line, Polled&) {
         wxString out, err;
         ProcLauncherBase::SyncExecuteWX({"/bin/sh", "-c", line}, out, err);
     }},
    {"StartWithoutShell", [](const std::string& line, Polled&) { StartWithoutShell({"/bin/sh", "-c", line}); }},
    // The primitive that Trackdrop's runner is made of.
    {"RunShellChild", [](const std::string& line, Polled&) { RunShellChild(line.c_str(), nullptr, nullptr); }},
};

// The descriptors of an "ls -l /proc/self/fd" listing, but the one ls reads it through.
std::string Descriptors(const std::string& listing)
{
    std::istringstream lines(listing);
    std::string line, numbers;
    while (std::getline(lines, line)) {
        const size_t arrow = line.find(" -> ");
        if (arrow == std::string::npos || line.compare(line.size() - 3, 3, "/fd") == 0)
            continue;
        const size_t number = line.rfind(' ', arrow - 1) + 1;
        numbers += (numbers.empty() ? "" : " ") + line.substr(number, arrow - number);
    }
    return numbers;
}

// The "SigIgn:" mask of a /proc/<pid>/status text.
std::string IgnoredMask(const std::string& status)
{
    const size_t at = status.find("SigIgn:");
    if (at == std::string::npos)
        return "";
    std::istringstream rest(status.substr(at + 7));
    std::string mask;
    rest >> mask;
    return mask;
}

class ChildStreams : public testing::TestWithParam<RunnerCase> {
protected:
    ScratchBundle bundle;
};

void PrintTo(const RunnerCase& runner, std::ostream* out)
{
    *out << runner.name;
}

}  // namespace

TEST_P(ChildStreams, ChildHoldsOnlyTheStandardStreamsAndDefaultSignals)
{
    const OpenWithoutCloseOnExec held;
    ASSERT_TRUE(held.Ok());
    const SignalRules rules;
    // The child itself reports (exec: no shell in between); what it wrote is whole
    // once the file ends as the tool's output ends.
    const std::string listing = bundle.Root() + "/fd.txt", status = bundle.Root() + "/status.txt";
    Polled polled;
    GetParam().run("exec ls -l /proc/self/fd > " + listing, polled);
    GetParam().run("exec cat /proc/self/status > " + status, polled);
    ASSERT_TRUE(WaitUntil([&] {
        return !ReadFile(listing).empty() && ReadFile(status).find("nonvoluntary_ctxt_switches") != std::string::npos;
    })) << "the child did not report";

    EXPECT_EQ(Descriptors(ReadFile(listing)), "0 1 2") << ReadFile(listing);
    // Ignored as this program ignores (SIGUSR2 among them), the rest at their defaults.
    const std::string ignored = IgnoredMask(ReadFile("/proc/self/status"));
    ASSERT_EQ(std::stoull(ignored, nullptr, 16) & (1ull << (SIGUSR2 - 1)), 1ull << (SIGUSR2 - 1));
    EXPECT_EQ(IgnoredMask(ReadFile(status)), ignored);
}

INSTANTIATE_TEST_SUITE_P(Runners, ChildStreams, testing::ValuesIn(RUNNERS),
                         [](const testing::TestParamInfo<RunnerCase>& info) { return std::string(info.param.name); });
