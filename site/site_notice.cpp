#include "site/site_notice.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

void SiteNotice(const wxString& text)
{
    wxMessageBox(text, _("Message"), wxOK | wxICON_EXCLAMATION);
}

void ConnectionFailedNotice(int waitStatus)
{
    SiteNotice(wxString::Format(_("Connection Failed. Check proxy. Try again: %d"), waitStatus));
}
