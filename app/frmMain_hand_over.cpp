// What a later start of this bundle hands to the running window.
#include "app/frmMain.h"

// Its address and title (when it had an address that counts) as the start with them
// would have shown them, and this window to the front. A window that is closing
// takes nothing.
void frmMain::TakeHandOver(const wxString& address, const wxString& title)
{
    if (closedDown || IsBeingDeleted())
        return;
    if (!address.empty())
        TakeStartEntry(address, title);
    Iconize(false);
    Show();
    Raise();
}
