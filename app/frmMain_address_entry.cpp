// Addresses entering the main window's lists.
#include "app/frmMain.h"

#include <wx/textctrl.h>

// Every entry starts on a line of its own and the list always ends with a line end;
// a text of several lines becomes as many lines of the list.
bool frmMain::AddDownloadEntryBatch(const wxString& url)
{
    const wxString list = batchList->GetValue();
    if (!list.empty() && !list.EndsWith("\n"))
        batchList->AppendText("\n");
    batchList->AppendText(url + "\n");
    return true;
}
