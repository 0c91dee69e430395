// Safari control: sending an address to Safari and the two "Sync Browser" boxes.
#include "app/frmMain.h"

#include "app/SyncTimer.h"
#include "app/safari_scripts.h"
#include "core/file_helpers.h"
#include "core/process_runners.h"

#include <wx/checkbox.h>
#include <wx/textctrl.h>

void frmMain::UseSafari(const wxString& url)
{
    // An empty argument falls back to the simple page's address, then to the batch page's.
    wxString address = url;
    if (address.empty())
        address = simpleUrlText->GetValue();
    if (address.empty())
        address = batchUrlText->GetValue();
    // The script goes to a fixed name in the temp folder, so each call overwrites the last one.
    // ShellQuote keeps a folder path with spaces as one argument to osascript.
    const wxString script = TempDir() + "_browser.scpt";
    WriteWholeFile(script, BrowserScript(address));
    SyncExecute("osascript " + ShellQuote(script));
}

void frmMain::OnButtonSyncBrowserClick(wxCommandEvent&)
{
    UseSafari(wxString());
}

void frmMain::OnButtonSyncBrowser2Click(wxCommandEvent&)
{
    UseSafari(wxString());
}

void frmMain::OnCheckSyncClick(wxCommandEvent&)
{
    // Mirrors the box onto the other page, then calls the sync timer's Notify at once.
    batchSyncCheck->SetValue(simpleSyncCheck->GetValue());
    syncTimer->Notify();
}

void frmMain::OnCheckSync2Click(wxCommandEvent&)
{
    simpleSyncCheck->SetValue(batchSyncCheck->GetValue());
    syncTimer->Notify();
}
