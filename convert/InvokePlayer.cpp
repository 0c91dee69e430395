/*
 * Resolves a player application's path against the program's folder and hands a file to that
 * application through the system's open command, waiting until open returns.
 */
#include "convert/InvokePlayer.h"

#include "core/file_helpers.h"
#include "core/process_runners.h"
#include "platform/linux_startup.h"

#include <wx/filename.h>

wxString PlayerApplicationPath(const wxString& application, const wxString& programPath)
{
    if (!application.StartsWith(wxS("cores")))
        return application;
    const wxString folder = wxFileName(programPath).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
    // When the folder contains GCCUnicode, everything from its first occurrence on is dropped:
    // folder "/a/GCCUnicode/bin/" with "cores/x" gives "/a/cores/x".
    const size_t development = folder.find(wxS("GCCUnicode"));
    if (development != wxString::npos)
        return folder.Left(development) + application;
    return AddSep(folder) + application;
}

InvokePlayer::InvokePlayer(const wxString& application, const wxString& file)
{
    // What open reports goes nowhere: the program shows nothing either way.
    wxString out, err;
    SyncExecute(wxS("open -a ") + ShellQuote(PlayerApplicationPath(application, AppArgv0)) + wxS(" ") +
                    ShellQuote(file),
                out, err);
}
