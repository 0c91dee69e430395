// The prefix of every character-set conversion command; shared with Trackdrop.
#pragma once

#include <wx/string.h>

wxString iConvCommon();  // "/usr/bin/iconv " or "iconv "
