// The keyword history: the search words of the word box's list, kept in
// ./data/keyword-utf8.txt (oldest first). Item 0 of the box is "(Clean History)",
// the most recent word is item 1. The box holds the most recent words; the older
// ones it does not show are kept here, so the file is written back whole. GUI thread
// only.
#pragma once

#include "core/whole_file.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <map>
#include <string>
#include <vector>

class StoredFileReport;
class wxComboBox;

// The most words the box is filled with: each item costs the toolkit's box time that
// grows with the list (10,000 took 20 s).
constexpr size_t MAX_LOADED_KEYWORDS = 1000;

// A line of the file that is not valid UTF-8 is shown with U+FFFD in place of its
// bad bytes, and one ending in a carriage return without it; each is written back
// with its own bytes. By the word as shown: the bytes of every line showing it, in
// file order, so that two lines showing the same word keep theirs in turn.
struct LineBytes {
    std::vector<std::string> lines;
    size_t used = 0;  // how many of them have been written
};
using OwnBytes = std::map<wxString, LineBytes>;

class KeywordDB {
public:
    // Fills the box from the file (its most recent MAX_LOADED_KEYWORDS words), keeps
    // the older ones and shows the most recent word. A file that exists but cannot be
    // read is told to the report and left as it is.
    explicit KeywordDB(wxComboBox* combo, StoredFileReport* report = nullptr);
    // Writes the older words, then the box's words, back to the file, unless they are
    // the words it was read with; a failure is told to the report.
    virtual ~KeywordDB();
    KeywordDB(const KeywordDB&) = delete;
    KeywordDB& operator=(const KeywordDB&) = delete;

    // Empties the history: the box keeps "(Clean History)" alone, with an empty text.
    void Clean();
    // Takes the most recent word the box does not show that is the word (letter case
    // aside) out of the history, if there is one.
    void TakeUnshown(const wxString& word);

private:
    wxComboBox* combo;      // not owned
    StoredFileReport* report;  // not owned, may be null
    wxArrayString unshown;  // the words older than the box's, oldest first
    FileResult read;        // how the file was read
    wxArrayString loaded;   // the words it was read with, oldest first
    OwnBytes ownBytes;
};

// DataDir() + "keyword-utf8.txt".
wxString KeywordHistoryPath();
// The words of a history file's bytes, oldest first, with the own bytes of the lines
// that their word as shown would not give back.
wxArrayString KeywordHistoryWords(const std::string& bytes, OwnBytes& own);
// The file's bytes for the words, oldest first, one a line; a word with own bytes
// takes the first of them not yet used. Bytes that would read as a byte-order mark
// get a UTF-8 one in front, which reading drops.
std::string KeywordHistoryBytes(const wxArrayString& words, OwnBytes own);
