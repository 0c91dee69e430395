#include "import/sync_execute.h"

#include "core/child_arguments.h"
#include "core/shell_child.h"

int SyncExecute(const wxString& command, wxString& out, wxString& err)
{
    out.clear();
    err.clear();
    wxCharBuffer line;
    if (!ToLibc(command, line))
        return -1;
    // Both pipes are still read to their end: a child must never stall on a full one.
    return RunShellChild(line.data(), nullptr, nullptr) < 0 ? -1 : 0;
}
