/*
 * Forwards a failure entry to the main window's error list.
 */
#include "site/error_list.h"

#include "core/main_window_link.h"

void AddToMainErrorList(MainWindowLink* window, const wxString& entry)
{
    if (window)
        window->AddToErrorList(entry);
}
