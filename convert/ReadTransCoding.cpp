/*
 * Reads an INI-style preset file into an ordered list of key-value sections. ReadIniFile first
 * packs every header name, each ended by a zero, into a fixed buffer through
 * GetPrivateProfileSectionNames. For each name it then packs that section's body lines the same
 * way through GetPrivateProfileSection, and Entries splits each buffer back into strings. Every
 * one of these calls reads the file from disk again. A repeated section name yields one section
 * per header, each holding the lines of all sections of that name.
 */
#include "convert/ReadTransCoding.h"

#include <wx/convauto.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/textfile.h>

namespace {

// Both buffers hold at most this many characters, zeros included; what does not fit is dropped,
// and the buffers never grow.
constexpr std::uint16_t bufferSize = 4096;

// The file's lines with trailing white space removed; leading white space counts.
std::vector<wxString> ReadStrippedLines(const wxString& path)
{
    std::vector<wxString> lines;
    // Keeps a failed open from showing a log message while this object is in scope.
    wxLogNull quiet;
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path, wxConvAuto()))
        return lines;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        lines.push_back(wxString(file[i]).Trim(true));
    return lines;
}

bool IsSkipped(const wxString& line)
{
    // Only a ';' in the first column marks a comment, since leading white space is kept: an
    // indented ';' line is read as content.
    return line.empty() || line[0] == ';';
}

bool IsHeader(const wxString& line)
{
    // "[]" is a header with an empty name; a lone "[" is not a header.
    return line.length() >= 2 && line[0] == '[' && line.Last() == ']';
}

wxString HeaderName(const wxString& line)
{
    // Drops the brackets: "[Fast]" has length 6, so Mid(1, 4) gives "Fast".
    return line.Mid(1, line.length() - 2);
}

// Stores text and a zero when it fits; false when it does not.
bool Store(const wxString& text, wxChar* buffer, std::uint16_t size, std::uint16_t& stored)
{
    // Widened to size_t so the sum cannot wrap in 16 bits; stored 4090 plus a 5-character text
    // plus its zero makes 4096, which still fits.
    if (static_cast<size_t>(stored) + text.length() + 1 > size)
        return false;
    for (wxUniChar c : text)
        buffer[stored++] = c;
    buffer[stored++] = 0;
    return true;
}

// The zero-ended entries among the first count characters of a buffer.
std::vector<wxString> Entries(const wxChar* buffer, std::uint16_t count)
{
    std::vector<wxString> entries;
    wxString entry;
    // An entry is pushed only when its zero is reached; Store always writes that zero, so nothing
    // is left pending at count.
    for (std::uint16_t i = 0; i < count; ++i) {
        if (buffer[i] != 0) {
            entry += buffer[i];
            continue;
        }
        entries.push_back(entry);
        entry.clear();
    }
    return entries;
}

}  // namespace

ReadTransCoding::ReadTransCoding(const wxString& path) : sections(std::make_unique<IniFileData>())
{
    ReadIniFile(path);
}

ReadTransCoding::~ReadTransCoding() = default;

unsigned ReadTransCoding::Count() const
{
    return static_cast<unsigned>(sections->size());
}

wxString ReadTransCoding::GetValueString(int index, const wxString& key) const
{
    if (index < 0 || static_cast<unsigned>(index) >= Count())
        return wxString();
    const section& values = *(*sections)[index];
    const auto found = values.find(key);
    return found == values.end() ? wxString() : found->second;
}

void ReadTransCoding::ReadIniFile(const wxString& path)
{
    std::vector<wxChar> names(bufferSize), lines(bufferSize);
    const std::uint16_t namesStored = GetPrivateProfileSectionNames(names.data(), bufferSize, path);
    for (const wxString& name : Entries(names.data(), namesStored)) {
        auto values = std::make_unique<section>();
        const std::uint16_t linesStored = GetPrivateProfileSection(name, lines.data(), bufferSize, path);
        for (const wxString& line : Entries(lines.data(), linesStored))
            (*values)[line.BeforeFirst('=')] = line.AfterFirst('=');
        sections->push_back(std::move(values));
    }
}

std::uint16_t ReadTransCoding::GetPrivateProfileSectionNames(wxChar* buffer, std::uint16_t size,
                                                             const wxString& path)
{
    std::uint16_t stored = 0;
    for (const wxString& line : ReadStrippedLines(path)) {
        if (IsSkipped(line) || !IsHeader(line))
            continue;
        if (!Store(HeaderName(line), buffer, size, stored))
            break;
    }
    return stored;
}

std::uint16_t ReadTransCoding::GetPrivateProfileSection(const wxString& name, wxChar* buffer,
                                                        std::uint16_t size, const wxString& path)
{
    std::uint16_t stored = 0;
    bool inSection = false;
    for (const wxString& line : ReadStrippedLines(path)) {
        if (IsSkipped(line))
            continue;
        if (IsHeader(line)) {
            // Names compare exactly, case included; each header switches collection on or off.
            inSection = HeaderName(line) == name;
            continue;
        }
        // Lines before the first header are never stored.
        if (inSection && !Store(line, buffer, size, stored))
            break;
    }
    return stored;
}
