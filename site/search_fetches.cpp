/*
 * Runs one search page request and tallies what a search's requests brought, so that a search that
 * heard nothing from the site can be told apart from one that got pages.
 */
#include "site/search_fetches.h"

#include "core/platform_info.h"
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"

int RunSearchFetch(const wxString& commandLine, const std::vector<wxString>& arguments, WaitedChild* waited)
{
    long major = 0, minor = 0, patch = 0;
    OS_INFO::GetVersion(major, minor, patch);
    // Only a PowerPC Mac on 10.5 or later takes the shell line; every other platform runs the
    // words with the child tracked in waited.
    if (MacCPU() == wxS("ppc") && major == 10 && minor >= 5)
        return SyncExecute(commandLine);
    wxString out, err;
    return ProcLauncherBase::SyncExecuteWXWaitStatus(arguments, out, err, waited);
}

void SearchFetches::Count(int status, bool wrotePage, const wxString& command)
{
    ++requests;
    if (status == 0 && wrotePage)
        ++pages;
    lastStatus = status;
    lastCommand = command;
}
