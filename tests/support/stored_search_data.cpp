/*
 * Generates stored search data: a CSV of quoted, numbered YouTube results under a first line
 * naming the site, and a plain list of numbered words, each file written in one piece.
 */
#include "tests/support/stored_search_data.h"

#include "tests/support/scratch_bundle.h"

void WriteStoredSearchData(int results, int words, const std::string& dataDir)
{
    std::string file = "youtube\n";
    // About 120 bytes are reserved per result line so that a large count does not make the string
    // regrow again and again.
    file.reserve(size_t(results) * 120);
    for (int i = 0; i < results; ++i) {
        const std::string n = std::to_string(i);
        file += "\"yts" + n + "\",\"\xe5\x8b\x95\xe7\x94\xbb " + n + "\",\"" + std::to_string(1260000000 + i) +
                "\",\"" + n + "\",\"61\",\"http://i.test/" + n + ".jpg\",\"0\",\"1\",\"about " + n + "\"\n";
    }
    WriteFile(dataDir + "/search-utf8.csv", file);
    std::string history;
    // Word 0 is written first.
    for (int i = 0; i < words; ++i)
        history += "word " + std::to_string(i) + "\n";
    WriteFile(dataDir + "/keyword-utf8.txt", history);
}
