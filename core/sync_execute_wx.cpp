// The runner without a shell. It takes the words already split and starts the
// program as every other child is started, without copying this process; it waits
// as the toolkit's runner did, inside the event loop with the windows enabled, and
// answers as the toolkit did.
#include "core/proc_launcher_base.h"

#include "core/child_arguments.h"
#include "core/shell_child.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>

#include <csignal>
#include <functional>
#include <string>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// The toolkit's exit code: the exit status as a signed byte, minus the signal's
// number for a child that was killed, -1 for one that could not be started.
int ToolkitExitCode(int status)
{
    if (status < 0)
        return -1;
    if (WIFSIGNALED(status))
        return -WTERMSIG(status);
    return static_cast<signed char>(WEXITSTATUS(status));
}

wxString DecodedLine(const std::string& bytes)
{
    const wxString line = wxString::FromUTF8(bytes.data(), bytes.size());
    if (!line.empty() || bytes.empty())
        return line;
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());  // not UTF-8: byte by byte
}

// Each line followed by "\n": a CR, an LF or a CR LF ends a line; a last line
// without its end counts only when it holds something.
wxString AsLines(const std::string& bytes)
{
    wxString text;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            text << DecodedLine(bytes.substr(start)) << '\n';
            break;
        }
        text << DecodedLine(bytes.substr(start, end - start)) << '\n';
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return text;
}

// Calls back each time the event loop finds the descriptor readable or at its end,
// until the call back answers false. Not watching at all when the loop cannot watch it.
class ReadWatch : public wxEventLoopSourceHandler {
public:
    ReadWatch(int fd, std::function<bool()> ready)
        : ready(std::move(ready)),
          source(wxEventLoopBase::AddSourceForFD(fd, this, wxEVENT_SOURCE_INPUT | wxEVENT_SOURCE_EXCEPTION))
    {
    }
    ~ReadWatch() override { delete source; }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool Watching() const { return source != nullptr; }

    void OnReadWaiting() override
    {
        // A descriptor at its end stays ready: it is watched no more.
        if (source && !ready()) {
            delete source;
            source = nullptr;
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { OnReadWaiting(); }

private:
    std::function<bool()> ready;
    wxEventLoopSource* source;
};

// One read of a ready pipe; at its end the pipe is closed and set to -1.
bool ReadOrClose(int& fd, std::string& bytes)
{
    if (ReadFromPipe(fd, &bytes))
        return true;
    close(fd);
    fd = -1;
    return false;
}

// Reads the child's pipes and waits for its end while the running event loop goes on
// handling the windows' events. Returns early, with what is left to the caller's
// blocking finish, when there is no loop to run.
void WaitInEventLoop(PipedChild& child, std::string& out, std::string& err)
{
    if (!wxEventLoopBase::GetActive())
        return;
    // Readable once the child has ended (the C library's own declaration lacks C linkage).
    const int endFd = static_cast<int>(syscall(SYS_pidfd_open, child.pid, 0));
    if (endFd < 0)
        return;
    bool running = true;
    {
        const ReadWatch outWatch(child.out, [&] { return ReadOrClose(child.out, out); });
        const ReadWatch errWatch(child.err, [&] { return ReadOrClose(child.err, err); });
        const ReadWatch endWatch(endFd, [&] {
            running = false;
            return false;
        });
        const bool watched = outWatch.Watching() && errWatch.Watching() && endWatch.Watching();
        while (watched && (running || child.out >= 0 || child.err >= 0)) {
            wxEventLoopBase* const loop = wxEventLoopBase::GetActive();
            if (!loop)
                break;
            // A loop already asked to end (the program closing) still dispatches here:
            // the child's end is awaited alike, never by blocking the thread.
            loop->Dispatch();
            // Queued events too (a cancel request), also where the wait runs inside the
            // handling of one, when the loop's idle time does not come round to them.
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
        }
    }
    close(endFd);
}

}  // namespace

void WaitedChild::End() const
{
    if (pid > 0)
        kill(pid, SIGKILL);  // not reaped before the run stops tracking it: still ours
}

int ProcLauncherBase::SyncExecuteWX(const std::vector<wxString>& words, wxString& out, wxString& err,
                                    WaitedChild* waited)
{
    // A wait status of 0 is the exit code 0: the output is filled alike.
    return ToolkitExitCode(SyncExecuteWXWaitStatus(words, out, err, waited));
}

int ProcLauncherBase::SyncExecuteWXWaitStatus(const std::vector<wxString>& words, wxString& out, wxString& err,
                                              WaitedChild* waited)
{
    out.clear();
    err.clear();
    const ChildArguments arguments(words);
    if (!arguments.IsOk())
        return -1;
    std::string outBytes, errBytes;
    PipedChild child = StartPipedChild(arguments.Program(), arguments.Argv());
    if (child.pid > 0) {
        if (waited)
            waited->Track(child.pid);
        WaitInEventLoop(child, outBytes, errBytes);
    }
    const int status = FinishPipedChild(child, &outBytes, &errBytes);
    if (waited)
        waited->Track(0);
    if (status != 0)
        return status;
    out = AsLines(outBytes);
    err = AsLines(errBytes);
    return 0;
}
