#include "site/fetched_page.h"

#include "core/file_helpers.h"

#include <unistd.h>

wxString ReadPage(const TempFile& file)
{
    wxString text;
    GetUTF8Text(file.GetValue(), text);
    return text;
}

void DiscardPage(const TempFile& file)
{
    ::unlink(file.GetValue().fn_str());
}
