// Window ids of the YouTube login dialog. Numeric values are fixed: do not change them.
// The controls share their numbers with the niconico login dialog's.
#pragma once

#include "core/window_ids.h"

enum dlgYoutubeSettingId {
    ID_TEXTCTRL_YOUTUBE_MAIL = 10027,
    ID_CHECKBOX_YOUTUBE_SAVE_MAIL = 10028,
    ID_TEXTCTRL_YOUTUBE_PASSWORD = 10029,
    ID_CHECKBOX_YOUTUBE_SAVE_PASSWORD = 10030,
    ID_CHECKBOX_YOUTUBE_IE_MODE = 10042,
    ID_DLGYOUTUBESETTING = 10068,
};

constexpr int dlgYoutubeSettingIds[] = {
    ID_TEXTCTRL_YOUTUBE_MAIL,          ID_CHECKBOX_YOUTUBE_SAVE_MAIL, ID_TEXTCTRL_YOUTUBE_PASSWORD,
    ID_CHECKBOX_YOUTUBE_SAVE_PASSWORD, ID_CHECKBOX_YOUTUBE_IE_MODE,   ID_DLGYOUTUBESETTING,
};
// The labels, and "Continue", which carries the OK id.
constexpr int dlgYoutubeSettingToolkitIds[] = {wxID_STATIC, wxID_OK};
WINDOW_ID_CHECKS(dlgYoutubeSettingIds, dlgYoutubeSettingToolkitIds);
