/*
 * Reads what the download child leaves behind. It turns curl's meter bytes into lines, takes the
 * latest percentage, tests a small download's start for an error page, and names how the child
 * ended.
 */
#include "site/download_meter.h"

#include "core/regex_helpers.h"

#include <wx/arrstr.h>

#include <algorithm>
#include <cctype>
#include <climits>

wxString MeterLines(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    // Bytes that are not valid UTF-8 convert to an empty string, so they are read again one byte
    // per character.
    if (text.empty() && !bytes.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());
    text.Replace(wxS("\r\n"), wxS("\n"));
    text.Replace(wxS("\r"), wxS("\n"));
    if (!text.empty() && !text.EndsWith(wxS("\n")))
        text += wxS("\n");
    return text;
}

bool ParseDownloadProgress(const wxString& meterText, int& progress)
{
    wxArrayString numbers;
    // Group 1 takes the first number of each match. The last one found is the latest meter
    // reading.
    if (OnigRegGetMatch_all(wxS("^.*?([0-9]+)"), meterText, 1, numbers) == 0)
        return false;
    unsigned long value = 0;
    if (!numbers.Last().ToULong(&value))
        return false;
    // Clamped, so a huge number cannot overflow int.
    progress = static_cast<int>(std::min<unsigned long>(value, INT_MAX));
    return true;
}

bool IsErrorPageHead(const std::string& head)
{
    std::string lower(head);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word : {"<html>", "forbidden", "found", "error"}) {
        if (lower.find(word) != std::string::npos)
            return true;
    }
    return false;
}

DownloadEnd DownloadEndOf(bool cancelled, int waitStatus)
{
    if (cancelled)
        return DownloadEnd::CANCELLED;
    return waitStatus == 0 ? DownloadEnd::FINISHED : DownloadEnd::FAILED;
}
