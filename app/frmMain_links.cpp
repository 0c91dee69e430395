// The "Add links from page" button: the links picker, started on the simple page's
// address; what it picks reaches the batch list through the window's link.
#include "app/frmMain.h"

#include "dialogs/dlgLinks.h"

#include <wx/intl.h>
#include <wx/textctrl.h>

void frmMain::OnButtonAddLinksFromPageClick(wxCommandEvent&)
{
    auto* picker = new dlgLinks(nullptr, *this, ID_DLGLINKS, wxGetTranslation("dlgLinks"), wxDefaultPosition,
                                wxSize(500, 600),
                                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    picker->urlText->SetValue(simpleUrlText->GetValue());
    picker->ShowModal();
    picker->Destroy();
}
