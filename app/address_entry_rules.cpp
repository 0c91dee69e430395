#include "app/address_entry_rules.h"

#include "core/regex_helpers.h"

wxString BatchListAddition(const wxString& list, const wxString& url)
{
    const bool lastLineOpen = !list.empty() && !list.EndsWith("\n");
    return (lastLineOpen ? "\n" : "") + url + "\n";
}

bool EntryFillsAddressTexts(long major, long minor)
{
    return !(major == 10 && minor >= 5);
}

bool PageOffersHD(const wxString& page, const wxString& hdPattern)
{
    return OnigRegGetMatch(hdPattern, page, 1) == "22";
}
