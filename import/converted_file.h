// Finding the converted file that Trackdrop hands to the media library: the output
// name and folder the main program recorded for the last download, and the extension
// given on the command line.
#pragma once

#include <wx/string.h>

// Line 1 (the output name) and line 4 (the output folder) of a video-info file.
// False, with both left alone, when it cannot be read or has other than six lines.
bool ReadVideoInfo(const wxString& infoPath, wxString& title, wxString& folder);

// The name the converted file is expected to bear: "_" for each "－" and "～".
wxString ExpectedFileTitle(const wxString& recordedTitle);

// folder + "/" + the recorded title + "." + extension when that file exists (the
// program's own chain writes that name), else the same with the expected title.
wxString FindConvertedFile(const wxString& folder, const wxString& recordedTitle,
                           const wxString& extension);
