#include "core/process_runners.h"

#include <wx/arrstr.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The platform's /bin/sh replaced itself with a lone command; bash run as "sh" does
// the same, so the tool sits exactly where kill_ffmpeg_processes looks for it.
const char* const kShell = "/bin/bash";

// The command line in the C library's encoding; false when it has no such form.
bool ToLibc(const wxString& command, wxCharBuffer& line)
{
    line = command.mb_str(wxConvLibc);
    return line.data() != nullptr && (line.length() > 0 || command.empty());
}

// Forks "sh -c line" with standard output and error on the given descriptors
// (-1 leaves that one as it is). Result: the child's pid, or -1 when fork fails.
// Only async-signal-safe calls between fork and exec: the toolkit has threads.
pid_t ForkShell(const char* line, int outFd, int errFd)
{
    char* const argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(line), nullptr};
    const pid_t child = fork();
    if (child != 0)
        return child;
    // Move both above 2 first, so that one dup2 cannot overwrite the other.
    const int out = outFd < 0 ? -1 : fcntl(outFd, F_DUPFD_CLOEXEC, 3);
    const int err = errFd < 0 ? -1 : fcntl(errFd, F_DUPFD_CLOEXEC, 3);
    if (out >= 0)
        dup2(out, STDOUT_FILENO);
    if (err >= 0)
        dup2(err, STDERR_FILENO);
    execv(kShell, argv);
    _exit(127);
}

void CloseBoth(const int fds[2])
{
    close(fds[0]);
    close(fds[1]);
}

// Each byte as one character 0..255: the output is not decoded here.
void AppendBytes(wxString& target, const char* bytes, size_t count)
{
    target.append(wxString(bytes, wxConvISO8859_1, count));
}

// Reads both pipes to their end, from whichever has data, so that a child writing
// much to one of them never stalls while we wait on the other.
void ReadToEnd(int outFd, int errFd, wxString& out, wxString& err)
{
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    wxString* const targets[2] = {&out, &err};
    char buffer[65536];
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
            const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                fds[i].fd = -1;  // poll skips it from now on
                --open;
                continue;
            }
            AppendBytes(*targets[i], buffer, static_cast<size_t>(count));
        }
    }
}

// How long a runner's destructor waits for the child that its kill ends: the wrapper
// and the script's shell exit right after the tool.
constexpr int kReapDeadlineMs = 2000;

// Reaps the child if it ends within the deadline; never waits longer.
void ReapWithin(pid_t child, int deadlineMs)
{
    for (int waited = 0;; waited += 10) {
        int status = 0;
        const pid_t answer = waitpid(child, &status, WNOHANG);
        if (answer != 0 && !(answer < 0 && errno == EINTR))
            return;  // reaped, or no longer our child
        if (waited >= deadlineMs)
            return;
        usleep(10 * 1000);
    }
}

int WaitForChild(pid_t child)
{
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return status;
}

// A ps column: digits only, else 0 (so a stray sign can never name a process group).
long ParseProcessId(const wxString& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != wxString::npos)
        return 0;
    long value = 0;
    return text.ToLong(&value) ? value : 0;
}

struct PsLine {
    long pid;
    long parent;
};

// " 4711  4700" -> {4711, 4700}: the number before the first blank, then the rest.
PsLine ParsePsLine(const wxString& line)
{
    const size_t blank = line.find(' ');
    if (blank == wxString::npos)
        return {ParseProcessId(line), 0};
    wxString rest = line.Mid(blank + 1);
    rest.Trim(false);
    return {ParseProcessId(line.Left(blank)), ParseProcessId(rest)};
}

// The first process, in output order, whose parent is parent; 0 for none.
long FirstChildOf(const std::vector<PsLine>& table, long parent)
{
    for (const PsLine& entry : table) {
        if (entry.parent == parent)
            return entry.pid;
    }
    return 0;
}

}  // namespace

AsyncTimer::~AsyncTimer()
{
    Stop();
    Terminate();
    // No tick will see this child's end any more: reap it once the kill has ended
    // it, so that it does not stay a zombie for the rest of the run. A child that
    // goes on (a tree with nothing to kill) is left running.
    if (pid > 0)
        ReapWithin(pid, kReapDeadlineMs);
}

void AsyncTimer::Execute(const wxString& command, int periodMilliseconds)
{
    wxCharBuffer line;
    if (!ToLibc(command, line))
        return;
    // Nothing reads a polled child's output: children report through files.
    const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t child = ForkShell(line.data(), null, null);
    if (null >= 0)
        close(null);
    if (child < 0)
        return;
    pid = child;
    Start(periodMilliseconds, wxTIMER_CONTINUOUS);
}

void AsyncTimer::Terminate()
{
    if (pid <= 0)
        return;
    kill_ffmpeg_processes(pid);
    wxMilliSleep(100);
}

bool AsyncTimer::ChildHasEnded()
{
    if (pid <= 0)
        return true;  // never started, or its end was already seen
    int status = 0;
    pid_t answer;
    do {
        answer = waitpid(pid, &status, WNOHANG);
    } while (answer < 0 && errno == EINTR);
    if (answer == 0)
        return false;
    if (answer == pid)
        waitStatus = status;
    // Also when it is no longer our child: a reused pid must never be signalled.
    pid = 0;
    return true;
}

int SyncExecute(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    wxCharBuffer line;
    if (!ToLibc(command, line))
        return -1;
    int outPipe[2];
    int errPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        return -1;
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        CloseBoth(outPipe);
        return -1;
    }
    const pid_t child = ForkShell(line.data(), outPipe[1], errPipe[1]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (child < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        return -1;
    }
    ReadToEnd(outPipe[0], errPipe[0], out, err);
    close(outPipe[0]);
    close(errPipe[0]);
    return WaitForChild(child);
}

int SyncExecute(const wxString& command)
{
    wxString out, err;
    return SyncExecute(command, out, err);
}

wxString CommandScriptPath()
{
    return "./cores_macosx/command_conv.sh";
}

bool WriteCommandScript(const std::vector<wxString>& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    const wxScopedCharBuffer bytes = text.utf8_str();

    const wxString target = CommandScriptPath();
    wxFile file;
    // A fresh file in the same folder, so that the rename below is atomic.
    const wxString fresh = wxFileName::CreateTempFileName(target, &file);
    if (fresh.empty())
        return false;  // the toolkit has logged why
    const bool written = file.Write(bytes.data(), bytes.length()) == bytes.length();
    if (file.Close() && written && rename(fresh.fn_str(), target.fn_str()) == 0)
        return true;
    wxLogError(_("Cannot write the script %s."), target);
    wxRemoveFile(fresh);
    return false;
}

wxString JavaWrapperLine(const wxString& command)
{
    return "/usr/bin/java -Dfile.encoding=UTF-8 -classpath cores_macosx CommandConvStderr " + command;
}

bool PrepareCommandScript(const std::vector<wxString>& lines)
{
    if (!WriteCommandScript(lines))
        return false;
    SyncExecute("/bin/chmod a+x " + CommandScriptPath());
    return true;
}

int SyncExecuteUsingJava(const wxString& command)
{
    // Running the script left by an earlier run would run that run's command.
    if (!PrepareCommandScript({"#!/bin/sh", JavaWrapperLine(command)}))
        return -1;
    return SyncExecute(CommandScriptPath());
}

void kill_ffmpeg_processes(int pid)
{
    wxString out, err;
    SyncExecute("/bin/ps -x -o pid,ppid", out, err);
    if (out.empty())
        return;
    const int target = FindGrandchildToKill(out, pid);
    if (target != 0)
        wxKill(target, wxSIGKILL);
}

int FindGrandchildToKill(const wxString& psOutput, int pid)
{
    const wxArrayString lines = wxStringTokenize(psOutput, "\n", wxTOKEN_STRTOK);
    std::vector<PsLine> table;
    for (size_t i = 1; i < lines.size(); ++i) {  // line 0 is the header
        wxString line = lines[i];
        table.push_back(ParsePsLine(line.Trim(true).Trim(false)));
    }
    const long child = FirstChildOf(table, pid);
    if (child <= 1)
        return 0;
    const long grandchild = FirstChildOf(table, child);
    return grandchild > 1 ? static_cast<int>(grandchild) : 0;
}

wxString ShellQuote(const wxString& value)
{
    wxString quoted = value;
    quoted.Replace("'", "'\\''");
    return "'" + quoted + "'";
}

wxString ShellQuoteInsideDoubleQuotes(const wxString& value)
{
    wxString escaped;
    for (const wxUniChar c : value) {
        if (c == '\\' || c == '"' || c == '$' || c == '`')
            escaped << '\\';
        escaped << c;
    }
    return escaped;
}
