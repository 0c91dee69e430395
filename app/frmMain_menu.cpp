// The main window's small commands outside the download run: the manual, the maker's
// support and plug-in pages, the output folder, the about box and quitting.
#include "app/frmMain.h"

#include "app/maker_addresses.h"
#include "core/platform_info.h"
#include "core/process_runners.h"
#include "dialogs/dlgAbout.h"

#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

void frmMain::OnMenuitemManualClick(wxCommandEvent&)
{
    // open hands the file to its viewer and ends; nothing of its answer is shown.
    SyncExecute(wxS("open ") + ShellQuote(wxS("manual-ipad-mac.pdf")));
}

void frmMain::OnMenuitemSupportClick(wxCommandEvent&)
{
    wxLaunchDefaultBrowser(SUPPORT_URL);
}

void frmMain::OnMenuitemFirefoxInstallClick(wxCommandEvent&)
{
    wxLaunchDefaultBrowser(FIREFOX_PLUGIN_URL);
}

void frmMain::OnButtonFolderSelectClick(wxCommandEvent&)
{
    // The chooser starts in the output folder; left to itself GTK starts in "Recent".
    const wxString current = outputFolderText->GetValue();
    wxDirDialog dialog(this, _("Local folder for data save."), wxDirExists(current) ? current : wxString(), 0);
    if (dialog.ShowModal() == wxID_OK)
        outputFolderText->SetValue(dialog.GetPath());
}

void frmMain::OnAboutClick(wxCommandEvent&)
{
    auto* about = new dlgAbout(nullptr, versionInfo.get(), ID_DLGABOUT, _("Quirvel3"), wxDefaultPosition, wxSize(600, 270),
                               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    about->ShowModal();
    about->Destroy();
}

void frmMain::OnMenuitemQuitClick(wxCommandEvent&)
{
    Close(false);
}
