#include "app/DnDText.h"

#include "app/frmMain.h"

#include <wx/textctrl.h>

namespace {

// GTK's text controls insert dropped text themselves after the drop target has
// handled it, which would double every drop. The box is given its value now and
// again once the toolkit's own insertion has run.
void SettleDroppedValue(wxTextCtrl* box, const wxString& value)
{
    box->ChangeValue(value);
    box->CallAfter([box, value] { box->ChangeValue(value); });
}

}  // namespace

bool DnDText::OnDropText(wxCoord, wxCoord, const wxString& text)
{
    mainWindow->AddDownloadEntry(text);
    // From 10.5 on the entry leaves both texts empty and the platform's control puts
    // the dropped text into the box it landed on.
    SettleDroppedValue(box, text);
    return true;
}

bool DnDTextBatch::OnDropText(wxCoord, wxCoord, const wxString& text)
{
    mainWindow->AddDownloadEntryBatch(text);
    SettleDroppedValue(list, list->GetValue());
    return true;
}
