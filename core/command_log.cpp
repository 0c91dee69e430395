#include "core/command_log.h"

#include "core/file_helpers.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>

wxString CommandLogPath()
{
    return TempDir() + "CommandLog.txt";
}

void AppendCommandLog(const wxString& line)
{
    wxLogNull quiet;
    wxFFile log;
    if (!log.Open(CommandLogPath(), "a+b"))
        return;
    // A log whose last line lost its end (another writer, an edit) gets it back,
    // so the new command stays a line of its own.
    wxString text = line + "\n";
    const wxFileOffset size = log.Length();
    char last = '\n';
    if (size > 0 && log.Seek(size - 1) && log.Read(&last, 1) == 1 && last != '\n')
        text = "\n" + text;
    log.Write(text, wxConvUTF8);
}
