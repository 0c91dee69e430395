/*
 * Builds a short AppleScript that launches the media library application and adds one file to it.
 * WriteITunesScript stores that script as UTF-8 in the temp folder, and ITunesCommandLine forms
 * the shell line that converts it to UTF-16 and runs it with osascript.
 */
#include "import/itunes_script.h"

#include "import/trackdrop_paths.h"
#include "core/applescript_text.h"
#include "core/iconv_common.h"

#include <wx/file.h>
#include <wx/log.h>

wxString ITunesAddScript(const wxString& trackPath)
{
    return "tell application \"iTunes\"\n"
           "    try\n"
           "        launch\n"
           "        activate\n"
           "        set jpath to \"" + EscapeAppleScriptString(trackPath) + "\" as Unicode text \n"
           "        set theFile to jpath as POSIX file\n"
           "        set theTrack to add theFile\n"
           "    end try\n"
           "end tell\n";
}

void WriteITunesScript(const wxString& trackPath)
{
    wxLogNull quiet;  // nothing is reported: the caller looks for the file
    wxFile file;
    if (file.Create(ScriptUtf8Path(), true))
        file.Write(ITunesAddScript(trackPath), wxConvUTF8);
}

wxString ITunesCommandLine()
{
    // The paths are fixed relative names without spaces, so the shell line can leave them
    // unquoted.
    return iConvCommon() + " -f utf-8 -t utf-16 " + ScriptUtf8Path() + " > " + ScriptUtf16Path() +
           "; osascript " + ScriptUtf16Path();
}
