// The update check: the update description from the maker's server, the links rule
// file, and the update notice when it was asked for or the server names another
// version or build. It also runs from the constructor, before the window exists.
#include "app/frmMain.h"

#include "app/update_check_rules.h"
#include "core/config_store.h"
#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "core/platform_info.h"
#include "core/process_runners.h"
#include "core/update_addresses.h"
#include "core/whole_file.h"
#include "dialogs/dlgUpdate.h"
#include "dialogs/dlgUpdate_ids.h"
#include "dialogs/links_rules.h"
#include "site/ServerDefinedParam.h"
#include "site/site_notice.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include <chrono>

namespace {

// The limits of each fetch of one check. The check at start runs before the main
// window appears, so a server that does not answer, or trickles, must not hold the
// window back: its fetches together end within START_UP_CHECK_MILLISECONDS.
class CheckLimits {
public:
    explicit CheckLimits(bool manual) : manual(manual), start(std::chrono::steady_clock::now()) {}

    FetchLimits Next() const
    {
        if (manual)
            return PAGE_LIMITS;
        const auto elapsed = std::chrono::steady_clock::now() - start;
        return StartUpFetchLimits(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
    }

private:
    const bool manual;
    const std::chrono::steady_clock::time_point start;
};

// Fetches the rule file; an error page never replaces the last good rules. How the
// rule file could be replaced.
FileResult RefreshRules(const FetchLimits& limits)
{
    const TempFile fetched("txt");
    const wxString request =
        CurlRequest(limits).FailOnHttpError().Output(fetched.GetValue()).Address(RulesURL).CommandLine();
    const int result = SyncExecute(request);
    const bool hasBody = PageWithinLimit(fetched.GetValue()) && wxFileName::GetSize(fetched.GetValue()) > 0;
    switch (RulesFetchOutcome(result, hasBody)) {
    case RulesFetch::REPLACE: {
        // Written beside the old rules, not moved in: ./temp may lie on another file
        // system, where a move copies into the old file in place.
        std::string rules;
        const FileResult got = ReadWholeFile(fetched.GetValue(), rules);
        return got ? ReplaceWholeFile(RulesFilePath(), rules) : got;
    }
    case RulesFetch::KEEP_SILENTLY:
        break;
    case RulesFetch::KEEP_AND_WARN:
        ConnectionFailedNotice(result, request);
        break;
    }
    return FileResult();
}

}  // namespace

void frmMain::UpdateProc(bool manual)
{
    const wxString description = AddSep(TempDir()) + "_update.xml";
    const wxString version = versionInfo->GetRegString();
    const wxString build = versionInfo->GetBuildString();
    const CheckLimits limits(manual);
    // A description larger than one that loads is cut where it can no longer load.
    const int fetched = SyncExecute(CurlRequest(DescriptionFetchLimits(limits.Next()))
                                        .Output(description)
                                        .Address(UpdateRequestAddress(version, MacCPU()))
                                        .CommandLine());
    if (fetched != 0 || !serverParams->SetUpdateConfig(description, version))
        return;
    storedFiles.NoteSave(RulesFilePath(), RefreshRules(limits.Next()));

    // Before the window exists (the constructor's check) the notice has no parent.
    // On the heap, as every window with a parent: a parent deletes its children.
    auto* notice = new dlgUpdate(GetHandle() ? this : nullptr, ID_DLGUPDATE, _("dlgUpdate"), wxDefaultPosition,
                                 wxSize(400, 300),
                                 wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    notice->setLatestBuildInfo(serverParams->latestBuildUrls, serverParams->latestBuildNames);
    notice->setMessages(version, build, serverParams->latestVersion, serverParams->latestBuild,
                        serverParams->messages, serverParams->messageUrls);
    if (UpdateNoticeDue(manual, version, build, serverParams->latestVersion, serverParams->latestBuild)) {
        notice->ShowModal();
        Config->Flush();  // what the description stored reaches the settings file now
    }
    notice->Destroy();
}

void frmMain::OnMenuitemUpdateClick(wxCommandEvent&)
{
    UpdateProc(true);
}
