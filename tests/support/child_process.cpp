/*
 * Runs outside programs for tests through fork and execvp, without a shell. RunProgram blocks and
 * collects the child's output through a pipe, while StartProgram returns at once with the output
 * sent to a file; such a child is then watched with WaitForExit and ended with StopProgram. Each
 * child gets /dev/null as input and asks for SIGTERM when its parent thread ends.
 */
#include "tests/support/child_process.h"

#include "tests/support/gui_test.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The pointers point into the strings of argv, so argv must outlive the result; the trailing null
// ends the list as execvp requires.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv)
{
    std::vector<char*> out;
    for (const std::string& a : argv)
        out.push_back(const_cast<char*>(a.c_str()));
    out.push_back(nullptr);
    return out;
}

// Example: a child killed by signal 9 yields 128 + 9 = 137.
int ExitCodeOf(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

// In the child: output to fd (or /dev/null), no input, die with the parent, exec.
[[noreturn]] void ExecChild(const std::vector<std::string>& argv, int outFd, const std::string& cwd = "")
{
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Exit code 126 marks a working directory that could not be entered, and 127 below marks an
    // exec that failed.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0)
        _exit(126);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(outFd >= 0 ? outFd : null, 1);
    dup2(outFd >= 0 ? outFd : null, 2);
    std::vector<char*> args = ArgvOf(argv);
    execvp(args[0], args.data());
    _exit(127);
}

}  // namespace

int RunProgram(const std::vector<std::string>& argv, std::string* output)
{
    int fds[2];
    if (argv.empty() || pipe2(fds, O_CLOEXEC) != 0)
        return -1;
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return -1;
    }
    if (pid == 0)
        ExecChild(argv, fds[1]);
    // The parent's copy of the write end must be closed, or read would never reach end of file.
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    // Reads until the child closes its output, retrying reads cut short by a signal; reading
    // everything before waitpid keeps a child that fills the pipe from blocking.
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR))
        if (n > 0 && output)
            output->append(buffer, n);
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return ExitCodeOf(status);
}

int StartProgram(const std::vector<std::string>& argv, const std::string& outputFile,
                 const std::string& workingDirectory)
{
    if (argv.empty())
        return -1;
    int outFd = -1;
    if (!outputFile.empty() && (outFd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) < 0)
        return -1;
    pid_t pid = fork();
    if (pid == 0)
        ExecChild(argv, outFd, workingDirectory);
    if (outFd >= 0)
        close(outFd);
    return pid;
}

bool WaitForExit(int pid, int timeoutMs, int& exitCode)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            exitCode = ExitCodeOf(status);
            return true;
        }
        if (done < 0 || std::chrono::steady_clock::now() >= deadline)
            return false;
        PollPause();
    }
}

void StopProgram(int pid)
{
    if (pid <= 0)
        return;
    int code = 0;
    kill(pid, SIGTERM);
    if (WaitForExit(pid, 3000, code))
        return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

std::string ProcessCwd(int pid)
{
    char path[PATH_MAX];
    std::string link = "/proc/" + std::to_string(pid) + "/cwd";
    ssize_t n = readlink(link.c_str(), path, sizeof path - 1);
    return n > 0 ? std::string(path, n) : std::string();
}
