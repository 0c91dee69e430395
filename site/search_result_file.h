// The lines of the search-result file, written and read straight between UTF-8
// bytes and the entries' texts, since the file holds every result of a search.
//
//   "id","title","pubDate","viewCount","duration","thumbnailUrl","1","3","description"
//
// Nothing is escaped; a line end inside a field is written as a blank, so that the
// file stays one result a line.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <memory>

struct DataEntry;

class FileReplacement;

// Writes the file through a buffer of its own.
class ResultFileWriter {
public:
    explicit ResultFileWriter(FileReplacement& target) : target(target) {}
    void Text(const wxString& text);  // as UTF-8, line ends as blanks
    void Ascii(const char* text, size_t length);
    void Number(long long value);
    void Entry(const DataEntry& entry);  // one line without its line feed
    // Writes what the buffer holds; false once any write failed.
    bool Flush();

private:
    char* Room(size_t bytes);  // at least that many bytes free at the end
    FileReplacement& target;
    std::unique_ptr<char[]> buffer;
    size_t used = 0, capacity = 0;
    bool ok = true;
};

// Reads the lines of the file; keeps one scratch buffer for all of them.
class ResultFileReader {
public:
    // The entry of one line (without its line end); false for a line that is no entry.
    bool Entry(const char* line, size_t length, DataEntry& entry);
    void Text(const char* bytes, size_t length, wxString& text);  // invalid bytes become U+FFFD

private:
    std::unique_ptr<wchar_t[]> scratch;
    size_t capacity = 0;
};

// The leading decimal number of a field (blanks and a sign allowed), 0 when none.
long long FieldNumber(const char* bytes, size_t length);
