#include "site/output_naming.h"

#include "core/file_helpers.h"

#include <algorithm>
#include <limits>

namespace {

// The widest number a name can get, "(" and ")" with it: 21 bytes. The video id's
// "(id)" is narrower.
constexpr size_t NUMBER_ROOM = std::numeric_limits<long>::digits10 + 1 + 2;

// A line end or tab would split the video-info file's lines.
bool IsControlCharacter(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    return code < 0x20 || code == 0x7F;
}

bool IsUnsafeTitleCharacter(wxUniChar c)
{
    return IsControlCharacter(c) || wxString(wxS(" \\/:*?\"<>|'")).Find(c) != wxNOT_FOUND;
}

wxString ReplaceMatching(const wxString& text, bool (*unsafe)(wxUniChar))
{
    wxString safe;
    safe.reserve(text.length());
    for (const wxUniChar c : text)
        safe += unsafe(c) ? wxUniChar('_') : c;
    return safe;
}

size_t Utf8Length(wxUniChar c)
{
    const wxUint32 code = c.GetValue();
    if (code < 0x80)
        return 1;
    if (code < 0x800)
        return 2;
    if (code < 0x10000)
        return 3;
    return 4;
}

// A title that names no file of its own ("" after a failed fetch, or only dots)
// gives way to the id: otherwise every such video of a batch would share the name
// ".flv", and "." would make the hidden "..mp4".
wxString FileTitle(const wxString& title, const wxString& id)
{
    return title.find_first_not_of('.') == wxString::npos ? id : title;
}

}  // namespace

wxString ReplaceSafeVideoTitle(const wxString& title)
{
    return ReplaceMatching(title, IsUnsafeTitleCharacter);
}

wxString ReplaceControlCharacters(const wxString& text)
{
    return ReplaceMatching(text, IsControlCharacter);
}

wxString OutputExtension(int quality, int outputFormat)
{
    if (quality < 1 || quality > 3)
        return wxS(".flv");
    return outputFormat != 0 ? wxS(".tmp.mp4") : wxS(".mp4");
}

size_t Utf8Length(const wxString& text)
{
    size_t bytes = 0;
    for (const wxUniChar c : text)
        bytes += Utf8Length(c);
    return bytes;
}

wxString FitToFileName(const wxString& text, size_t reservedBytes)
{
    if (reservedBytes >= MAX_FILE_NAME_BYTES)
        return wxString();
    const size_t budget = MAX_FILE_NAME_BYTES - reservedBytes;
    size_t bytes = 0;
    size_t kept = 0;
    for (const wxUniChar c : text) {
        bytes += Utf8Length(c);
        if (bytes > budget)
            break;
        ++kept;
    }
    return text.Left(kept);
}

size_t NameReserve(const wxString& extension, const wxString& digestPostfix)
{
    const size_t sheet = Utf8Length(digestPostfix) + Utf8Length(wxS(".jpg"));
    return std::min(std::max(Utf8Length(extension), sheet), MAX_FILE_NAME_BYTES - NUMBER_ROOM);
}

wxString OutputBaseName(CurlParam::FileNameType type, const wxString& title, const wxString& id,
                        const wxString& timeString, size_t reservedBytes)
{
    const wxString fileTitle = FileTitle(title, id);
    switch (type) {
    case CurlParam::NAME_VIDEO_ID:
        return FitToFileName(id, reservedBytes);
    case CurlParam::NAME_DATE_TIME:
        return FitToFileName(timeString, reservedBytes);
    case CurlParam::NAME_TITLE_ID: {
        // The id is what tells such names apart: the title gives way, not the id.
        const wxString suffix = wxS("(") + id + wxS(")");
        return FitToFileName(fileTitle, reservedBytes + Utf8Length(suffix)) + suffix;
    }
    default:
        return FitToFileName(fileTitle, reservedBytes);
    }
}

OutputName ChooseOutputName(const wxString& folder, const wxString& baseName, const wxString& extension,
                            size_t reservedBytes, bool numbered,
                            const std::function<bool(const wxString&)>& fileExists)
{
    const wxString dir = AddSep(folder);
    OutputName name{baseName, dir + baseName + extension};
    if (!numbered || !fileExists(name.path))
        return name;
    for (long n = 2;; ++n) {
        const wxString number = wxString::Format(wxS("(%ld)"), n);
        const wxString candidate = FitToFileName(baseName, reservedBytes + Utf8Length(number)) + number;
        const wxString path = dir + candidate + extension;
        if (!fileExists(path))
            return OutputName{candidate, path};
    }
}

wxString VideoInfoText(const wxString& baseName, const wxString& timeString, const wxString& path,
                       const wxString& outputFolder, const wxString& tempFolder, const wxString& digestPostfix)
{
    // The comment comes from the settings file as the user wrote it.
    const wxString postfix = ReplaceControlCharacters(digestPostfix);
    wxString text;
    for (const wxString* line : {&baseName, &timeString, &path, &outputFolder, &tempFolder, &postfix})
        text += *line + wxS("\n");
    return text;
}
