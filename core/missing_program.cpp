/*
 * Names the program a failed command could not start: ProgramNotStarted reads the wait status,
 * MissingProgram splits the line into shell words and checks the first word and the commands
 * prlimit or java launch for an executable file, and NameMissingProgram appends the first missing
 * name to the message.
 */
#include "core/missing_program.h"

#include "core/shell_words.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The shell's statuses: found but not executable, and not found.
constexpr int CANNOT_EXECUTE = 126;
constexpr int NOT_FOUND = 127;

bool IsExecutable(const wxString& path)
{
    // A directory can pass the X_OK test through its search permission, so it is excluded.
    return ::access(path.fn_str(), X_OK) == 0 && !wxFileName::DirExists(path);
}

bool ProgramThere(const wxString& program)
{
    if (program.Contains(wxS("/")))
        return IsExecutable(program);
    wxString path;
    wxGetEnv(wxS("PATH"), &path);
    wxStringTokenizer folders(path, wxS(":"));
    while (folders.HasMoreTokens()) {
        const wxString folder = folders.GetNextToken();
        // An empty PATH entry means the current directory, as in the shell: "/bin::/usr/bin" also
        // looks in "./".
        if (IsExecutable((folder.empty() ? wxString(wxS(".")) : folder) + wxS("/") + program))
            return true;
    }
    return false;
}

// The index of the command that the starter at `at` runs; words.size() when the
// program there starts none.
size_t NextCommand(const std::vector<wxString>& words, size_t at)
{
    const wxString name = wxFileName(words[at]).GetFullName();
    size_t next = at + 1;
    if (name == wxS("prlimit")) {
        // "prlimit --core=0 --fsize=N command ...": its options are single words.
        while (next < words.size() && words[next].StartsWith(wxS("-")))
            ++next;
        return next;
    }
    if (name == wxS("java")) {
        // "java -Dx=y -classpath folder Class command ...".
        while (next < words.size() && words[next].StartsWith(wxS("-")))
            next += (words[next] == wxS("-classpath") || words[next] == wxS("-cp")) ? 2 : 1;
        return next + 1;
    }
    return words.size();
}

}  // namespace

bool ProgramNotStarted(int waitStatus)
{
    if (waitStatus == -1)
        return true;
    // Other negative values and deaths by a signal do not count as start failures.
    if (waitStatus < 0 || !WIFEXITED(waitStatus))
        return false;
    return WEXITSTATUS(waitStatus) == CANNOT_EXECUTE || WEXITSTATUS(waitStatus) == NOT_FOUND;
}

wxString MissingProgram(const wxString& commandLine)
{
    const std::vector<wxString> words = ShellArguments(commandLine);
    // Stops after the first word unless it is prlimit or java, since NextCommand then returns
    // words.size().
    for (size_t at = 0; at < words.size(); at = NextCommand(words, at)) {
        if (!ProgramThere(words[at]))
            return words[at];
    }
    return wxString();
}

wxString NameMissingProgram(const wxString& message, int waitStatus, const wxString& commandLine)
{
    if (!ProgramNotStarted(waitStatus))
        return message;
    const wxString missing = MissingProgram(commandLine);
    if (missing.empty())
        return message;
    return message + wxS("\n") + wxString::Format(_("Missing program: %s"), missing);
}
