/*
 * Reads and replaces whole files, and decodes the UTF-8 and UTF-16 text that kept files hold. A
 * replacement writes into a fresh locked file beside the target, named from the target, the pid
 * and six random letters. It then fsyncs that file, renames it over the target and fsyncs the
 * folder; until Commit the target is untouched. A FileReplacement dropped without Commit removes
 * its fresh file. Reading maps a regular file or reads it into a string, and decoding turns each
 * bad sequence into U+FFFD.
 */
#include "core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <vector>

namespace {

// Loops because write may take fewer bytes than asked. An interrupted call is retried, and a write
// of zero bytes is given ENOSPC so that the caller still has an errno to report.
bool WriteAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

const std::string FRESH_MARK = ".new.";  // "<file>.new.<pid>-<letters>"
const char* const FRESH_LETTERS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const size_t FRESH_LETTER_COUNT = 6;

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    return path.substr(path.rfind('/') + 1);  // npos + 1 is 0
}

// Whether entry is a fresh file of a save of the file called name.
bool IsFreshName(const std::string& entry, const std::string& name)
{
    // Example with name "settings": "settings.new.1234-aB3xYz" matches, since the rest has at
    // least one digit, a dash, then exactly six FRESH_LETTERS; "settings.new.-aB3xYz" and a
    // seventh letter do not.
    const std::string prefix = name + FRESH_MARK;
    if (entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string rest = entry.substr(prefix.size());
    const size_t dash = rest.find_first_not_of("0123456789");
    return dash > 0 && dash != std::string::npos && rest[dash] == '-' &&
           rest.size() == dash + 1 + FRESH_LETTER_COUNT &&
           rest.find_first_not_of(FRESH_LETTERS, dash + 1) == std::string::npos;
}

std::string FreshLetters()
{
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> letter(0, std::strlen(FRESH_LETTERS) - 1);
    std::string letters;
    for (size_t i = 0; i < FRESH_LETTER_COUNT; ++i)
        letters += FRESH_LETTERS[letter(random)];
    return letters;
}

// Whether the open file is still the one the path names.
bool StillNamed(int fd, const std::string& path)
{
    struct stat held, named;
    // Compares device and inode, using lstat so that a symbolic link put at the path does not
    // count as the file.
    return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
           held.st_ino == named.st_ino;
}

// A save holds the lock of its fresh file from making it to renaming it, so one whose
// lock is free was left by a save that was killed. The lock, unlike the pid in the
// name, also holds for a program in another pid namespace and for a reused pid.
void RemoveLeftFreshFiles(const std::string& path)
{
    const std::string folder = FolderOf(path), name = NameOf(path);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!IsFreshName(entry->d_name, name))
            continue;
        const std::string left = folder + "/" + entry->d_name;
        const int fd = ::open(left.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        // A failed non-blocking lock means a running save holds the file. StillNamed checks that
        // the entry was not renamed or replaced between the open and the unlink.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, left))
            ::unlink(left.c_str());
        ::close(fd);
    }
    ::closedir(dir);
}

// Makes a fresh file of this save's own beside the path and locks it; -1 and errno
// when it cannot.
int OpenFresh(const std::string& path, mode_t mode, std::string& fresh)
{
    for (int tries = 0; tries < 100; ++tries) {
        fresh = path + FRESH_MARK + std::to_string(::getpid()) + "-" + FreshLetters();
        const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return -1;
        // Between making and locking it another save may have taken it for a left one.
        // Where the file system has no locks, no save removes it either.
        if (::flock(fd, LOCK_EX) != 0 || StillNamed(fd, fresh))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// A failure is not told: the file is already replaced, only less surely kept through
// a power cut.
void FlushFolder(const std::string& path)
{
    const int fd = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

// Decodes one sequence at p, reading at most left bytes; p[0] is always read, so left must be at
// least 1. It returns the length and sets code, or returns 0 for a bad lead or continuation byte,
// a cut sequence, an overlong form, a surrogate or a value above 0x10FFFF. Example: C3 A9 gives
// length 2 and code 3, then (3 << 6) | 0x29 = 0xE9, which is at least 0x80, so the result is 2. C0
// 80 gives code 0, below 0x80, so 0.
size_t Utf8Sequence(const unsigned char* p, size_t left, wxUint32& code)
{
    const unsigned char lead = p[0];
    size_t length;
    wxUint32 minimum;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, code = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, code = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, code = lead & 0x07, minimum = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (p[i] & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

bool IsValidUtf8(const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    wxUint32 code = 0;
    for (size_t i = 0, length = 0; i < size; i += length) {
        length = Utf8Sequence(p + i, size - i, code);
        if (!length)
            return false;
    }
    return true;
}

// Writes one to four bytes for c and returns the position after them, so out needs room for four.
// A value of 0x110000 or above writes nothing.
char* EncodeUtf8(wxUint32 c, char* out)
{
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x110000) {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
}

bool FileResult::Missing() const
{
    return error == ENOENT;
}

wxString FileResult::Reason() const
{
    return wxString::FromUTF8(std::strerror(error));
}

FileResult ReplaceWholeFile(const wxString& path, const std::string& bytes, mode_t newMode)
{
    return ReplaceWholeFile(path, bytes.data(), bytes.size(), newMode);
}

// Write's result is not checked: a failure stays in the replacement's error, and Commit returns it
// without renaming.
FileResult ReplaceWholeFile(const wxString& path, const char* data, size_t size, mode_t newMode)
{
    FileReplacement file(path, newMode);
    file.Write(data, size);
    return file.Commit();
}

FileReplacement::FileReplacement(const wxString& target, mode_t newMode) : path(target.fn_str())
{
    // Clears fresh files left by killed saves of this target before this save makes its own.
    RemoveLeftFreshFiles(path);
    // The fresh file takes the old one's permissions: the settings hold login names.
    struct stat old;
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    // The fresh file for an existing target is made 0600 and only then given the old permission
    // bits. newMode is used only when the target is new.
    fd = OpenFresh(path, replacing ? 0600 : newMode, fresh);
    // A failed open leaves fd at -1 and error set, so Write does nothing and Commit returns this
    // error.
    if (fd < 0)
        error = errno;
    else if (replacing)
        ::fchmod(fd, old.st_mode & 07777);
}

FileReplacement::~FileReplacement()
{
    // Only a replacement that was not committed still has fd open; its fresh file is removed, so
    // the target keeps its old contents.
    if (fd >= 0) {
        ::unlink(fresh.c_str());
        ::close(fd);
    }
}

bool FileReplacement::Write(const char* data, size_t size)
{
    // The first error sticks: later writes are skipped, and Commit reports it.
    if (!error && !WriteAll(fd, data, size))
        error = errno;
    return !error;
}

FileResult FileReplacement::Commit()
{
    if (fd < 0)
        return FileResult{error};
    // The fsync comes before the rename, so the target's name never points at a file whose bytes
    // are not yet on disk.
    if (!error && ::fsync(fd) != 0)
        error = errno;
    // Renamed while its lock is held, so that no other save takes it for a left one.
    if (!error && std::rename(fresh.c_str(), path.c_str()) != 0)
        error = errno;
    if (error)
        ::unlink(fresh.c_str());
    ::close(fd);  // after fsync nothing is left for close to report
    fd = -1;
    if (!error)
        FlushFolder(path);
    return FileResult{error};
}

MappedFile::MappedFile(const wxString& path)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        opened.error = errno;
        return;
    }
    struct stat info;
    // Only a non-empty regular file is mapped; an empty file, a pipe, a device or a failed map
    // falls through to ReadWholeFile.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        void* map = ::mmap(nullptr, size_t(info.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map != MAP_FAILED) {
            data = static_cast<const char*>(map);
            size = size_t(info.st_size);
            mapped = ok = true;
        }
    }
    ::close(fd);
    if (ok)
        return;
    // data then points into copy, so it stays valid only while copy is unchanged. On failure
    // opened holds the read's error and ok stays false.
    opened = ReadWholeFile(path, copy);
    if (opened) {
        data = copy.data();
        size = copy.size();
        ok = true;
    }
}

MappedFile::~MappedFile()
{
    if (mapped)
        ::munmap(const_cast<char*>(data), size);
}

FileResult ReadWholeFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FileResult{errno};
    struct stat info;
    // Example: a 10-byte file is sized 10 and read whole. Since used then equals the size, the
    // buffer grows to 65556 for a read that returns 0, and the last resize trims it back to 10.
    if (::fstat(fd, &info) == 0 && info.st_size > 0)
        bytes.resize(size_t(info.st_size));
    size_t used = 0;
    ssize_t got = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2 + 65536);  // the file grew while it was read
        got = ::read(fd, &bytes[used], bytes.size() - used);
        if (got <= 0)
            break;
        used += size_t(got);
    }
    const int error = got < 0 ? errno : 0;
    ::close(fd);
    bytes.resize(error ? 0 : used);
    return FileResult{error};
}

void AppendUtf8(std::string& out, const wxString& text)
{
    char bytes[4];
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it)
        out.append(bytes, size_t(EncodeUtf8((*it).GetValue(), bytes) - bytes));
}

wxString DecodeUtf8Text(const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    std::wstring text;
    text.reserve(size);
    // Each bad byte becomes one U+FFFD and decoding resumes at the next byte, so the text never
    // has more characters than there are bytes.
    for (size_t i = 0; i < size;) {
        wxUint32 code = 0;
        const size_t length = Utf8Sequence(p + i, size - i, code);
        text.push_back(length ? wchar_t(code) : wchar_t(0xFFFD));
        i += length ? length : 1;
    }
    return wxString(text);
}

wxString DecodeUtf16Text(const char* bytes, size_t size, bool bigEndian)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto unitAt = [p, bigEndian](size_t i) {
        return bigEndian ? wxUint32(p[i] << 8 | p[i + 1]) : wxUint32(p[i + 1] << 8 | p[i]);
    };
    std::wstring text;
    text.reserve(size / 2 + 1);
    size_t i = 0;
    for (; i + 1 < size; i += 2) {
        const wxUint32 unit = unitAt(i);
        if (unit < 0xD800 || unit > 0xDFFF) {
            text.push_back(wchar_t(unit));
            continue;
        }
        // A high surrogate needs a low one in the next two bytes; anything else is U+FFFD.
        // Example: units 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        const bool pairs = unit < 0xDC00 && i + 3 < size && unitAt(i + 2) >= 0xDC00 && unitAt(i + 2) <= 0xDFFF;
        if (!pairs) {
            text.push_back(wchar_t(0xFFFD));  // a lone or misordered surrogate
            continue;
        }
        text.push_back(wchar_t(0x10000 + ((unit - 0xD800) << 10) + (unitAt(i + 2) - 0xDC00)));
        i += 2;
    }
    if (i < size)
        text.push_back(wchar_t(0xFFFD));  // an odd last byte
    return wxString(text);
}

wxString DecodeKeptText(const std::string& bytes)
{
    std::string converted;
    const std::string_view text = KeptUtf8Bytes(bytes.data(), bytes.size(), converted);
    return DecodeUtf8Text(text.data(), text.size());
}

// True unless the bytes start with the UTF-16 mark FF FE or FE FF, or with the UTF-8 mark EF BB
// BF.
bool IsUtf8WithoutMark(const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const bool utf16 = size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
    const bool utf8Mark = size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
    return !utf16 && !utf8Mark;
}

// The result views bytes, after any UTF-8 mark, or views converted for UTF-16 input, so the buffer
// it views must outlive it. A lead of EF is reached only with the three-byte mark, and FE FF
// selects big-endian.
std::string_view KeptUtf8Bytes(const char* bytes, size_t size, std::string& converted)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    if (IsUtf8WithoutMark(bytes, size))
        return std::string_view(bytes, size);
    if (p[0] == 0xEF)
        return std::string_view(bytes + 3, size - 3);
    converted.clear();
    AppendUtf8(converted, DecodeUtf16Text(bytes + 2, size - 2, p[0] == 0xFE));
    return converted;
}

void TextDigest::Add(const char* data, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // Each byte is xored into hash, which is then multiplied by the constant, so the result
    // depends on the order of the bytes. length counts every byte added across calls.
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    length += size;
}
