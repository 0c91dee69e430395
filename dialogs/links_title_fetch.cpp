#include "dialogs/links_title_fetch.h"

#include "core/file_helpers.h"
#include "core/process_runners.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/links_requests.h"
#include "dialogs/links_rules.h"
#include "site/fetched_page.h"

#include <wx/app.h>
#include <wx/intl.h>
#include <wx/stattext.h>

wxString TitleFetchProgressText(const wxString& id, int number, int count)
{
    return wxString::Format(_("Title download for %s   (%d/%d)"), id, number, count);
}

wxString FetchWatchPageTitle(const wxString& watchAddress, const wxString& nicoPrefix)
{
    const TempFile page(wxS("html"));
    SyncExecuteUsingJava(LinksTitleRequest(watchAddress, page.GetValue()));
    return PageTitle(ReadPage(page), nicoPrefix);
}

void FetchTitlesWithProgress(wxWindow* parent, const std::vector<TitleFetch>& fetches,
                             const wxString& nicoPrefix, const std::function<void(int, const wxString&)>& setTitle)
{
    if (fetches.empty())
        return;
    // On the stack, so that the fetches it was asked to run go with it whatever ends
    // its modal run. Cancel or a close ends that run; the fetches run inside it,
    // letting the box's events through before each one.
    dlgKeywordSearching box(parent, ID_DLGKEYWORDSEARCHING);
    box.CallAfter([&] {
        const int count = int(fetches.size());
        for (int i = 0; i < count; ++i) {
            box.messageLabel->SetLabelText(TitleFetchProgressText(fetches[i].id, i + 1, count));
            wxTheApp->Yield(true);
            if (!box.IsModal())
                return;
            setTitle(fetches[i].row, FetchWatchPageTitle(fetches[i].watchAddress, nicoPrefix));
        }
        box.EndModal(wxID_OK);
    });
    box.ShowModal();
}
