#include "core/shell_child.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// With Debian's dash the tool would sit one level deeper than the cancel reaches.
const char* const kShell = "/bin/bash";

// The shell's arguments for one command line.
struct ShellWords {
    explicit ShellWords(const char* line)
        : argv{const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(line), nullptr}
    {
    }
    char* argv[4];
};

// The child's standard streams as posix_spawn's file actions. A stream given as one
// of the descriptors 0 to 2 is first copied above them (close-on-exec, closed again
// by the destructor), so that one redirection cannot overwrite a descriptor that a
// later one still needs.
class StreamActions {
public:
    explicit StreamActions(const ShellChildSetup& setup)
    {
        ok = posix_spawn_file_actions_init(&actions) == 0;
        const int sources[3] = {setup.in, setup.out, setup.err};
        for (int target = 0; target < 3; ++target)
            lifted[target] = Lifted(sources[target]);
        for (int target = 0; target < 3 && ok; ++target) {
            const int source = lifted[target] >= 0 ? lifted[target] : sources[target];
            if (source >= 0)
                ok = posix_spawn_file_actions_adddup2(&actions, source, target) == 0;
        }
        // Only the three streams: a descriptor of ours that lacks close-on-exec (the
        // toolkit's wake-up pipe, a library's socket) must never live on in a tool.
        ok = ok && posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0;
    }
    ~StreamActions()
    {
        for (int fd : lifted) {
            if (fd >= 0)
                close(fd);
        }
        posix_spawn_file_actions_destroy(&actions);
    }
    StreamActions(const StreamActions&) = delete;
    StreamActions& operator=(const StreamActions&) = delete;

    // Null when the actions could not be made: nothing is to be started then.
    const posix_spawn_file_actions_t* Get() const { return ok ? &actions : nullptr; }

private:
    static int Lifted(int fd) { return fd >= 0 && fd <= STDERR_FILENO ? fcntl(fd, F_DUPFD_CLOEXEC, 3) : -1; }

    posix_spawn_file_actions_t actions;
    int lifted[3] = {-1, -1, -1};
    bool ok = false;
};

// Every signal this process does not ignore, the C library's own ones included.
// posix_spawn leaves those (which sigfillset cannot name) ignored in the child unless
// they are in the set it resets, where a fork and exec would leave them at their
// defaults; a signal we ignore stays ignored in the child, as after a fork and exec.
sigset_t SignalsToDefault()
{
    sigset_t signals;
    std::memset(&signals, 0xff, sizeof signals);
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction current{};
        if (sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_IGN)
            sigdelset(&signals, signal);
    }
    return signals;
}

// The child's signals as after a fork and exec, and a process group of its own, led
// by the child, when asked for. The group is made before the program runs, so a kill
// of the group right after the start cannot miss.
class SpawnAttributes {
public:
    explicit SpawnAttributes(bool ownGroup)
    {
        ok = posix_spawnattr_init(&attributes) == 0;
        const sigset_t defaults = SignalsToDefault();
        short flags = POSIX_SPAWN_SETSIGDEF;
        if (ownGroup)
            flags |= POSIX_SPAWN_SETPGROUP;
        ok = ok && posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
             posix_spawnattr_setflags(&attributes, flags) == 0 && posix_spawnattr_setpgroup(&attributes, 0) == 0;
    }
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;

    const posix_spawnattr_t* Get() const { return ok ? &attributes : nullptr; }

private:
    posix_spawnattr_t attributes;
    bool ok = false;
};

void CloseEnds(int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            close(ends[i]);
        ends[i] = -1;
    }
}

// Reads both pipes to their end, from whichever has data, so that a child writing
// much to one of them never stalls while we wait on the other.
// A pipe given as -1 counts as read.
void ReadBothToEnd(int outFd, int errFd, std::string* out, std::string* err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* const targets[2] = {out, err};
    int open = (outFd >= 0) + (errFd >= 0);
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            if (!ReadFromPipe(fds[i].fd, targets[i])) {
                fds[i].fd = -1;  // poll skips it from now on
                --open;
            }
        }
    }
}

}  // namespace

pid_t StartChild(const char* program, char* const argv[], const ShellChildSetup& setup)
{
    const StreamActions streams(setup);
    const SpawnAttributes attributes(setup.ownGroup);
    if (!streams.Get() || !attributes.Get())
        return -1;
    // glibc starts the child without copying this process (it shares our memory until
    // its exec) and reports a failed exec here.
    pid_t child = -1;
    if (posix_spawnp(&child, program, streams.Get(), attributes.Get(), argv, environ) != 0)
        return -1;
    return child;
}

pid_t StartShellChild(const char* line, const ShellChildSetup& setup)
{
    ShellWords words(line);
    return StartChild(kShell, words.argv, setup);
}

PipedChild StartPipedChild(const char* program, char* const argv[])
{
    PipedChild started;
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        CloseEnds(outPipe);
        CloseEnds(errPipe);
        return started;
    }
    ShellChildSetup setup;
    setup.out = outPipe[1];
    setup.err = errPipe[1];
    started.pid = StartChild(program, argv, setup);
    close(outPipe[1]);
    close(errPipe[1]);
    if (started.pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return started;
    }
    started.out = outPipe[0];
    started.err = errPipe[0];
    return started;
}

bool ReadFromPipe(int fd, std::string* target)
{
    char buffer[65536];
    ssize_t count;
    do {
        count = read(fd, buffer, sizeof buffer);
    } while (count < 0 && errno == EINTR);
    if (count <= 0)
        return false;
    if (target)
        target->append(buffer, static_cast<size_t>(count));
    return true;
}

int FinishPipedChild(PipedChild& child, std::string* out, std::string* err)
{
    if (child.pid < 0)
        return -1;
    ReadBothToEnd(child.out, child.err, out, err);
    for (int* fd : {&child.out, &child.err}) {
        if (*fd >= 0)
            close(*fd);
        *fd = -1;
    }
    const int status = WaitForShellChild(child.pid);
    child.pid = -1;
    return status;
}

int RunChild(const char* program, char* const argv[], std::string* out, std::string* err)
{
    PipedChild child = StartPipedChild(program, argv);
    return FinishPipedChild(child, out, err);
}

int RunShellChild(const char* line, std::string* out, std::string* err)
{
    ShellWords words(line);
    return RunChild(kShell, words.argv, out, err);
}

int WaitForShellChild(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

bool ShellChildEnded(pid_t child, int& status)
{
    int answer;
    int got = 0;
    do {
        answer = waitpid(child, &got, WNOHANG);
    } while (answer < 0 && errno == EINTR);
    if (answer == child)
        status = got;
    return answer != 0;
}

bool AwaitShellChildEnd(pid_t child, int deadlineMs)
{
    for (int waited = 0;; waited += 5) {
        siginfo_t info{};
        const int answer = waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT);
        if (answer < 0 && errno != EINTR)
            return true;  // not our child (any more)
        if (answer == 0 && info.si_pid == child)
            return true;
        if (waited >= deadlineMs)
            return false;
        usleep(5 * 1000);
    }
}

void SignalShellChildGroup(pid_t child, int signal)
{
    if (child > 1)
        kill(-child, signal);
}
