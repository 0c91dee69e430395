#include "site/VideoDB.h"

#include "core/file_helpers.h"
#include "core/whole_file.h"

#include <wx/listimpl.cpp>

#include <cwchar>
#include <memory>
#include <string_view>

WX_DEFINE_LIST(retDataList);

namespace {

// A numeric key: the leading decimal number of the text (blanks and a sign allowed),
// 0 when there is none.
long long NumberKey(const wxString& text)
{
    const wchar_t* p = text.wc_str();
    while (*p == L' ' || *p == L'\t')
        ++p;
    bool negative = false;
    if (*p == L'-' || *p == L'+')
        negative = *p++ == L'-';
    long long value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        value = value * 10 + (*p - L'0');
    return negative ? -value : value;
}

const DataEntry& EntryOf(const void* element)
{
    return **static_cast<DataEntry* const*>(element);
}

template <typename T>
int Order(const T& a, const T& b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int listcompare_dl_flag_asc(const void* a, const void* b)
{
    return Order(EntryOf(b).selected, EntryOf(a).selected);
}

int listcompare_dl_flag_desc(const void* a, const void* b)
{
    return Order(EntryOf(a).selected, EntryOf(b).selected);
}

int listcompare_pubdate_asc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(b).pubDate), NumberKey(EntryOf(a).pubDate));
}

int listcompare_pubdate_desc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(a).pubDate), NumberKey(EntryOf(b).pubDate));
}

int listcompare_refcounts_desc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(b).viewCount), NumberKey(EntryOf(a).viewCount));
}

int listcompare_refcounts_asc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(a).viewCount), NumberKey(EntryOf(b).viewCount));
}

int listcompare_duration_desc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(b).duration), NumberKey(EntryOf(a).duration));
}

int listcompare_duration_asc(const void* a, const void* b)
{
    return Order(NumberKey(EntryOf(a).duration), NumberKey(EntryOf(b).duration));
}

// Titles by character code, case-sensitive.
int listcompare_title_desc(const void* a, const void* b)
{
    return EntryOf(b).title.compare(EntryOf(a).title);
}

int listcompare_title_asc(const void* a, const void* b)
{
    return EntryOf(a).title.compare(EntryOf(b).title);
}

// By SortCode.
const wxSortCompareFunction comparators[] = {
    listcompare_dl_flag_asc,    listcompare_dl_flag_desc,  listcompare_pubdate_asc, listcompare_pubdate_desc,
    listcompare_refcounts_desc, listcompare_refcounts_asc, listcompare_duration_desc, listcompare_duration_asc,
    listcompare_title_desc,     listcompare_title_asc,
};

// A field as the file keeps it: one line, so line ends become blanks.
void AppendField(std::string& line, const wxString& text)
{
    if (text.find_first_of(wxS("\r\n")) == wxString::npos) {
        AppendUtf8(line, text);
        return;
    }
    wxString flat = text;
    flat.Replace(wxS("\r"), wxS(" "));
    flat.Replace(wxS("\n"), wxS(" "));
    AppendUtf8(line, flat);
}

void AppendEntryLine(std::string& out, const DataEntry& entry)
{
    const wxString* texts[] = {&entry.id,       &entry.title,        &entry.pubDate,
                               &entry.viewCount, &entry.duration,    &entry.thumbnailUrl};
    for (const wxString* text : texts) {
        out += '"';
        AppendField(out, *text);
        out += "\",";
    }
    out += entry.selected ? "\"1\",\"" : "\"0\",\"";
    out += std::to_string(entry.keywordMask);
    out += "\",\"";
    AppendField(out, entry.description);
    out += '"';
}

// The nine quoted fields of a line, as the pattern "(.*?)","(.*?)",...,"(.*?)"
// finds them: the first quote from which the whole match exists, each field ending
// at the next "," and the last at the next quote.
bool SplitFields(const wchar_t* line, size_t length, wxString fields[9])
{
    const std::wstring_view text(line, length);
    for (size_t start = text.find(L'"'); start != std::wstring_view::npos; start = text.find(L'"', start + 1)) {
        size_t from = start + 1;
        int field = 0;
        for (; field < 8; ++field) {
            const size_t end = text.find(L"\",\"", from);
            if (end == std::wstring_view::npos)
                break;
            fields[field].assign(line + from, end - from);
            from = end + 3;
        }
        if (field < 8)
            return false;  // no later start has more separators
        const size_t end = text.find(L'"', from);
        if (end == std::wstring_view::npos)
            return false;
        fields[8].assign(line + from, end - from);
        return true;
    }
    return false;
}

// The entry of one line of the file; false for a line that is not one.
bool EntryFromLine(const wchar_t* line, size_t length, DataEntry& entry)
{
    wxString fields[9];
    if (!SplitFields(line, length, fields))
        return false;
    entry.id = fields[0];
    entry.title = fields[1];
    entry.pubDate = fields[2];
    entry.viewCount = fields[3];
    entry.duration = fields[4];
    entry.thumbnailUrl = fields[5];
    entry.selected = NumberKey(fields[6]) != 0;
    entry.keywordMask = wxInt32(NumberKey(fields[7]));
    entry.description = fields[8];
    return true;
}

}  // namespace

wxInt32 KeywordBit(int index)
{
    return wxInt32(wxUint32(1) << (unsigned(index) % 32));
}

wxInt32 AllKeywordsMask(int count)
{
    wxInt32 mask = 0;
    for (int i = 0; i < count; ++i)
        mask |= KeywordBit(i);
    return mask;
}

VideoDB::VideoDB() : resultList(new retDataList) {}

VideoDB::~VideoDB()
{
    DeleteAllData();
    delete resultList;
}

int VideoDB::AddEntry(DataEntry* entry)
{
    DataSet::iterator found = entries.find(entry->id);
    if (found == entries.end()) {
        entries[entry->id] = entry;
        return 0;
    }
    const wxInt32 mask = entry->keywordMask;
    found->second->keywordMask |= mask;
    delete entry;
    return mask;
}

void VideoDB::DeleteAllData()
{
    resultList->Clear();
    for (DataSet::iterator it = entries.begin(); it != entries.end(); ++it)
        delete it->second;
    entries.clear();
}

void VideoDB::HashMap2List(int mode, int keywordCount)
{
    resultList->Clear();
    const wxInt32 all = AllKeywordsMask(keywordCount);
    for (DataSet::iterator it = entries.begin(); it != entries.end(); ++it)
        if (mode != VIEW_AND || it->second->keywordMask == all)
            resultList->Append(it->second);
}

void VideoDB::SortResultList(int code)
{
    if (code < SORT_DL_ASC || code > SORT_TITLE_DESC)
        return;
    resultList->Sort(comparators[code]);
}

int VideoDB::GetListCounts() const
{
    return int(resultList->GetCount());
}

int VideoDB::GetHashMapCounts() const
{
    return int(entries.size());
}

bool VideoDB::Save(const wxString& header)
{
    std::string bytes;
    AppendField(bytes, header);
    bytes += '\n';
    for (DataSet::iterator it = entries.begin(); it != entries.end(); ++it) {
        AppendEntryLine(bytes, *it->second);
        bytes += '\n';
    }
    return ReplaceWholeFile(SearchResultPath(), bytes);
}

wxString VideoDB::Load()
{
    std::string bytes;
    if (!ReadWholeFile(SearchResultPath(), bytes))
        return wxString();
    DeleteAllData();
    const wxString text = DecodeKeptText(bytes);
    const wchar_t* p = text.wc_str();
    const wchar_t* const end = p + text.length();
    wxString header;
    bool first = true;
    while (p < end) {
        const wchar_t* lineEnd = std::wmemchr(p, L'\n', size_t(end - p));
        if (!lineEnd)
            lineEnd = end;
        size_t length = size_t(lineEnd - p);
        if (length && p[length - 1] == L'\r')
            --length;
        if (first) {
            header.assign(p, length);
            first = false;
        } else {
            auto entry = std::make_unique<DataEntry>();
            if (EntryFromLine(p, length, *entry))  // a line that is no entry is skipped
                AddEntry(entry.release());
        }
        p = lineEnd + 1;
    }
    return header;
}

wxString SearchResultPath()
{
    return DataDir() + wxS("search-utf8.csv");
}
