#include "site/fetched_page.h"

#include "core/curl_request.h"
#include "core/file_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

wxString ReadPage(const TempFile& file)
{
    wxString text;
    // curl refuses only answers that announce their length; one sent without can
    // still grow past the limit.
    struct stat info;
    if (::stat(file.GetValue().fn_str(), &info) == 0 && info.st_size > PAGE_MAX_BYTES)
        return text;
    GetUTF8Text(file.GetValue(), text);
    return text;
}

void DiscardPage(const TempFile& file)
{
    ::unlink(file.GetValue().fn_str());
}
