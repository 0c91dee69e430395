// Window ids of the busy notice. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum frmWaitId {
    ID_FRMWAIT = 10086,
    ID_BUTTON_WAIT_COLOUR = 10087,  // never shown: the source of the notice's background colour
};

constexpr int frmWaitIds[] = {ID_FRMWAIT, ID_BUTTON_WAIT_COLOUR};
constexpr int frmWaitToolkitIds[] = {wxID_STATIC};
WINDOW_ID_CHECKS(frmWaitIds, frmWaitToolkitIds);
