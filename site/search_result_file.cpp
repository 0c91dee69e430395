/*
 * Writes and reads the search-result file's lines. The writer gathers pieces in one lazily made 1
 * MiB buffer and hands it to the sink when it fills or on Flush, remembering any failed write.
 * Entry writes the six texts, the selected flag, the keyword mask and the description, each closed
 * by the quote-comma-quote separator. ReadResultLine splits a line on those separators and reads
 * the nine fields back in the same order.
 */
#include "site/search_result_file.h"

#include "core/integer_text.h"
#include "site/VideoDB.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr char SEPARATOR[] = "\",\"";
// 1 MiB; a single piece this long or longer skips the buffer and goes to the sink on its own.
constexpr size_t BUFFER_SIZE = size_t(1) << 20;

// The next separator from p on, or null.
const char* FindSeparator(const char* p, const char* end)
{
    while (p + 3 <= end) {
        // A quote not followed by ,\" is passed by one byte, and the scan moves to the next quote.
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

void ResultFileWriter::Bytes(const char* bytes, size_t length)
{
    if (length == 0)  // an empty header comes before the buffer exists
        return;
    // A piece that does not fit in what is left empties the buffer first; if it still does not
    // fit, either no buffer exists yet or the piece is at least as big as the buffer.
    if (capacity - used < length)
        Flush();
    if (capacity - used < length) {  // the first write, or a field longer than the buffer
        if (length >= BUFFER_SIZE) {
            // The sink is called even after an earlier failure, and the && keeps ok false once it
            // has gone false.
            ok = target(bytes, length) && ok;
            return;
        }
        // The buffer is made on the first nonempty piece that is smaller than it, so a writer
        // given no bytes allocates nothing.
        buffer.reset(new char[BUFFER_SIZE]);
        capacity = BUFFER_SIZE;
    }
    std::memcpy(buffer.get() + used, bytes, length);
    used += length;
}

bool ResultFileWriter::Flush()
{
    if (used)
        ok = target(buffer.get(), used) && ok;
    used = 0;
    return ok;
}

void ResultFileWriter::Number(long long value)
{
    char digits[24];
    // 24 bytes hold the widest long long, -9223372036854775808 (20 characters), with its
    // terminator; snprintf returns the count without the terminator.
    const int length = std::snprintf(digits, sizeof digits, "%lld", value);
    Bytes(digits, size_t(length));
}

void ResultFileWriter::Entry(const DataEntry& entry)
{
    const std::string* texts[] = {&entry.id,       &entry.title,    &entry.pubDate,
                                  &entry.viewCount, &entry.duration, &entry.thumbnailUrl};
    Bytes("\"", 1);
    for (const std::string* text : texts) {
        Bytes(*text);
        Bytes(SEPARATOR, 3);
    }
    // One digit, which ReadResultLine turns back into a bool through its leading integer.
    Bytes(entry.selected ? "1" : "0", 1);
    Bytes(SEPARATOR, 3);
    Number(entry.keywordMask);
    Bytes(SEPARATOR, 3);
    Bytes(entry.description);
    Bytes("\"", 1);
}

bool ReadResultLine(const char* line, size_t length, DataEntry& entry)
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
    // Fields 0 to 7 each run from the byte after the last separator to the next one; each of the
    // eight needs one separator after it, so a line with fewer than eight returns false.
    for (int field = 0; field < 8; ++field) {
        const char* separator = FindSeparator(p, end);
        if (!separator)
            return false;  // a later start has no more separators
        fields[field] = p;
        sizes[field] = size_t(separator - p);
        p = separator + 3;
    }
    // The ninth field, the description, runs from the eighth separator to the next quote after it.
    const char* close = static_cast<const char*>(std::memchr(p, '"', size_t(end - p)));
    if (!close)
        return false;
    fields[8] = p;
    sizes[8] = size_t(close - p);

    std::string* texts[] = {&entry.id,       &entry.title,    &entry.pubDate,
                            &entry.viewCount, &entry.duration, &entry.thumbnailUrl};
    for (int field = 0; field < 6; ++field)
        texts[field]->assign(fields[field], sizes[field]);
    entry.selected = LeadingInteger(fields[6], sizes[6]) != 0;
    // The mask is the field's leading integer passed through ClampedInt before it is stored.
    entry.keywordMask = ClampedInt(LeadingInteger(fields[7], sizes[7]));
    entry.description.assign(fields[8], sizes[8]);
    return true;
}
