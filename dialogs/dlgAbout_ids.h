// Window ids of the about box. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgAboutId {
    ID_DLGABOUT = 10012,
};

constexpr int dlgAboutIds[] = {ID_DLGABOUT};
// The pictures and labels, and "Close", which carries the OK id.
constexpr int dlgAboutToolkitIds[] = {wxID_STATIC, wxID_OK};
WINDOW_ID_CHECKS(dlgAboutIds, dlgAboutToolkitIds);
