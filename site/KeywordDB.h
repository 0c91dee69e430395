// The keyword history: the search words of the word box's list, kept in
// ./data/keyword-utf8.txt (oldest first). Item 0 of the box is "(Clean History)",
// the most recent word is item 1. The box holds the most recent words; the older
// ones it does not show are kept here, so the file is written back whole. GUI thread
// only.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxComboBox;

// The most words the box is filled with: each item costs the toolkit's box time that
// grows with the list (10,000 took 20 s).
constexpr size_t MAX_LOADED_KEYWORDS = 1000;

class KeywordDB {
public:
    // Fills the box from the file (its most recent MAX_LOADED_KEYWORDS words), keeps
    // the older ones and shows the most recent word.
    explicit KeywordDB(wxComboBox* combo);
    // Writes the older words, then the box's words, back to the file.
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
    wxArrayString unshown;  // the words older than the box's, oldest first
};

// DataDir() + "keyword-utf8.txt".
wxString KeywordHistoryPath();
// The file's words, oldest first; false when there is no readable file.
bool ReadKeywordHistory(wxArrayString& words);
// Replaces the file with the words, oldest first, one a line.
bool WriteKeywordHistory(const wxArrayString& words);
