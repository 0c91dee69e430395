/*
 * Escapes text for quoted script literals by putting a backslash before each backslash and before
 * each occurrence of the chosen quote character.
 */
#include "core/applescript_text.h"

namespace {

wxString EscapeWithBackslash(const wxString& text, wxUniChar quote)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxUniChar c : text) {
        if (c == '\\' || c == quote)
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

}  // namespace

wxString EscapeAppleScriptString(const wxString& text)
{
    return EscapeWithBackslash(text, '"');
}

wxString EscapeJavaScriptString(const wxString& text)
{
    return EscapeWithBackslash(text, '\'');
}
