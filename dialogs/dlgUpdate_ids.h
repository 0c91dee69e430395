// Window ids of the update notice. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgUpdateId {
    ID_DLGUPDATE = 10058,
    ID_BUTTON_AUTOUPDATE = 10085,
    ID_BUTTON_WEB = 10100,  // the "Details" button of message 0; message i has ID_BUTTON_WEB + i
};

constexpr int dlgUpdateIds[] = {ID_DLGUPDATE, ID_BUTTON_AUTOUPDATE, ID_BUTTON_WEB};
// The labels, and "Close", which carries the OK id so that the toolkit ends the run.
constexpr int dlgUpdateToolkitIds[] = {wxID_STATIC, wxID_OK};
WINDOW_ID_CHECKS(dlgUpdateIds, dlgUpdateToolkitIds);
