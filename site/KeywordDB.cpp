/*
 * Keeps the keyword combo box's history in step with a file in the data folder. The constructor
 * reads the file and shows the newest MAX_LOADED_KEYWORDS words newest first, below a "(Clean
 * History)" item at index 0; older words stay in unshown. The destructor writes back unshown plus
 * the combo's items, oldest first, unless the file could not be read or nothing changed.
 * KeywordHistoryWords and KeywordHistoryBytes convert between file bytes and words. Lines that end
 * in a carriage return or are not valid UTF-8 keep their bytes in ownBytes and are written back
 * unchanged.
 */
#include "site/KeywordDB.h"

#include "core/file_helpers.h"
#include "core/stored_file_report.h"

#include <wx/combobox.h>
#include <wx/intl.h>

#include <string_view>
#include <vector>

namespace {

constexpr char BYTE_ORDER_MARK[] = "\xef\xbb\xbf";

}  // namespace

KeywordDB::KeywordDB(wxComboBox* combo, StoredFileReport* report) : combo(combo), report(report)
{
    combo->Insert(_("(Clean History)"), 0);
    std::string bytes;
    read = ReadWholeFile(KeywordHistoryPath(), bytes);
    if (report)
        report->NoteRead(KeywordHistoryPath(), read, StoredContent::WORDS);
    const wxArrayString words = KeywordHistoryWords(bytes, ownBytes);
    // File order, compared in the destructor to skip an unchanged save.
    loaded = words;
    if (words.empty())
        return;
    // Example with a limit of 100 and 120 words: oldest is 20, words 0 to 19 stay unshown, and
    // words 119 down to 20 are appended.
    const size_t oldest = words.size() > MAX_LOADED_KEYWORDS ? words.size() - MAX_LOADED_KEYWORDS : 0;
    unshown.assign(words.begin(), words.begin() + oldest);
    wxArrayString newestFirst;
    newestFirst.reserve(words.size() - oldest);
    for (size_t i = words.size(); i-- > oldest;)
        newestFirst.Add(words[i]);
    combo->Append(newestFirst);
    // The file's last line is the newest word.
    combo->SetValue(words.Last());
}

KeywordDB::~KeywordDB()
{
    // A missing file counts as readable, so a first history is still written.
    if (!read && !read.Missing())
        return;  // a file that could not be read is never written over
    wxArrayString words = unshown;
    words.reserve(words.size() + combo->GetCount());
    // Down to index 1, skipping "(Clean History)". The combo is newest first, so this walk
    // restores file order after the unshown words.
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
    ownBytes.clear();  // a word searched anew is written as it is shown
    combo->Clear();
    combo->Insert(_("(Clean History)"), 0);
    combo->ChangeValue(wxString());
}

void KeywordDB::TakeUnshown(const wxString& word)
{
    // Searches from the end without regard to case and removes only the latest match.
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
    std::string converted;
    const std::string_view text = KeptUtf8Bytes(bytes.data(), bytes.size(), converted);
    wxArrayString words;
    std::vector<std::string_view> lines;
    for (size_t from = 0; from < text.size();) {
        size_t lineEnd = text.find('\n', from);
        if (lineEnd == std::string_view::npos)
            lineEnd = text.size();
        const std::string_view line = text.substr(from, lineEnd - from);
        // The carriage return of a CRLF line is not part of the word.
        const bool endsInReturn = !line.empty() && line.back() == '\r';
        words.Add(DecodeUtf8Text(line.data(), line.size() - (endsInReturn ? 1 : 0)));
        lines.push_back(line);
        if (endsInReturn || !IsValidUtf8(line.data(), line.size()))
            own.emplace(words.Last(), LineBytes());
        // A file ending in "\n" yields no empty last word; an empty line in between yields an
        // empty word.
        from = lineEnd + 1;
    }
    // Every line showing such a word keeps its bytes, in file order.
    for (size_t i = 0; i < words.size() && !own.empty(); ++i) {
        const auto found = own.find(words[i]);
        if (found != own.end())
            found->second.lines.emplace_back(lines[i]);
    }
    return words;
}

// own is taken by value, so the used counters advance on a copy and the caller's map is left
// unchanged.
std::string KeywordHistoryBytes(const wxArrayString& words, OwnBytes own)
{
    std::string bytes;
    for (const wxString& word : words) {
        const auto found = own.find(word);
        // Each occurrence of a kept word takes its next original line in order. Once those run
        // out, or for any other word, the word is written as UTF-8.
        if (found != own.end() && found->second.used < found->second.lines.size())
            bytes += found->second.lines[found->second.used++];
        else
            AppendUtf8(bytes, word);
        bytes += '\n';
    }
    if (!IsUtf8WithoutMark(bytes.data(), bytes.size()))
        bytes.insert(0, BYTE_ORDER_MARK);
    return bytes;
}
