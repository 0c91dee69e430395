// Window ids of the search progress box. Numeric values are fixed: do not change them.
#pragma once

#include "core/window_ids.h"

enum dlgKeywordSearchingId {
    ID_DLGKEYWORDSEARCHING = 10045,
    ID_BUTTON_SEARCH_CANCEL = 10048,
};

constexpr int dlgKeywordSearchingIds[] = {ID_DLGKEYWORDSEARCHING, ID_BUTTON_SEARCH_CANCEL};
// The progress line.
constexpr int dlgKeywordSearchingToolkitIds[] = {wxID_STATIC};
WINDOW_ID_CHECKS(dlgKeywordSearchingIds, dlgKeywordSearchingToolkitIds);
