/*
 * Helpers for the search page that take everything from their arguments: word splitting, the
 * grid's view and date texts, the auto-select count, the clipboard row and the address a result
 * opens.
 */
#include "app/search_page_rules.h"

#include "app/download_run_rules.h"
#include "core/integer_text.h"
#include "site/CurlParam.h"
#include "site/VideoDB.h"

#include <wx/datetime.h>

#include <algorithm>
#include <ctime>

namespace {

bool IsBlank(wxUniChar c)
{
    // Only the ASCII space and the ideographic space U+3000 separate words; a tab inside the text
    // does not.
    return c == wxS(' ') || c == wxUniChar(0x3000);
}

wxString WithoutTrailingSpace(wxString text)
{
    return text.Trim(true);
}

}  // namespace

wxArrayString SplitSearchWords(const wxString& text)
{
    wxArrayString words;
    wxString rest = WithoutTrailingSpace(text);
    while (!rest.empty()) {
        size_t cut = 0;
        while (cut < rest.length() && !IsBlank(rest[cut]))
            ++cut;
        if (cut == rest.length()) {
            words.Add(rest);
            break;
        }
        const wxString word = WithoutTrailingSpace(rest.Left(cut));
        if (!word.empty())
            words.Add(word);
        // Leading blanks are not trimmed here, so they give an empty piece on the next pass, which
        // is dropped. Example: "a  b " gives "a", then "" (dropped), then "b".
        rest = WithoutTrailingSpace(rest.Mid(cut + 1));
    }
    return words;
}

wxString ViewCountText(const wxString& viewCount)
{
    const long long views = LeadingInteger(viewCount);
    // Example: 999 gives "999" and 1500 gives "1K". Any value at or below 999, including a
    // negative one, is shown unshortened.
    if (views <= 999)
        return wxString::Format(wxS("%lld"), views);
    return wxString::Format(wxS("%lldK"), views / 1000);
}

wxString ResultDateText(const wxString& pubDate)
{
    long long seconds = 0;
    if (!PubDateSeconds(pubDate.utf8_string(), seconds))
        return wxString();
    // The short date of the platform the program was made for, whatever "%x" gives here.
    return wxDateTime(time_t(seconds)).Format(wxS("%y/%m/%d"));
}

int AutoSelectCount(int choiceIndex, int count)
{
    static const int hits[] = {1, 3, 5, 10, 25, 50, 100, 250, 500, 1000};
    // Indexes 1 to 10 pick a fixed count capped by count: index 4 with 7 results gives min(10, 7)
    // = 7.
    if (choiceIndex >= 1 && choiceIndex <= 10)
        return std::min(hits[choiceIndex - 1], count);
    // Indexes 11 to 110 mark a percentage, rounded down: index 35 with 200 results gives 25% of
    // 200, which is 50. The long long keeps the product from overflowing int.
    if (choiceIndex >= 11 && choiceIndex <= 110)
        return int((long long)count * (choiceIndex - 10) / 100);
    return 0;
}

wxString RowClipboardText(const wxString& address, const wxArrayString& cells)
{
    wxString text = wxS("\"") + address + wxS("\"");
    for (const wxString& cell : cells)
        text << wxS(",\"") << cell << wxS("\"");
    return text;
}

wxString ResultOpenAddress(int site, const wxString& videoId, int youTubeQuality)
{
    wxString address = RetrievalAddress(site, videoId);
    if (site == CurlParam::SITE_YOUTUBE && youTubeQuality >= 1 && youTubeQuality <= 3)
        address += wxS("&fmt=18");
    return address;
}
