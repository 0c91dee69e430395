// Members of the main window whose behaviour comes with later work: the download run,
// the conversion chain, the search page, the update check, the Safari control, the
// address entry, the dialogs and the menu commands. Each moves to its own file when
// it is written; until then it does nothing.
#include "app/frmMain.h"

#include <wx/grid.h>

void frmMain::ViewSearchDataGrid() {}
wxString frmMain::LoadSearchResults() { return wxString(); }
void frmMain::SaveSearchResults(const wxString&) {}

void frmMain::OnComboboxSearchWordsSelected(wxCommandEvent&) {}
void frmMain::OnChoiceSpaceCharSelected(wxCommandEvent&) {}
void frmMain::OnButtonStartSearchClick(wxCommandEvent&) {}
void frmMain::OnChoiceSortSelected(wxCommandEvent&) {}
void frmMain::OnChoiceBatchDownloadCountsSelected(wxCommandEvent&) {}
void frmMain::OnCellLeftClick(wxGridEvent&) {}
void frmMain::OnLeftDClick(wxGridEvent&) {}
void frmMain::OnLeftUp(wxMouseEvent&) {}
void frmMain::OnBitmapbuttonMovieplayClick(wxCommandEvent&) {}
void frmMain::OnKeywordSearchCancel(wxCommandEvent&) {}
