// The keyword history: the search words of the word box's list, kept in
// ./data/keyword-utf8.txt (oldest first). Item 0 of the box is "(Clean History)",
// the most recent word is item 1. The box holds the list; this only binds it to
// the file. GUI thread only.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

class wxComboBox;

// The most words the box is filled with: a longer history keeps its most recent ones.
constexpr size_t MAX_LOADED_KEYWORDS = 1000;

class KeywordDB {
public:
    // Fills the box from the file (up to MAX_LOADED_KEYWORDS) and shows the most
    // recent word.
    explicit KeywordDB(wxComboBox* combo);
    // Writes the box's words back to the file.
    virtual ~KeywordDB();
    KeywordDB(const KeywordDB&) = delete;
    KeywordDB& operator=(const KeywordDB&) = delete;

private:
    wxComboBox* combo;  // not owned
};

// DataDir() + "keyword-utf8.txt".
wxString KeywordHistoryPath();
// The file's words, oldest first; false when there is no readable file.
bool ReadKeywordHistory(wxArrayString& words);
// Replaces the file with the words, oldest first, one a line.
bool WriteKeywordHistory(const wxArrayString& words);
// Puts "(Clean History)" alone into the box, with an empty text.
void ResetKeywordBox(wxComboBox* combo);
