#include "site/search_result_file.h"

#include "core/whole_file.h"
#include "site/VideoDB.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr char SEPARATOR[] = "\",\"";

// The next separator from p on, or null.
const char* FindSeparator(const char* p, const char* end)
{
    while (p + 3 <= end) {
        p = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
        if (!p || p + 3 > end)
            return nullptr;
        if (p[1] == ',' && p[2] == '"')
            return p;
        ++p;
    }
    return nullptr;
}

}  // namespace

char* ResultFileWriter::Room(size_t bytes)
{
    if (capacity - used < bytes)
        Flush();
    if (capacity < bytes) {  // a field longer than the buffer
        buffer.reset(new char[std::max(bytes, size_t(1) << 20)]);
        capacity = std::max(bytes, size_t(1) << 20);
    }
    return buffer.get() + used;
}

bool ResultFileWriter::Flush()
{
    if (used)
        ok = target.Write(buffer.get(), used) && ok;
    used = 0;
    return ok;
}

void ResultFileWriter::Text(const wxString& text)
{
    const size_t length = text.length();
    char* out = Room(length * 4);
    const wchar_t* p = text.wc_str();
    const wchar_t* const end = p + length;
    while (p < end) {
        // Printable ASCII runs, the bulk of most texts, narrowed in one tight loop.
        const wchar_t* run = p;
        while (run < end && wxUint32(*run) - 0x20u < 0x60u)
            ++run;
        for (; p < run; ++p)
            *out++ = char(*p);
        if (p == end)
            break;
        const wxUint32 c = wxUint32(*p++);
        if (c < 0x80) {
            *out++ = c == '\n' || c == '\r' ? ' ' : char(c);
        } else if (c - 0x800u < 0xF800u) {  // three bytes, as Japanese text is
            out[0] = char(0xE0 | (c >> 12));
            out[1] = char(0x80 | ((c >> 6) & 0x3F));
            out[2] = char(0x80 | (c & 0x3F));
            out += 3;
        } else {
            out = EncodeUtf8(c, out);
        }
    }
    used = size_t(out - buffer.get());
}

void ResultFileWriter::Ascii(const char* text, size_t length)
{
    std::memcpy(Room(length), text, length);
    used += length;
}

void ResultFileWriter::Number(long long value)
{
    char digits[24];
    const int length = std::snprintf(digits, sizeof digits, "%lld", value);
    Ascii(digits, size_t(length));
}

void ResultFileWriter::Entry(const DataEntry& entry)
{
    const wxString* texts[] = {&entry.id,       &entry.title,    &entry.pubDate,
                               &entry.viewCount, &entry.duration, &entry.thumbnailUrl};
    Ascii("\"", 1);
    for (const wxString* text : texts) {
        Text(*text);
        Ascii(SEPARATOR, 3);
    }
    Ascii(entry.selected ? "1" : "0", 1);
    Ascii(SEPARATOR, 3);
    Number(entry.keywordMask);
    Ascii(SEPARATOR, 3);
    Text(entry.description);
    Ascii("\"", 1);
}

void ResultFileReader::Text(const char* bytes, size_t length, wxString& text)
{
    if (capacity < length) {
        scratch.reset(new wchar_t[length]);
        capacity = length;
    }
    wchar_t* out = scratch.get();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const auto* end = p + length;
    while (p < end) {
        if (*p < 0x80) {
            *out++ = wchar_t(*p++);
            continue;
        }
        wxUint32 code = 0;
        const size_t sequence = Utf8Sequence(p, size_t(end - p), code);
        *out++ = sequence ? wchar_t(code) : wchar_t(0xFFFD);
        p += sequence ? sequence : 1;
    }
    text.assign(scratch.get(), size_t(out - scratch.get()));
}

bool ResultFileReader::Entry(const char* line, size_t length, DataEntry& entry)
{
    // As "(.*?)","(.*?)",... finds the nine fields: from the first quote, each field
    // ends at the next separator and the last one at the next quote.
    const char* end = line + length;
    const char* start = static_cast<const char*>(std::memchr(line, '"', length));
    if (!start)
        return false;
    const char* fields[9];
    size_t sizes[9];
    const char* p = start + 1;
    for (int field = 0; field < 8; ++field) {
        const char* separator = FindSeparator(p, end);
        if (!separator)
            return false;  // a later start has no more separators
        fields[field] = p;
        sizes[field] = size_t(separator - p);
        p = separator + 3;
    }
    const char* close = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
    if (!close)
        return false;
    fields[8] = p;
    sizes[8] = size_t(close - p);

    wxString* texts[] = {&entry.id,       &entry.title,    &entry.pubDate,
                         &entry.viewCount, &entry.duration, &entry.thumbnailUrl};
    for (int field = 0; field < 6; ++field)
        Text(fields[field], sizes[field], *texts[field]);
    entry.selected = FieldNumber(fields[6], sizes[6]) != 0;
    entry.keywordMask = wxInt32(FieldNumber(fields[7], sizes[7]));
    Text(fields[8], sizes[8], entry.description);
    return true;
}

long long FieldNumber(const char* bytes, size_t length)
{
    const char* p = bytes;
    const char* end = bytes + length;
    while (p < end && (*p == ' ' || *p == '\t'))
        ++p;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    unsigned long long value = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p)
        value = value * 10 + unsigned(*p - '0');
    return negative ? -(long long)value : (long long)value;
}
