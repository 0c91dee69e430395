/*
 * Builds and shows the site client's warning boxes; the connection-failure text carries the
 * fetch's wait status and passes through NameMissingProgram with the fetch's command line.
 */
#include "site/site_notice.h"

#include "core/message_box.h"
#include "core/missing_program.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

void SiteNotice(const wxString& text)
{
    ShowMessageBox(text, _("Message"), wxOK | wxICON_EXCLAMATION);
}

wxString ConnectionFailedText(int waitStatus)
{
    // The number shown is the raw wait status as RunSearchFetch returns it.
    return wxString::Format(_("Connection Failed. Check proxy. Try again: %d"), waitStatus);
}

wxString ConnectionFailedMessage(int waitStatus, const wxString& commandLine)
{
    return NameMissingProgram(ConnectionFailedText(waitStatus), waitStatus, commandLine);
}

void ConnectionFailedNotice(int waitStatus, const wxString& commandLine)
{
    SiteNotice(ConnectionFailedMessage(waitStatus, commandLine));
}
