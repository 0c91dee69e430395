#include "site/fetched_page.h"

#include "core/curl_request.h"
#include "core/file_helpers.h"

#include <unistd.h>

wxString ReadPage(const TempFile& file)
{
    wxString text;
    if (PageWithinLimit(file.GetValue()))
        GetUTF8Text(file.GetValue(), text);
    return text;
}

void DiscardPage(const TempFile& file)
{
    ::unlink(file.GetValue().fn_str());
}
