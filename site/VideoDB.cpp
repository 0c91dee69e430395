/*
 * Holds the results as owned entries in insertion order, plus an id index of their positions;
 * AddEntry merges a repeated id by ORing its word mask into the stored one. HashMap2List builds
 * the pointer view, and SortResultList orders it with the comparator a SortCode picks. Save and
 * Load copy the UTF-8 texts to and from the result file. The changed flag and the stored header
 * let Save skip a rewrite that would give the same bytes.
 */
#include "site/VideoDB.h"

#include "core/file_helpers.h"
#include "core/integer_text.h"
#include "core/whole_file.h"
#include "site/search_result_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

long long NumberKey(const std::string& text)
{
    return LeadingInteger(text.data(), text.size());
}

long long PubDateKey(const std::string& text)
{
    long long seconds = 0;
    return PubDateSeconds(text, seconds) ? seconds : 0;
}

// The toolkit's dates: milliseconds since 1970 in 64 bits, on a calendar that begins
// with the Julian day 0 (in 4713 BC); (time_t)-1 is its invalid date. A day is left at
// either end for the time zone.
constexpr long long SECONDS_PER_DAY = 86400;
constexpr long long UNIX_EPOCH_JULIAN_DAY = 2440587;
// -(2,440,587 - 2) days is -210,866,544,000 seconds.
constexpr long long FIRST_DATE_SECONDS = -(UNIX_EPOCH_JULIAN_DAY - 2) * SECONDS_PER_DAY;
// 9,223,372,036,854,775 - 86,400 = 9,223,372,036,768,375, which keeps seconds times 1000 within 64
// bits.
constexpr long long LAST_DATE_SECONDS = LLONG_MAX / 1000 - SECONDS_PER_DAY;

template <typename T>
int Order(const T& a, const T& b)
{
    // Gives a three-way result from < alone; the comparators swap their arguments to reverse an
    // order.
    return a < b ? -1 : (b < a ? 1 : 0);
}

int listcompare_dl_flag_asc(const DataEntry& a, const DataEntry& b)
{
    // The arguments are swapped: with a selected and b not, Order(false, true) is -1, so selected
    // entries come first.
    return Order(b.selected, a.selected);
}

int listcompare_dl_flag_desc(const DataEntry& a, const DataEntry& b)
{
    return Order(a.selected, b.selected);
}

int listcompare_pubdate_asc(const DataEntry& a, const DataEntry& b)
{
    return Order(PubDateKey(b.pubDate), PubDateKey(a.pubDate));
}

int listcompare_pubdate_desc(const DataEntry& a, const DataEntry& b)
{
    return Order(PubDateKey(a.pubDate), PubDateKey(b.pubDate));
}

// comparators[SORT_REF_ASC] is this one, so the code named ascending shows the most viewed first;
// the duration and title pairs are indexed the same way.
int listcompare_refcounts_desc(const DataEntry& a, const DataEntry& b)
{
    return Order(NumberKey(b.viewCount), NumberKey(a.viewCount));
}

int listcompare_refcounts_asc(const DataEntry& a, const DataEntry& b)
{
    return Order(NumberKey(a.viewCount), NumberKey(b.viewCount));
}

int listcompare_duration_desc(const DataEntry& a, const DataEntry& b)
{
    return Order(NumberKey(b.duration), NumberKey(a.duration));
}

int listcompare_duration_asc(const DataEntry& a, const DataEntry& b)
{
    return Order(NumberKey(a.duration), NumberKey(b.duration));
}

// Titles by character code, case-sensitive: the byte order of UTF-8 is the order
// of its code points.
int listcompare_title_desc(const DataEntry& a, const DataEntry& b)
{
    return b.title.compare(a.title);
}

int listcompare_title_asc(const DataEntry& a, const DataEntry& b)
{
    return a.title.compare(b.title);
}

using Comparator = int (*)(const DataEntry&, const DataEntry&);

// By SortCode.
const Comparator comparators[] = {
    listcompare_dl_flag_asc,    listcompare_dl_flag_desc,  listcompare_pubdate_asc, listcompare_pubdate_desc,
    listcompare_refcounts_desc, listcompare_refcounts_asc, listcompare_duration_desc, listcompare_duration_asc,
    listcompare_title_desc,     listcompare_title_asc,
};

// Line feeds and carriage returns become blanks.
void BlankLineEnds(std::string& text)
{
    // Makes one memchr pass per character, so "a\r\nb" becomes "a  b" with its length and every
    // other byte unchanged.
    for (char end : {'\n', '\r'}) {
        char* p = &text[0];
        char* const stop = p + text.size();
        while ((p = static_cast<char*>(std::memchr(p, end, size_t(stop - p)))))
            *p++ = ' ';
    }
}

}  // namespace

wxInt32 KeywordBit(int index)
{
    // The shift is done unsigned so that bit 31 is defined. Index 33 gives bit 1, and a negative
    // index wraps through unsigned, so -1 gives bit 31 and a negative result.
    return wxInt32(wxUint32(1) << (unsigned(index) % 32));
}

wxInt32 AllKeywordsMask(int count)
{
    // A count of 3 gives 7, 0 gives 0, and 32 or more sets every bit, giving -1.
    wxInt32 mask = 0;
    for (int i = 0; i < count; ++i)
        mask |= KeywordBit(i);
    return mask;
}

int VideoDB::AddEntry(DataEntry* added)
{
    // The entry is owned from the first line, so a duplicate is freed when the function returns.
    std::unique_ptr<DataEntry> entry(added);
    BlankLineEnds(entry->id);  // indexed as it is stored
    // The tentative position entries.size() is made true by the push_back below; on a known id,
    // emplace leaves the index untouched.
    const auto stored = index.emplace(entry->id, entries.size());
    if (!stored.second) {
        const wxInt32 mask = entry->keywordMask;
        wxInt32& storedMask = entries[stored.first->second]->keywordMask;
        // changed is set only when the OR adds a bit: a stored 01 with 10 becomes 11 and sets it,
        // a stored 11 with 10 does not. The entry's whole mask is returned, not only the new bits.
        changed = changed || (storedMask | mask) != storedMask;
        storedMask |= mask;
        return mask;
    }
    for (std::string* text : {&entry->title, &entry->pubDate, &entry->viewCount, &entry->duration,
                              &entry->thumbnailUrl, &entry->description})
        BlankLineEnds(*text);
    entries.push_back(std::move(entry));
    changed = true;
    return 0;
}

void VideoDB::DeleteAllData()
{
    changed = changed || !entries.empty();
    // The view is cleared with the table because it points into entries.
    resultList.clear();
    index.clear();
    entries.clear();
}

void VideoDB::HashMap2List(int mode, int keywordCount)
{
    resultList.clear();
    const wxInt32 all = AllKeywordsMask(keywordCount);
    // With a count of 2, the AND view keeps a mask of 3 and drops a mask of 1; any other mode
    // keeps every entry.
    for (const auto& entry : entries)
        if (mode != VIEW_AND || entry->keywordMask == all)
            resultList.push_back(entry.get());
}

void VideoDB::SortResultList(int code)
{
    // The range check also guards the index into comparators.
    if (code < SORT_DL_ASC || code > SORT_TITLE_DESC)
        return;
    const Comparator compare = comparators[code];
    // stable_sort keeps entries with equal keys in their earlier view order. Only the view moves,
    // so changed is left as it is.
    std::stable_sort(resultList.begin(), resultList.end(),
                     [compare](const DataEntry* a, const DataEntry* b) { return compare(*a, *b) < 0; });
}

int VideoDB::GetListCounts() const
{
    return int(resultList.size());
}

int VideoDB::GetHashMapCounts() const
{
    return int(entries.size());
}

DataEntry* VideoDB::FindEntry(const std::string& id) const
{
    const auto found = index.find(id);
    return found == index.end() ? nullptr : entries[found->second].get();
}

void VideoDB::SetSelected(DataEntry& entry, bool selected)
{
    changed = changed || entry.selected != selected;
    entry.selected = selected;
}

bool VideoDB::WriteText(const wxString& header, const std::function<bool(const char*, size_t)>& sink) const
{
    ResultFileWriter file(sink);
    file.Bytes(header.utf8_string());
    file.Bytes("\n", 1);
    // The table, not the view, is written, so the file keeps insertion order whatever the sort.
    for (const auto& entry : entries) {
        file.Entry(*entry);
        file.Bytes("\n", 1);
    }
    return file.Flush();
}

FileResult VideoDB::Save(const wxString& header)
{
    // A missing file counts as writable, so the first save creates it.
    if (!read && !read.Missing())
        return FileResult();  // a file that could not be read is never written over
    if (!changed && header == storedHeader)
        return FileResult();  // unchanged: the file stays as it is, byte for byte
    FileReplacement target(SearchResultPath());
    WriteText(header, [&target](const char* bytes, size_t length) { return target.Write(bytes, length); });
    const FileResult saved = target.Commit();
    // Only a committed file clears changed and records the header, so a failed save is tried again
    // on the next call.
    if (saved) {
        changed = false;
        storedHeader = header;
    }
    return saved;
}

wxString VideoDB::Load()
{
    const MappedFile mapped(SearchResultPath());
    // read is set before the check, so LoadResult reports even a failed open.
    read = mapped.Opened();
    if (!mapped.IsOk())
        return wxString();
    // The table is emptied only once the file has opened; the change this marks is undone at the
    // end.
    DeleteAllData();
    // converted must outlive text, which may point into it.
    std::string converted;  // a UTF-16 file as UTF-8
    const std::string_view text = KeptUtf8Bytes(mapped.Data(), mapped.Size(), converted);
    const char* p = text.data();
    const char* end = p + text.size();
    wxString header;
    for (bool first = true; p < end; first = false) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        size_t length = size_t(lineEnd - p);
        // A CRLF line loses its carriage return. A final line without a line feed ends at end, and
        // a trailing line feed adds no empty entry.
        if (length && p[length - 1] == '\r')
            --length;
        if (first) {
            header = DecodeKeptText(std::string(p, length));
        } else {
            auto entry = std::make_unique<DataEntry>();
            if (ReadResultLine(p, length, *entry))  // a line that is no entry is skipped
                AddEntry(entry.release());
        }
        p = lineEnd + 1;
    }
    // AddEntry set changed for every entry read, but the table now matches the file.
    changed = false;
    storedHeader = header;
    return header;
}

bool PubDateSeconds(const std::string& pubDate, long long& seconds)
{
    seconds = NumberKey(pubDate);
    // -1, the toolkit's invalid date, counts as invalid; 0 is the epoch and is valid.
    return seconds != -1 && seconds >= FIRST_DATE_SECONDS && seconds <= LAST_DATE_SECONDS;
}

wxString SearchResultPath()
{
    return DataDir() + wxS("search-utf8.csv");
}
