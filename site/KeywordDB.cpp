#include "site/KeywordDB.h"

#include "core/file_helpers.h"
#include "core/whole_file.h"

#include <wx/combobox.h>
#include <wx/intl.h>

KeywordDB::KeywordDB(wxComboBox* combo) : combo(combo)
{
    combo->Insert(_("(Clean History)"), 0);
    wxArrayString words;
    if (!ReadKeywordHistory(words) || words.empty())
        return;
    const size_t oldest = words.size() > MAX_LOADED_KEYWORDS ? words.size() - MAX_LOADED_KEYWORDS : 0;
    unshown.assign(words.begin(), words.begin() + oldest);
    wxArrayString newestFirst;
    newestFirst.reserve(words.size() - oldest);
    for (size_t i = words.size(); i-- > oldest;)
        newestFirst.Add(words[i]);
    combo->Append(newestFirst);
    combo->SetValue(words.Last());
}

KeywordDB::~KeywordDB()
{
    wxArrayString words = unshown;
    words.reserve(words.size() + combo->GetCount());
    for (unsigned i = combo->GetCount(); i-- > 1;)
        words.Add(combo->GetString(i));
    WriteKeywordHistory(words);
}

void KeywordDB::Clean()
{
    unshown.clear();
    combo->Clear();
    combo->Insert(_("(Clean History)"), 0);
    combo->ChangeValue(wxString());
}

void KeywordDB::TakeUnshown(const wxString& word)
{
    for (size_t i = unshown.size(); i-- > 0;) {
        if (unshown[i].IsSameAs(word, false)) {
            unshown.RemoveAt(i);
            return;
        }
    }
}

wxString KeywordHistoryPath()
{
    return DataDir() + wxS("keyword-utf8.txt");
}

bool ReadKeywordHistory(wxArrayString& words)
{
    std::string bytes;
    if (!ReadWholeFile(KeywordHistoryPath(), bytes))
        return false;
    words = KeptTextLines(DecodeKeptText(bytes));
    return true;
}

bool WriteKeywordHistory(const wxArrayString& words)
{
    std::string bytes;
    for (const wxString& word : words) {
        AppendUtf8(bytes, word);
        bytes += '\n';
    }
    return ReplaceWholeFile(KeywordHistoryPath(), bytes);
}
