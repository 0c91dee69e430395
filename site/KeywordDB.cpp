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
    // The most recent words only: each item costs the toolkit's box time that grows
    // with the list (10,000 took 20 s).
    const size_t oldest = words.size() > MAX_LOADED_KEYWORDS ? words.size() - MAX_LOADED_KEYWORDS : 0;
    wxArrayString newestFirst;
    newestFirst.reserve(words.size() - oldest);
    for (size_t i = words.size(); i-- > oldest;)
        newestFirst.Add(words[i]);
    combo->Append(newestFirst);
    combo->SetValue(words.Last());
}

KeywordDB::~KeywordDB()
{
    wxArrayString words;
    for (unsigned i = combo->GetCount(); i-- > 1;)
        words.Add(combo->GetString(i));
    WriteKeywordHistory(words);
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

void ResetKeywordBox(wxComboBox* combo)
{
    combo->Clear();
    combo->Insert(_("(Clean History)"), 0);
    combo->ChangeValue(wxString());
}
