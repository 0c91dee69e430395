/*
 * Gives the iconv prefix: /usr/bin/iconv when present, else a PATH lookup.
 */
#include "core/iconv_common.h"

#include <wx/filefn.h>

wxString iConvCommon()
{
    return wxFileExists(wxS("/usr/bin/iconv")) ? wxS("/usr/bin/iconv ") : wxS("iconv ");
}
