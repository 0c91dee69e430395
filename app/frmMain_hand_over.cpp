// What a later start of this bundle hands to the running window.
#include "app/frmMain.h"

bool frmMain::TakesHandOvers() const
{
    return !closedDown && !IsBeingDeleted();
}

// Its address and title (when it had an address that counts) as the start with them
// would have shown them, and this window to the front.
void frmMain::TakeHandOver(const wxString& address, const wxString& title)
{
    if (!TakesHandOvers())
        return;
    if (!address.empty())
        TakeStartEntry(address, title);
    Iconize(false);
    Show();
    Raise();
}
