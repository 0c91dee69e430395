#include "site/error_list.h"

#include "core/main_window_link.h"

void AddToMainErrorList(const wxString& entry)
{
    if (MainWindowLink* window = FindMainWindowLink())
        window->AddToErrorList(entry);
}
