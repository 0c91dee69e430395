// Window ids of the links picker. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgLinksId {
    ID_DLGLINKS = 10071,
    ID_TEXTCTRL_LINKS_URL = 10072,
    ID_BUTTON_LINKS_UPDATE = 10073,
    ID_GRID_LINKS = 10074,
    ID_BUTTON_LINKS_DESELECT_ALL = 10075,
    ID_STATUSBAR_LINKS = 10076,
};

constexpr int dlgLinksIds[] = {
    ID_DLGLINKS, ID_TEXTCTRL_LINKS_URL, ID_BUTTON_LINKS_UPDATE, ID_GRID_LINKS, ID_BUTTON_LINKS_DESELECT_ALL,
    ID_STATUSBAR_LINKS,
};
// The labels and the hits count; "Select all", "Cancel" (the toolkit closes the dialog
// with it) and "Add to download list", which carries the OK id.
constexpr int dlgLinksToolkitIds[] = {wxID_STATIC, wxID_SELECTALL, wxID_CANCEL, wxID_OK};
WINDOW_ID_CHECKS(dlgLinksIds, dlgLinksToolkitIds);
