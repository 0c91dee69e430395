/*
 * Builds AppleScript source as plain text: Line pads each statement with spaces and ends it with
 * LF, and the two builders join fixed lines with the caller's address or file paths escaped into
 * string literals. Nothing is run or written here.
 */
#include "app/safari_scripts.h"

#include "core/applescript_text.h"
#include "core/text_helpers.h"

namespace {

wxString Line(int indent, const wxString& text)
{
    return wxString(' ', indent) + text + "\n";
}

// "set theUrlFile to "<path>" as POSIX file"
wxString PosixFileLine(const wxString& variable, const wxString& path)
{
    // Indent 20 places this line inside SyncScript's Finder block, and escaping the path keeps a
    // quote in it from ending the literal.
    return Line(20, "set " + variable + " to \"" + EscapeAppleScriptString(path) + "\" as POSIX file");
}

}  // namespace

wxString BrowserScript(const wxString& url)
{
    const wxString address = IsWebAddress(url) ? url : wxString();
    // The address is escaped for JavaScript first and then for AppleScript, because the JavaScript
    // string sits inside an AppleScript string. If do JavaScript fails, the inner try falls back
    // to open location, and the outer try swallows any other error.
    return Line(0, "try") + Line(4, "tell application \"Safari\"") + Line(8, "try") +
           Line(0, "do JavaScript \"location.href='" +
                       EscapeAppleScriptString(EscapeJavaScriptString(address)) + "'\" in document 1") +
           Line(8, "on error") + Line(0, "open location \"" + EscapeAppleScriptString(address) + "\"") +
           Line(8, "end try") + Line(4, "end tell") + Line(0, "end try");
}

wxString SyncScript(const wxString& urlFile, const wxString& titleFile)
{
    // Setting eof to 0 empties each file before it is written, so a shorter title does not leave
    // the tail of the previous one behind.
    return Line(0, "try") + Line(4, "tell application \"System Events\"") +
           Line(8, "set theVisibleApps to name of every process whose visible is true") +
           Line(8, "if theVisibleApps contains \"Safari\" then") + Line(12, "tell application \"Safari\"") +
           Line(16, "set theTitle to name of document 1 as Unicode text") +
           Line(16, "set theURL to URL of document 1 as text") + Line(16, "tell application \"Finder\"") +
           PosixFileLine("theUrlFile", urlFile) +
           Line(20, "set aUrlTextFile to open for access theUrlFile with write permission") +
           Line(20, "set eof aUrlTextFile to 0") + Line(20, "write (theURL as text) to aUrlTextFile") +
           Line(20, "close access aUrlTextFile") + PosixFileLine("theTitleFile", titleFile) +
           Line(20, "set aTitleTextFile to open for access theTitleFile with write permission") +
           Line(20, "set eof aTitleTextFile to 0") +
           Line(20, "write (theTitle as Unicode text) to aTitleTextFile") +
           Line(20, "close access aTitleTextFile") + Line(16, "end tell") + Line(12, "end tell") +
           Line(8, "end if") + Line(4, "end tell") + Line(0, "end try");
}

wxString TitleSourceEncoding(long major, long minor)
{
    // Example: (10, 4) gives "utf-16" and (10, 6) gives "shift_jisx0213". Any major other than 10,
    // such as (11, 0), gives "utf-16".
    return major == 10 && minor >= 5 ? "shift_jisx0213" : "utf-16";
}
