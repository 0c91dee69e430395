#include "site/site_notice.h"

#include "core/message_box.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

void SiteNotice(const wxString& text)
{
    ShowMessageBox(text, _("Message"), wxOK | wxICON_EXCLAMATION);
}

void ConnectionFailedNotice(int waitStatus)
{
    SiteNotice(wxString::Format(_("Connection Failed. Check proxy. Try again: %d"), waitStatus));
}
