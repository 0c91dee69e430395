// Window ids of the error list. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgErrorsId {
    ID_DLGERRORS = 10043,
    ID_TEXTCTRL_ERRORS = 10084,
};

constexpr int dlgErrorsIds[] = {ID_DLGERRORS, ID_TEXTCTRL_ERRORS};
// The labels, and the Close button, which carries the toolkit's Close id.
constexpr int dlgErrorsToolkitIds[] = {wxID_STATIC, wxID_CLOSE};
WINDOW_ID_CHECKS(dlgErrorsIds, dlgErrorsToolkitIds);
