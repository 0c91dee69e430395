/*
 * Pure helpers for entering addresses: the text to append to the batch list, the HD test on a
 * fetched page, and the curl command that fetches that page.
 */
#include "app/address_entry_rules.h"

#include "core/curl_request.h"
#include "core/regex_helpers.h"
#include "site/site_addresses.h"

wxString BatchListAddition(const wxString& list, const wxString& url)
{
    // For example, a list "a" gives "\nurl\n", while an empty list or "a\n" gives "url\n".
    const bool lastLineOpen = !list.empty() && !list.EndsWith("\n");
    return (lastLineOpen ? "\n" : "") + url + "\n";
}

bool PageOffersHD(const wxString& page, const wxString& hdPattern)
{
    return OnigRegGetMatch(hdPattern, page, 1) == "22";
}

wxString HDCheckCommand(const wxString& id, const wxString& page)
{
    return CurlRequest(CurlRequest::PAGE_FETCH)
        .Range("0-8192")
        .Follow()
        .Address(YouTubeWatchFormatAddress(id, "22"))
        .Output(page)
        .CommandLine();
}
