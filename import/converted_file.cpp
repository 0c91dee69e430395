#include "import/converted_file.h"

#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace {

constexpr size_t kVideoInfoLines = 6;

wxString TrackPath(const wxString& folder, const wxString& title, const wxString& extension)
{
    return folder + "/" + title + "." + extension;
}

}  // namespace

bool ReadVideoInfo(const wxString& infoPath, wxString& title, wxString& folder)
{
    wxLogNull quiet;  // an unreadable file is an answer, not a pop-up
    wxTextFile file;
    if (!file.Open(infoPath) || file.GetLineCount() != kVideoInfoLines)
        return false;
    title = file.GetLine(0);
    folder = file.GetLine(3);
    return true;
}

wxString ExpectedFileTitle(const wxString& recordedTitle)
{
    wxString title = recordedTitle;
    title.Replace(L"\uFF0D", "_");
    title.Replace(L"\uFF5E", "_");
    return title;
}

wxString FindConvertedFile(const wxString& folder, const wxString& recordedTitle,
                           const wxString& extension)
{
    // The program's own chain writes the recorded name: with both files there, the
    // other one belongs to another video.
    const wxString asRecorded = TrackPath(folder, recordedTitle, extension);
    if (wxFileExists(asRecorded))
        return asRecorded;
    return TrackPath(folder, ExpectedFileTitle(recordedTitle), extension);
}
