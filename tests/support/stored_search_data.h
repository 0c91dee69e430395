// Large stored search data for the start-up tests and benchmarks: a result file and a
// word history of generated entries, by default in ./data/ of the current bundle.
#pragma once

#include <string>

// dataDir + "/search-utf8.csv" with that many YouTube results ("yts0", "yts1", ...)
// and dataDir + "/keyword-utf8.txt" with that many words ("word 0" the oldest).
void WriteStoredSearchData(int results, int words, const std::string& dataDir = "./data");
