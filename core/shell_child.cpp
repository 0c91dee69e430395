#include "core/shell_child.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// With Debian's dash the tool would sit one level deeper than the cancel reaches.
const char* const kShell = "/bin/bash";

// Moved above 2 first, so that one dup2 cannot overwrite a descriptor still needed.
int Lifted(int fd)
{
    return fd < 0 ? -1 : fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

void Redirect(int lifted, int target)
{
    if (lifted >= 0)
        dup2(lifted, target);
}

void CloseEnds(int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            close(ends[i]);
        ends[i] = -1;
    }
}

// One read from a ready pipe; false once it is at its end (or broken).
bool TakeFrom(int fd, std::string* target)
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

// Reads both pipes to their end, from whichever has data, so that a child writing
// much to one of them never stalls while we wait on the other.
void ReadBothToEnd(int outFd, int errFd, std::string* out, std::string* err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* const targets[2] = {out, err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            if (!TakeFrom(fds[i].fd, targets[i])) {
                fds[i].fd = -1;  // poll skips it from now on
                --open;
            }
        }
    }
}

}  // namespace

pid_t StartShellChild(const char* line, const ShellChildSetup& setup)
{
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(line), nullptr};
    const pid_t child = fork();
    if (child > 0 && setup.ownGroup)
        setpgid(child, child);  // fails harmlessly once the child has done it and exec'd
    if (child != 0)
        return child;
    // Only async-signal-safe calls from here to exec: the parent may have threads.
    if (setup.ownGroup)
        setpgid(0, 0);
    const int in = Lifted(setup.in), out = Lifted(setup.out), err = Lifted(setup.err);
    Redirect(in, STDIN_FILENO);
    Redirect(out, STDOUT_FILENO);
    Redirect(err, STDERR_FILENO);
    execv(kShell, argv);
    _exit(127);
}

int RunShellChild(const char* line, std::string* out, std::string* err)
{
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        CloseEnds(outPipe);
        CloseEnds(errPipe);
        return -1;
    }
    ShellChildSetup setup;
    setup.out = outPipe[1];
    setup.err = errPipe[1];
    const pid_t child = StartShellChild(line, setup);
    close(outPipe[1]);
    close(errPipe[1]);
    if (child > 0)
        ReadBothToEnd(outPipe[0], errPipe[0], out, err);
    close(outPipe[0]);
    close(errPipe[0]);
    return child > 0 ? WaitForShellChild(child) : -1;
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
