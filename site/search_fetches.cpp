#include "site/search_fetches.h"

void SearchFetches::Count(int status, bool wrotePage, const wxString& command)
{
    ++requests;
    if (status == 0 && wrotePage)
        ++pages;
    lastStatus = status;
    lastCommand = command;
}
