// Kept files read and written as a whole. A file is replaced by writing a fresh file
// beside it in the same folder under a name of its own, flushing it to the disk,
// renaming it over the old one and flushing the folder, so a failed or cut write leaves
// the old one intact and two programs saving one file at once each rename a whole
// text. Every kept file is stored so. GUI thread only.
#pragma once

#include <wx/string.h>

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

// How reading or replacing a kept file went: 0, or the system's error number.
struct FileResult {
    int error = 0;

    explicit operator bool() const { return error == 0; }
    // A file that is not there: a first start, not a fault.
    bool Missing() const;
    // The system's words for the error ("No space left on device").
    wxString Reason() const;
};

// The old file is untouched unless the result is 0. A file made anew gets newMode
// (less the umask); one replaced keeps its permissions.
FileResult ReplaceWholeFile(const wxString& path, const std::string& bytes, mode_t newMode = 0666);
FileResult ReplaceWholeFile(const wxString& path, const char* data, size_t size, mode_t newMode = 0666);
// Fails when the file cannot be opened or read; bytes are then empty.
FileResult ReadWholeFile(const wxString& path, std::string& bytes);

// A file replaced piece by piece: written beside the old one (with the old one's
// permissions, or newMode for a file made anew), which Commit flushes and renames over
// it. Without a successful Commit the fresh file goes and the old one stays as it was.
// The fresh file is "<file>.new.<pid>-<6 letters>", made exclusively and locked while
// it is written; such a file whose lock is free was left by a killed save and goes.
class FileReplacement {
public:
    explicit FileReplacement(const wxString& path, mode_t newMode = 0666);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    bool Write(const char* data, size_t size);
    FileResult Commit();

private:
    std::string path, fresh;  // in the file system's encoding
    int fd = -1;
    int error = 0;  // the first failure
};

// A whole file mapped for reading; empty when it cannot be opened.
class MappedFile {
public:
    explicit MappedFile(const wxString& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    bool IsOk() const { return ok; }
    // How the opening went.
    FileResult Opened() const { return opened; }
    const char* Data() const { return data; }
    size_t Size() const { return size; }

private:
    bool ok = false;
    FileResult opened;
    const char* data = nullptr;
    size_t size = 0;
    std::string copy;  // a file that cannot be mapped is read instead
    bool mapped = false;
};

// The length of the valid UTF-8 sequence at p (0 when it is not one) and its value.
size_t Utf8Sequence(const unsigned char* p, size_t left, wxUint32& code);
// Whether every byte sequence is valid UTF-8.
bool IsValidUtf8(const char* bytes, size_t size);
// The UTF-8 bytes of one character written at out (none beyond Unicode); the end.
char* EncodeUtf8(wxUint32 c, char* out);
// The text's UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, const wxString& text);
// UTF-8 bytes as text; a byte sequence that is not valid becomes U+FFFD.
wxString DecodeUtf8Text(const char* bytes, size_t size);
// UTF-16 bytes as text; a lone or misordered surrogate, and an odd last byte, become
// U+FFFD.
wxString DecodeUtf16Text(const char* bytes, size_t size, bool bigEndian);
// Text of a kept file: UTF-8 unless a byte-order mark names UTF-16 (a UTF-8 mark
// is dropped); a byte sequence that is not valid becomes U+FFFD.
wxString DecodeKeptText(const std::string& bytes);
// Whether the bytes are read as UTF-8 as they stand: no byte-order mark.
bool IsUtf8WithoutMark(const char* bytes, size_t size);
// The UTF-8 bytes of a kept file's text, without its byte-order mark: what follows a
// UTF-8 mark as it stands, bytes that are not UTF-8 included (they are written back
// so); UTF-16 converted into converted, a bad unit as U+FFFD.
std::string_view KeptUtf8Bytes(const char* bytes, size_t size, std::string& converted);

// A digest of bytes written in pieces, to tell whether a kept file's text changed
// since it was read without holding a second copy of it.
class TextDigest {
public:
    void Add(const char* data, size_t size);
    bool operator==(const TextDigest& other) const { return hash == other.hash && length == other.length; }
    bool operator!=(const TextDigest& other) const { return !(*this == other); }

private:
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, 64 bits
    std::uint64_t length = 0;
};
