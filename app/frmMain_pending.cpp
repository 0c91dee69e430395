// Members of the main window whose behaviour comes with later work: the download run,
// the conversion chain, the search page, the update check, the Safari control, the
// address entry, the dialogs and the menu commands. Each moves to its own file when
// it is written; until then it does nothing.
#include "app/frmMain.h"

#include <wx/grid.h>

void frmMain::AttachDropTargets() {}
void frmMain::UpdateProc(bool) {}
void frmMain::UseSafari(const wxString&) {}
bool frmMain::AddDownloadEntry(const wxString&) { return true; }

void frmMain::OnButtonAddLinksFromPageClick(wxCommandEvent&) {}
void frmMain::OnButtonSyncBrowserClick(wxCommandEvent&) {}
void frmMain::OnCheckSyncClick(wxCommandEvent&) {}
void frmMain::OnButtonSyncBrowser2Click(wxCommandEvent&) {}
void frmMain::OnCheckSync2Click(wxCommandEvent&) {}
void frmMain::OnButtonAddBatchDownloadListClick(wxCommandEvent&) {}
void frmMain::OnButtonFolderSelectClick(wxCommandEvent&) {}
void frmMain::OnMenuitemYoutubeLoginSettingClick(wxCommandEvent&) {}
void frmMain::OnMenuitemNicoLoginSettingClick(wxCommandEvent&) {}
void frmMain::OnMenuiteDigestPhotoClick(wxCommandEvent&) {}
void frmMain::OnMenuitemProxyClick(wxCommandEvent&) {}
void frmMain::OnMenuitemFirefoxInstallClick(wxCommandEvent&) {}
void frmMain::OnMenuitemQuitClick(wxCommandEvent&) {}
void frmMain::OnMenuitemManualClick(wxCommandEvent&) {}
void frmMain::OnMenuitemSupportClick(wxCommandEvent&) {}
void frmMain::OnMenuitemUpdateClick(wxCommandEvent&) {}
void frmMain::OnAboutClick(wxCommandEvent&) {}
void frmMain::OnYouTubeCheckHD(wxCommandEvent&) {}
