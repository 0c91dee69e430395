#include "core/whole_file.h"

#include <wx/strconv.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

bool WriteAll(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += size_t(written);
    }
    return true;
}

// The length of the valid UTF-8 sequence at p (0 when it is not one) and its value.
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

wxString DecodeUtf8(const unsigned char* p, size_t size)
{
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

}  // namespace

bool ReplaceWholeFile(const wxString& path, const std::string& bytes)
{
    const wxString fresh = path + wxS(".new");
    const int fd = ::open(fresh.fn_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, bytes);
    if (::close(fd) != 0 || !written || std::rename(fresh.fn_str(), path.fn_str()) != 0) {
        ::unlink(fresh.fn_str());
        return false;
    }
    return true;
}

bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    bytes.clear();
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buffer[1 << 16];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, size_t(got));
    ::close(fd);
    return got == 0;
}

void AppendUtf8(std::string& out, const wxString& text)
{
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x110000) {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
}

wxString DecodeKeptText(const std::string& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size >= 2 && ((p[0] == 0xFF && p[1] == 0xFE) || (p[0] == 0xFE && p[1] == 0xFF))) {
        if (p[0] == 0xFF)
            return wxString(bytes.data() + 2, wxMBConvUTF16LE(), size - 2);
        return wxString(bytes.data() + 2, wxMBConvUTF16BE(), size - 2);
    }
    if (size >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF)
        return DecodeUtf8(p + 3, size - 3);
    return DecodeUtf8(p, size);
}

wxArrayString KeptTextLines(const wxString& text)
{
    wxArrayString lines;
    size_t from = 0;
    while (from < text.length()) {
        size_t end = text.find(wxS('\n'), from);
        if (end == wxString::npos)
            end = text.length();
        size_t length = end - from;
        if (length && text[end - 1] == wxS('\r'))
            --length;
        lines.Add(text.substr(from, length));
        from = end + 1;
    }
    return lines;
}
