// How a download's file is named: the safe title, the extension, the base name of
// each name type, the numbering and the 255-byte limit, and the video-info file's
// text. Pure functions; the existence of files is asked through a callback.
#pragma once

#include "site/CurlParam.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>

// Linux's limit for one file name, in bytes.
constexpr size_t MAX_FILE_NAME_BYTES = 255;

// The title with every blank, \ / : * ? " < > | ' and control character as "_".
wxString ReplaceSafeVideoTitle(const wxString& title);

// The text with every control character as "_": a line of the video-info file
// (the digest comment) stays one line.
wxString ReplaceControlCharacters(const wxString& text);

// ".flv", ".mp4" or ".tmp.mp4" by the YouTube quality index (0 FLV, 1 MP4, 2 HD,
// 3 full HD, -1 none) and the output format index; both sites use it.
wxString OutputExtension(int quality, int outputFormat);

// Bytes of a text in UTF-8, the encoding of file names here.
size_t Utf8Length(const wxString& text);

// The text cut on a character boundary so that it and reservedBytes more fit in
// MAX_FILE_NAME_BYTES.
wxString FitToFileName(const wxString& text, size_t reservedBytes);

// What every name of a download adds to its base name, in bytes: the download's
// extension, or the thumbnail sheet's postfix with "." and its type, whichever
// is longer (the converted files' extensions are no longer than the download's).
// It always leaves room for the widest number, so a numbered name fits as the plain
// one does; a postfix too long for that gives a sheet name that cannot fit.
size_t NameReserve(const wxString& extension, const wxString& digestPostfix);

// The base name before numbering: the title (with "(id)" for NAME_TITLE_ID), the
// id, or the time string, shortened to leave reservedBytes. An empty title, or one
// of dots only, counts as the id.
wxString OutputBaseName(CurlParam::FileNameType type, const wxString& title, const wxString& id,
                        const wxString& timeString, size_t reservedBytes);

struct OutputName {
    wxString baseName;  // line 1 of the video-info file
    wxString path;      // folder with separator, base name, extension
};

// The download's target. For NAME_TITLE_NUMBERED, when a file exists at the plain
// name, the first of base(2), base(3), ... at which none exists; each numbered
// base is shortened again so that its number fits too.
OutputName ChooseOutputName(const wxString& folder, const wxString& baseName, const wxString& extension,
                            size_t reservedBytes, bool numbered,
                            const std::function<bool(const wxString&)>& fileExists);

// The six lines of ./temp/_info.Quirvel.utf8.txt, each ended by LF; each control
// character of the digest postfix as "_".
wxString VideoInfoText(const wxString& baseName, const wxString& timeString, const wxString& path,
                       const wxString& outputFolder, const wxString& tempFolder, const wxString& digestPostfix);
