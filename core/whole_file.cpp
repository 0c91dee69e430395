#include "core/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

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

}  // namespace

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

FileResult ReplaceWholeFile(const wxString& path, const std::string& bytes)
{
    return ReplaceWholeFile(path, bytes.data(), bytes.size());
}

FileResult ReplaceWholeFile(const wxString& path, const char* data, size_t size)
{
    FileReplacement file(path);
    file.Write(data, size);
    return file.Commit();
}

wxString FileReplacement::FreshPath(const wxString& path)
{
    return path + wxS(".new");
}

FileReplacement::FileReplacement(const wxString& path) : path(path), fresh(FreshPath(path))
{
    // The fresh file takes the old one's permissions: the settings hold login names.
    struct stat old;
    const bool replacing = ::stat(path.fn_str(), &old) == 0;
    fd = ::open(fresh.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, replacing ? 0600 : 0666);
    if (fd < 0)
        error = errno;
    else if (replacing)
        ::fchmod(fd, old.st_mode & 07777);
}

FileReplacement::~FileReplacement()
{
    if (fd >= 0) {
        ::close(fd);
        ::unlink(fresh.fn_str());
    }
}

bool FileReplacement::Write(const char* data, size_t size)
{
    if (!error && !WriteAll(fd, data, size))
        error = errno;
    return !error;
}

FileResult FileReplacement::Commit()
{
    if (fd < 0)
        return FileResult{error};
    if (!error && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && !error)
        error = errno;
    fd = -1;
    if (!error && std::rename(fresh.fn_str(), path.fn_str()) != 0)
        error = errno;
    if (error)
        ::unlink(fresh.fn_str());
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

bool IsUtf8WithoutMark(const char* bytes, size_t size)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const bool utf16 = size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF));
    const bool utf8Mark = size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF;
    return !utf16 && !utf8Mark;
}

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
    for (size_t i = 0; i < size; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
    length += size;
}
