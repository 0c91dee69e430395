// Address entry: the drop targets, the two entry operations, the "Add batch download
// list" button and the YouTube HD check that an entered address asks for.
#include "app/frmMain.h"

#include "app/DnDText.h"
#include "app/address_entry_rules.h"
#include "core/file_helpers.h"
#include "core/platform_info.h"
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"
#include "core/text_helpers.h"
#include "site/ServerDefinedParam.h"
#include "site/fetched_page.h"

#include <wx/textctrl.h>

void frmMain::AttachDropTargets()
{
    simpleUrlText->SetDropTarget(new DnDText(this, simpleUrlText));
    batchUrlText->SetDropTarget(new DnDText(this, batchUrlText));
    batchList->SetDropTarget(new DnDTextBatch(this, batchList));
}

bool frmMain::AddDownloadEntry(const wxString& url)
{
    long major = 0, minor = 0, patch = 0;
    OS_INFO::GetVersion(major, minor, patch);
    return AddDownloadEntry(url, major, minor);
}

bool frmMain::AddDownloadEntry(const wxString& url, long major, long minor)
{
    // Both address boxes are emptied on every entry and get the address back only when
    // EntryFillsAddressTexts accepts the system version; ChangeValue sends no text event, and the
    // HD check is posted either way.
    simpleUrlText->Clear();
    batchUrlText->Clear();
    if (EntryFillsAddressTexts(major, minor)) {
        simpleUrlText->ChangeValue(url);
        batchUrlText->ChangeValue(url);
    }
    postEventWithString(ID_YOUTUBE_CHECK_HD, url);
    return true;
}

bool frmMain::AddDownloadEntryBatch(const wxString& url)
{
    // BatchListAddition works out the appended text from the list's current contents, so lines
    // already in the list stay as they are.
    batchList->AppendText(BatchListAddition(batchList->GetValue(), url));
    return true;
}

void frmMain::OnButtonAddBatchDownloadListClick(wxCommandEvent&)
{
    AddDownloadEntryBatch(batchUrlText->GetValue());
}

void frmMain::OnYouTubeCheckHD(wxCommandEvent& event)
{
    // The mark is hidden first, so an address that is not checked, not YouTube or has no id leaves
    // it off.
    ShowHDMark(false);
    if (!UseYouTubeHDCheck())
        return;
    const wxString address = event.GetString();
    if (!isYouTubeSite(address))
        return;
    const wxString id = get_vid(address);
    if (id.empty())
        return;
    // The command writes the page for the video's id into a temporary html file, which is then
    // read and matched against the server parameters' HD pattern; only a match shows the mark.
    const TempFile page("html");
    SyncExecuteUsingJava(HDCheckCommand(id, page.GetValue()));
    if (PageOffersHD(ReadPage(page), serverParams->youtubeHDPattern))
        ShowHDMark(true);
}
