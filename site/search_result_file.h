// The lines of the search-result file, copied straight between its UTF-8 bytes and
// the entries' texts, since the file holds every result of a search.
//
//   "id","title","pubDate","viewCount","duration","thumbnailUrl","1","3","description"
//
// Nothing is escaped; the table keeps no line end inside a field, so the file stays
// one result a line.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

struct DataEntry;

// Where the file's bytes go, in pieces: the file, or a digest of them. False when
// they could not be written.
using ResultFileSink = std::function<bool(const char* bytes, size_t length)>;

// Writes the file through a buffer of its own.
class ResultFileWriter {
public:
    explicit ResultFileWriter(ResultFileSink target) : target(std::move(target)) {}
    void Bytes(const char* bytes, size_t length);
    void Bytes(const std::string& bytes) { Bytes(bytes.data(), bytes.size()); }
    void Number(long long value);
    void Entry(const DataEntry& entry);  // one line without its line feed
    // Writes what the buffer holds; false once any write failed.
    bool Flush();

private:
    ResultFileSink target;
    std::unique_ptr<char[]> buffer;
    size_t used = 0, capacity = 0;
    bool ok = true;
};

// The entry of one line (without its line end); false for a line that is no entry.
bool ReadResultLine(const char* line, size_t length, DataEntry& entry);
