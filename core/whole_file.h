// Kept files read and written as a whole. A file is replaced by writing a fresh file
// beside it and renaming that over it, so a failed write leaves the old one intact.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// False when the bytes could not be put in place; the old file is then untouched.
bool ReplaceWholeFile(const wxString& path, const std::string& bytes);
bool ReplaceWholeFile(const wxString& path, const char* data, size_t size);
// False when the file cannot be opened or read.
bool ReadWholeFile(const wxString& path, std::string& bytes);

// A file replaced piece by piece: written beside the old one, which Commit renames
// it over. Without a successful Commit the fresh file goes and the old one stays.
class FileReplacement {
public:
    explicit FileReplacement(const wxString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Write(const char* data, size_t size);
    bool Commit();

private:
    wxString path, fresh;
    int fd = -1;
    bool ok = false;
};

// A whole file mapped for reading; empty when it cannot be opened.
class MappedFile {
public:
    explicit MappedFile(const wxString& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsOk() const { return ok; }
    const char* Data() const { return data; }
    size_t Size() const { return size; }

private:
    bool ok = false;
    const char* data = nullptr;
    size_t size = 0;
    std::string copy;  // a file that cannot be mapped is read instead
    bool mapped = false;
};

// The length of the valid UTF-8 sequence at p (0 when it is not one) and its value.
size_t Utf8Sequence(const unsigned char* p, size_t left, wxUint32& code);
// The UTF-8 bytes of one character written at out (none beyond Unicode); the end.
char* EncodeUtf8(wxUint32 c, char* out);
// The text's UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, const wxString& text);
// UTF-8 bytes as text; a byte sequence that is not valid becomes U+FFFD.
wxString DecodeUtf8Text(const char* bytes, size_t size);
// Text of a kept file: UTF-8 unless a byte-order mark names UTF-16 (a UTF-8 mark
// is dropped); a byte sequence that is not valid becomes U+FFFD.
wxString DecodeKeptText(const std::string& bytes);
// Whether the bytes are read as UTF-8 as they stand: no byte-order mark.
bool IsUtf8WithoutMark(const char* bytes, size_t size);

// The lines of a kept text: each ended by a line feed (a carriage return before it
// is dropped); a last line without one still counts.
wxArrayString KeptTextLines(const wxString& text);
