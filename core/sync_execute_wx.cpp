#include "core/proc_launcher_base.h"

#include <wx/arrstr.h>
#include <wx/utils.h>

namespace {

wxString JoinLines(const wxArrayString& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text << line << '\n';
    return text;
}

}  // namespace

int ProcLauncherBase::SyncExecuteWX(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    wxArrayString outLines, errLines;
    const long code = wxExecute(command, outLines, errLines, wxEXEC_SYNC | wxEXEC_NODISABLE);
    if (code != 0)
        return static_cast<int>(code);
    out = JoinLines(outLines);
    err = JoinLines(errLines);
    return 0;
}
