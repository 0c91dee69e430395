// The prefix of every curl command line.
#include "core/curl_common.h"

#include "core/process_runners.h"

#include <wx/filefn.h>

const wxString UA(wxS("\"Mozilla/5.0\""));
wxString PROXY;

wxString CurlCommon()
{
    wxString prefix = wxFileExists(wxS("/usr/bin/curl")) ? wxS("/usr/bin/curl ") : wxS("curl ");
    if (!PROXY.empty())
        prefix += wxS(" -x ") + ShellQuote(PROXY);
    return prefix + wxS(" -A ") + UA + wxS(" ");
}
