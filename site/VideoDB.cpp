#include "site/VideoDB.h"

#include "core/file_helpers.h"
#include "core/whole_file.h"
#include "site/search_result_file.h"

#include <wx/listimpl.cpp>

#include <cstring>
#include <memory>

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
    const DataSet::Insert_Result stored = entries.insert(DataSet::value_type(entry->id, entry));
    if (stored.second)
        return 0;
    const wxInt32 mask = entry->keywordMask;
    stored.first->second->keywordMask |= mask;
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
    FileReplacement target(SearchResultPath());
    ResultFileWriter file(target);
    file.Text(header);
    file.Ascii("\n", 1);
    for (DataSet::iterator it = entries.begin(); it != entries.end(); ++it) {
        file.Entry(*it->second);
        file.Ascii("\n", 1);
    }
    return file.Flush() && target.Commit();
}

wxString VideoDB::Load()
{
    const MappedFile mapped(SearchResultPath());
    if (!mapped.IsOk())
        return wxString();
    DeleteAllData();
    std::string converted;  // a file with a byte-order mark, as UTF-8 without one
    const char* p = mapped.Data();
    const char* end = p + mapped.Size();
    if (!IsUtf8WithoutMark(p, mapped.Size())) {
        converted = DecodeKeptText(std::string(p, mapped.Size())).utf8_string();
        p = converted.data();
        end = p + converted.size();
    }
    ResultFileReader file;
    wxString header;
    for (bool first = true; p < end; first = false) {
        const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        size_t length = size_t(lineEnd - p);
        if (length && p[length - 1] == '\r')
            --length;
        if (first) {
            file.Text(p, length, header);
        } else {
            auto entry = std::make_unique<DataEntry>();
            if (file.Entry(p, length, *entry))  // a line that is no entry is skipped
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
