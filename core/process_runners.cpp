#include "core/process_runners.h"

#include "core/child_arguments.h"
#include "core/shell_child.h"
#include "core/whole_file.h"
#include "core/wrapper_log.h"

#include <wx/arrstr.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// Each byte as one character 0..255: the output is not decoded here.
wxString BytesAsCharacters(const std::string& bytes)
{
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// How often a polled child is looked at: its end is noticed this soon, while its
// owner still hears of it running once a period.
constexpr int kEndCheckMs = 100;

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

// How long a cancel gives a killed tool's parent to take it, before the group goes.
constexpr int TOOL_REAPED_MS = 200;

// Kills the grandchild of pid: its process id, or 0 when there was none to kill.
int KillTool(int pid)
{
    wxString out, err;
    SyncExecute("/bin/ps -x -o pid,ppid", out, err);
    if (out.empty())
        return 0;
    const int target = FindGrandchildToKill(out, pid);
    return target != 0 && wxKill(target, wxSIGKILL) == 0 ? target : 0;
}

// Waits until the process is gone (its parent has reaped it), at most the deadline.
void AwaitGone(int process, int deadlineMs)
{
    for (int waited = 0; waited < deadlineMs && kill(process, 0) == 0; waited += 5)
        wxMilliSleep(5);
}

}  // namespace

AsyncTimer::~AsyncTimer()
{
    Stop();
    Terminate();
    // No tick will see this child's end any more: reap it once the kill has ended
    // it, so that it does not stay a zombie for the rest of the run.
    if (AwaitChildEnd(KILLED_CHILD_END_MS))
        ChildHasEnded();
}

void AsyncTimer::Execute(const wxString& command, int periodMilliseconds)
{
    wxCharBuffer line;
    if (!ToLibc(command, line))
        return;
    // Nothing reads a polled child's output: children report through files. Its
    // own group lets a cancel end the whole child before it has started its tool;
    // a tool in that background group that read the terminal would stop for good.
    ShellChildSetup setup;
    setup.in = setup.out = setup.err = open("/dev/null", O_RDWR | O_CLOEXEC);
    setup.ownGroup = true;
    const pid_t child = StartShellChild(line.data(), setup);
    if (setup.in >= 0)
        close(setup.in);
    if (child < 0)
        return;
    pid = child;
    const int check = std::max(1, std::min(periodMilliseconds, kEndCheckMs));
    checksPerPeriod = std::max(1, periodMilliseconds / check);
    checksSinceReport = 0;
    Start(check, wxTIMER_CONTINUOUS);
}

void AsyncTimer::Terminate()
{
    if (pid <= 0)
        return;
    // The tool first, then the child's whole group: without a tool yet (the wrapper
    // still starting), or for a program run directly, such as Snap, whose "tool" is
    // only a helper it would go on without, nothing the child started outlives a
    // cancel. The group's leader stays unreaped until a tick, so its id is not reused.
    const int tool = KillTool(pid);
    if (tool > 0)
        AwaitGone(tool, TOOL_REAPED_MS);  // its parent takes it at once
    SignalShellChildGroup(pid, SIGKILL);
    wxMilliSleep(100);
}

bool AsyncTimer::AwaitChildEnd(int deadlineMilliseconds)
{
    return pid <= 0 || AwaitShellChildEnd(pid, deadlineMilliseconds);
}

bool AsyncTimer::ChildHasEnded()
{
    if (pid <= 0)
        return true;  // never started, or its end was already seen
    if (!ShellChildEnded(pid, waitStatus))
        return false;
    // Also when it is no longer our child: a reused pid must never be signalled.
    pid = 0;
    return true;
}

bool AsyncTimer::RunningReportDue()
{
    if (++checksSinceReport < checksPerPeriod)
        return false;
    checksSinceReport = 0;
    return true;
}

int SyncExecute(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    wxCharBuffer line;
    if (!ToLibc(command, line))
        return -1;
    std::string outBytes, errBytes;
    const int status = RunShellChild(line.data(), &outBytes, &errBytes);
    out = BytesAsCharacters(outBytes);
    err = BytesAsCharacters(errBytes);
    return status;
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

wxString SyncCommandScriptPath()
{
    return "./cores_macosx/command_conv_sync.sh";
}

bool WriteCommandScript(const std::vector<wxString>& lines, const wxString& target)
{
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    const wxScopedCharBuffer bytes = text.utf8_str();
    // A script made anew can be run by its owner at once; one replaced stays as runnable
    // as it was.
    const FileResult written = ReplaceWholeFile(target, bytes.data(), bytes.length(), 0700);
    if (written)
        return true;
    wxLogError(_("Cannot write the script %s: %s."), target, written.Reason());
    return false;
}

wxString JavaWrapperLine(const wxString& command)
{
    return "/usr/bin/java -Dfile.encoding=UTF-8 -classpath cores_macosx CommandConvStderr " + command;
}

bool PrepareCommandScript(const std::vector<wxString>& lines, const wxString& script)
{
    if (!WriteCommandScript(lines, script))
        return false;
    SyncExecute("/bin/chmod a+x " + script);
    return true;
}

int SyncExecuteUsingJava(const wxString& command)
{
    const wxString script = SyncCommandScriptPath();
    // Running the script left by an earlier run would run that run's command.
    if (!PrepareCommandScript({"#!/bin/sh", JavaWrapperLine(command)}, script))
        return -1;
    // The wrapper writes the log named by QUIRVEL_WRAPPER_LOG in place of
    // ./temp/_stderr.txt, which a running download or encoder step may be writing.
    return SyncExecute("QUIRVEL_WRAPPER_LOG=" + ShellQuote(SyncWrapperLogPath()) + " " + script);
}

bool kill_ffmpeg_processes(int pid)
{
    return KillTool(pid) > 0;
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
