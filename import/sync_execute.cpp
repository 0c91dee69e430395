#include "import/sync_execute.h"

#include <cerrno>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void ClosePipe(int ends[2])
{
    for (int i = 0; i < 2; ++i) {
        if (ends[i] >= 0)
            close(ends[i]);
        ends[i] = -1;
    }
}

// Reads whichever pipe has data until both are at their end, so that a child that
// fills one pipe never stalls.
void DrainBoth(int outFd, int errFd)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (pollfd& fd : fds) {
            if (fd.fd < 0 || fd.revents == 0)
                continue;
            ssize_t got = read(fd.fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0) {
                fd.fd = -1;  // poll ignores negative descriptors
                --open;
            }
        }
    }
}

}  // namespace

int SyncExecute(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    int outPipe[2] = {-1, -1};
    int errPipe[2] = {-1, -1};
    if (pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        ClosePipe(outPipe);
        ClosePipe(errPipe);
        return -1;
    }
    // Everything the child needs is made before the fork. bash as "sh" replaces itself
    // with a lone command, as the platform's /bin/sh did.
    const wxCharBuffer line = command.mb_str(wxConvLibc);
    char shell[] = "/bin/bash";
    char name[] = "sh";
    char flag[] = "-c";
    char* const argv[] = {name, flag, const_cast<char*>(line.data()), nullptr};

    const pid_t pid = fork();
    if (pid < 0) {
        ClosePipe(outPipe);
        ClosePipe(errPipe);
        return -1;
    }
    if (pid == 0) {
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        close(outPipe[0]);
        close(outPipe[1]);
        close(errPipe[0]);
        close(errPipe[1]);
        execv(shell, argv);
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    DrainBoth(outPipe[0], errPipe[0]);
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return 0;
}
