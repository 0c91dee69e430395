#include "site/KeywordDB.h"

#include "core/file_helpers.h"
#include "core/stored_file_report.h"

#include <wx/combobox.h>
#include <wx/intl.h>

#include <cstring>

KeywordDB::KeywordDB(wxComboBox* combo, StoredFileReport* report) : combo(combo), report(report)
{
    combo->Insert(_("(Clean History)"), 0);
    std::string bytes;
    read = ReadWholeFile(KeywordHistoryPath(), bytes);
    if (report)
        report->NoteRead(KeywordHistoryPath(), read, StoredContent::WORDS);
    const wxArrayString words = KeywordHistoryWords(bytes, ownBytes);
    loaded = words;
    if (words.empty())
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
    if (!read && !read.Missing())
        return;  // a file that could not be read is never written over
    wxArrayString words = unshown;
    words.reserve(words.size() + combo->GetCount());
    for (unsigned i = combo->GetCount(); i-- > 1;)
        words.Add(combo->GetString(i));
    if (read && words == loaded)
        return;  // unchanged: the file stays as it is, byte for byte
    const FileResult saved = ReplaceWholeFile(KeywordHistoryPath(), KeywordHistoryBytes(words, ownBytes));
    if (report)
        report->NoteSave(KeywordHistoryPath(), saved);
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

wxArrayString KeywordHistoryWords(const std::string& bytes, OwnBytes& own)
{
    own.clear();
    if (!IsUtf8WithoutMark(bytes.data(), bytes.size()))
        return KeptTextLines(DecodeKeptText(bytes));
    wxArrayString words;
    for (size_t from = 0; from < bytes.size();) {
        const char* end = static_cast<const char*>(std::memchr(bytes.data() + from, '\n', bytes.size() - from));
        const size_t lineEnd = end ? size_t(end - bytes.data()) : bytes.size();
        size_t length = lineEnd - from;
        if (length && bytes[lineEnd - 1] == '\r')
            --length;
        const std::string line = bytes.substr(from, length);
        words.Add(DecodeUtf8Text(line.data(), line.size()));
        if (!IsValidUtf8(line.data(), line.size()))
            own[words.Last()].push_back(line);
        from = lineEnd + 1;
    }
    return words;
}

std::string KeywordHistoryBytes(const wxArrayString& words, OwnBytes own)
{
    std::string bytes;
    for (const wxString& word : words) {
        const auto found = own.find(word);
        if (found != own.end() && !found->second.empty()) {
            bytes += found->second.front();
            found->second.erase(found->second.begin());
        } else {
            AppendUtf8(bytes, word);
        }
        bytes += '\n';
    }
    return bytes;
}
