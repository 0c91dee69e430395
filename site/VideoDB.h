// The search-result table: every video the last keyword search found, once, with the
// words that found it, and the filtered, sorted view the result grid shows. Kept in
// ./data/search-utf8.csv across restarts. Texts are held as the file holds them,
// UTF-8, so that saving and loading copy bytes; only what a window shows becomes a
// wxString. GUI thread only.
#pragma once

#include "core/whole_file.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// One search result; created with new and owned by the table. Texts are UTF-8.
struct DataEntry {
    std::string id;            // the table's key
    std::string title;
    std::string pubDate;       // decimal Unix seconds
    std::string viewCount;     // decimal
    std::string duration;      // decimal seconds
    std::string thumbnailUrl;
    std::string description;   // empty for niconico
    bool selected = false;     // marked for download
    wxInt32 keywordMask = 0;   // bit i: found by search word i (mod 32)
};

// Values of the "Sort" choice.
enum SortCode {
    SORT_DL_ASC = 0,      // selected first
    SORT_DL_DESC = 1,     // unselected first
    SORT_DATE_ASC = 2,    // newest first
    SORT_DATE_DESC = 3,   // oldest first
    SORT_REF_ASC = 4,     // most viewed first
    SORT_REF_DESC = 5,    // least viewed first
    SORT_SEC_ASC = 6,     // longest first
    SORT_SEC_DESC = 7,    // shortest first
    SORT_TITLE_ASC = 8,   // titles in descending character order
    SORT_TITLE_DESC = 9,  // titles in ascending character order
};

// The "Space" choice's AND entry: only results every word found.
constexpr int VIEW_AND = 1;

// The mask of results found by all of count words (bits 0 to count - 1, mod 32).
wxInt32 AllKeywordsMask(int count);
// The mask a hit of the word at index carries: bit index mod 32.
wxInt32 KeywordBit(int index);

class VideoDB {
public:
    VideoDB() = default;
    virtual ~VideoDB() = default;
    VideoDB(const VideoDB&) = delete;
    VideoDB& operator=(const VideoDB&) = delete;

    // Takes ownership. Line ends in the texts become blanks (the file keeps one result
    // a line), in the id before it is looked up. A new id is stored and 0 returned; a
    // known one has its mask ORed with the entry's, which is discarded, and the mask
    // ORed in is returned.
    int AddEntry(DataEntry* entry);
    void DeleteAllData();
    // Rebuilds the view from the table, in the order the entries were added; mode
    // VIEW_AND keeps only the results every one of keywordCount words found.
    void HashMap2List(int mode, int keywordCount);
    // Sorts the view by a SortCode; any other code leaves it as it is.
    void SortResultList(int code);
    int GetListCounts() const;
    int GetHashMapCounts() const;
    // The stored entry with that id, or null.
    DataEntry* FindEntry(const std::string& id) const;
    // Marks an entry of the table for download, or unmarks it. Marks are set only so:
    // the table then knows that its file would change.
    void SetSelected(DataEntry& entry, bool selected);

    // Rewrites the result file: the header line, then every entry of the table. A
    // failure leaves the old file untouched. The file is left as it is when the last
    // Load could not read it, and when neither the table nor the header changed since
    // the last Load or Save.
    FileResult Save(const wxString& header);
    // The header of the result file, every entry of it replacing the table's; "" and
    // the table unchanged when there is no readable file.
    wxString Load();
    // How the last Load read the file.
    FileResult LoadResult() const { return read; }

    // Every result, in the order it was added; owns the entries.
    std::vector<std::unique_ptr<DataEntry>> entries;
    // The view: entries of the table in display order, valid until the next
    // HashMap2List, DeleteAllData or Load.
    std::vector<DataEntry*> resultList;

private:
    std::unordered_map<std::string, size_t> index;  // id -> position in entries
    FileResult read;          // of the last Load
    // Whether the file's text of the table may differ from what the file holds: set by
    // every change to the entries, their marks or their order, cleared by a Load or a
    // Save. A table neither loaded nor saved is not known to match any file.
    bool changed = true;
    wxString storedHeader;  // the file's header, as of the last Load or Save

    // Hands the file's text of the table under the header to the sink.
    bool WriteText(const wxString& header, const std::function<bool(const char*, size_t)>& sink) const;
};

// The publication time of an entry in Unix seconds; false for a text outside the
// dates the toolkit's date type holds, which shows as no date and sorts as 0.
bool PubDateSeconds(const std::string& pubDate, long long& seconds);

// The result file: DataDir() + "search-utf8.csv".
wxString SearchResultPath();
