// The rules of the update check that need no window or server.
#pragma once

#include "core/curl_request.h"

#include <wx/string.h>

// The update request: UpdateURL, "&ver=" version text, "&cpu=" processor name.
wxString UpdateRequestAddress(const wxString& version, const wxString& cpu);

// Whether the notice is shown: asked from the menu, or the server names another
// version or build (an older one too).
bool UpdateNoticeDue(bool manual, const wxString& version, const wxString& build, const wxString& latestVersion,
                     const wxString& latestBuild);

// What a rule-file fetch leads to, by curl's wait status and whether it wrote a body.
enum class RulesFetch {
    REPLACE,       // the fetched file becomes ./data/rules.txt
    KEEP_SILENTLY, // an HTTP error answer or no body: the last good rules stay
    KEEP_AND_WARN, // no connection or another failure: "Connection Failed..."
};
RulesFetch RulesFetchOutcome(int waitStatus, bool hasBody);

// The check at start runs before the main window appears: both its fetches together
// end within this time, however slowly the server answers.
constexpr long long START_UP_CHECK_MILLISECONDS = 10000;
// The limits of the next fetch of the check at start, elapsedMilliseconds after the
// check began: START_UP_LIMITS with a total cap of the time left, in whole seconds and
// at least one, so that a late fetch still runs and fails as one that timed out.
FetchLimits StartUpFetchLimits(long long elapsedMilliseconds);
// The limits of the description fetch: those of the check, cut at the largest
// description that loads.
FetchLimits DescriptionFetchLimits(const FetchLimits& check);
