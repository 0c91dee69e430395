/*
 * Holds the update check's decisions as pure functions: the request address, whether the notice
 * shows, what a rule-file fetch leads to, and the fetch limits that keep the check at start within
 * its time.
 */
#include "app/update_check_rules.h"

#include "core/update_addresses.h"
#include "site/ServerDefinedParam.h"

#include <algorithm>

#include <sys/wait.h>

namespace {

// curl's exit status for an HTTP answer of 400 or more under its fail option.
constexpr int CURL_HTTP_ERROR = 22;

}  // namespace

wxString UpdateRequestAddress(const wxString& version, const wxString& cpu)
{
    return UpdateURL + "&ver=" + version + "&cpu=" + cpu;
}

bool UpdateNoticeDue(bool manual, const wxString& version, const wxString& build, const wxString& latestVersion,
                     const wxString& latestBuild)
{
    return manual || version != latestVersion || build != latestBuild;
}

RulesFetch RulesFetchOutcome(int waitStatus, bool hasBody)
{
    // A zero status means curl exited with 0, so only whether a body arrived decides between
    // replacing and keeping.
    if (waitStatus == 0)
        return hasBody ? RulesFetch::REPLACE : RulesFetch::KEEP_SILENTLY;
    // The positive-status guard keeps negative values out of the wait macros.
    if (waitStatus > 0 && WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == CURL_HTTP_ERROR)
        return RulesFetch::KEEP_SILENTLY;
    return RulesFetch::KEEP_AND_WARN;
}

FetchLimits StartUpFetchLimits(long long elapsedMilliseconds)
{
    FetchLimits limits = START_UP_LIMITS;
    // For example, 7500 ms elapsed leaves (10000 - 7500) / 1000 = 2 seconds, while 9800 ms gives 0
    // and any overrun gives a negative number.
    const long long left = (START_UP_CHECK_MILLISECONDS - elapsedMilliseconds) / 1000;
    // Both cases are raised to 1, and no result goes above the preset cap, which must itself be at
    // least 1 for std::clamp.
    limits.totalSeconds = static_cast<int>(std::clamp(left, 1LL, static_cast<long long>(limits.totalSeconds)));
    return limits;
}

FetchLimits DescriptionFetchLimits(const FetchLimits& check)
{
    FetchLimits limits = check;
    // Only the byte cap changes, so the description fetch keeps the check's time caps.
    limits.maxBytes = UPDATE_DESCRIPTION_MAX_BYTES;
    return limits;
}
