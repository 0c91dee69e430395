// The runner without a shell. It splits the command line as the toolkit's own runner
// did (and with the toolkit's splitter), but starts the program as every other child
// is started, without copying this process, and answers as the toolkit did.
#include "core/proc_launcher_base.h"

#include "core/child_arguments.h"
#include "core/shell_child.h"

#include <wx/cmdline.h>

#include <string>
#include <sys/wait.h>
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

}  // namespace

int ProcLauncherBase::SyncExecuteWX(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    const wxArrayString words = wxCmdLineParser::ConvertStringToArgs(command, wxCMD_LINE_SPLIT_UNIX);
    const ChildArguments arguments(std::vector<wxString>(words.begin(), words.end()));
    if (!arguments.IsOk())
        return -1;
    std::string outBytes, errBytes;
    const int code = ToolkitExitCode(RunChild(arguments.Program(), arguments.Argv(), &outBytes, &errBytes));
    if (code != 0)
        return code;
    out = AsLines(outBytes);
    err = AsLines(errBytes);
    return 0;
}
