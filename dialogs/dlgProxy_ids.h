// Window ids of the network and encoder settings dialog. Numeric values are fixed:
// do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgProxyId {
    ID_CHECKBOX_PROXY = 10000,
    ID_SLIDER_GAMMA = 10001,
    ID_RADIOBOX_UPSCALE = 10003,
    ID_DLGPROXY = 10060,
    ID_TEXTCTRL_PROXY_ADDRESS = 10061,
    ID_TEXTCTRL_PROXY_PORT = 10062,
    ID_CHECKBOX_IE_TOOLBAR_ICON = 10077,
    ID_CHECKBOX_IE_EXT_MENU = 10078,
    ID_CHECKBOX_YOUTUBE_HD_CHECK = 10080,
    ID_SLIDER_SHARP = 10090,
    ID_BUTTON_IMAGE_ENHANCE_RESET = 10091,
    ID_COMBOBOX_THREADS = 10093,
    ID_BUTTON_THREADS_RESET = 10094,
};

constexpr int dlgProxyIds[] = {
    ID_CHECKBOX_PROXY,           ID_SLIDER_GAMMA,         ID_RADIOBOX_UPSCALE,          ID_DLGPROXY,
    ID_TEXTCTRL_PROXY_ADDRESS,   ID_TEXTCTRL_PROXY_PORT,  ID_CHECKBOX_IE_TOOLBAR_ICON,  ID_CHECKBOX_IE_EXT_MENU,
    ID_CHECKBOX_YOUTUBE_HD_CHECK, ID_SLIDER_SHARP,        ID_BUTTON_IMAGE_ENHANCE_RESET, ID_COMBOBOX_THREADS,
    ID_BUTTON_THREADS_RESET,
};
// The labels and the two value texts, and "Close", which carries the OK id.
constexpr int dlgProxyToolkitIds[] = {wxID_STATIC, wxID_OK};
WINDOW_ID_CHECKS(dlgProxyIds, dlgProxyToolkitIds);
