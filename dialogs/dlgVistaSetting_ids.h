// Window ids of the niconico login dialog. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgVistaSettingId {
    ID_CHECKBOX_VISTA_PREMIUM = 10007,
    ID_DLGVISTASETTING = 10026,
    ID_TEXTCTRL_VISTA_MAIL = 10027,
    ID_CHECKBOX_VISTA_SAVE_MAIL = 10028,
    ID_TEXTCTRL_VISTA_PASSWORD = 10029,
    ID_CHECKBOX_VISTA_SAVE_PASSWORD = 10030,
    ID_CHECKBOX_VISTA_IE_MODE = 10042,
};

constexpr int dlgVistaSettingIds[] = {
    ID_CHECKBOX_VISTA_PREMIUM,   ID_DLGVISTASETTING,         ID_TEXTCTRL_VISTA_MAIL,
    ID_CHECKBOX_VISTA_SAVE_MAIL, ID_TEXTCTRL_VISTA_PASSWORD, ID_CHECKBOX_VISTA_SAVE_PASSWORD,
    ID_CHECKBOX_VISTA_IE_MODE,
};
// The labels, and "Continue", which carries the OK id.
constexpr int dlgVistaSettingToolkitIds[] = {wxID_STATIC, wxID_OK};
WINDOW_ID_CHECKS(dlgVistaSettingIds, dlgVistaSettingToolkitIds);
