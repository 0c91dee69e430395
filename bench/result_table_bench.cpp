// The search-result table with 100,000 results (Japanese titles, descriptions of
// about 600 characters, partly Japanese): its file saved and loaded, each beside a plain write and a
// plain read of the same bytes, and the view rebuilt after a sort beside a plain
// sort of the same pointers with the same order. Prints each ratio; the table's
// own figure should stay within 3 times the plain one.
#include "core/whole_file.h"
#include "site/VideoDB.h"

#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int RESULTS = std::getenv("QUIRVEL_BENCH_RESULTS") ? std::atoi(std::getenv("QUIRVEL_BENCH_RESULTS")) : 100000;

// The best of three runs; prepare runs untimed before each.
double BestMs(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return best;
}

void Fill(VideoDB& db)
{
    wxString description;
    for (int i = 0; i < 24; ++i)
        description += wxS("\u3053\u306e\u52d5\u753b\u306f about the clip, ");
    for (int i = 0; i < RESULTS; ++i) {
        auto* entry = new DataEntry;
        entry->id = wxString::Format(wxS("sm%d"), 1000000 + i);
        entry->title = wxString::Format(wxS("\u52d5\u753b\u30bf\u30a4\u30c8\u30eb %d \u3067\u3059"), i);
        entry->pubDate = wxString::Format(wxS("%d"), 1260000000 + (i * 7919) % 10000000);
        entry->viewCount = wxString::Format(wxS("%d"), (i * 104729) % 1000000);
        entry->duration = wxString::Format(wxS("%d"), (i * 31) % 3600);
        entry->thumbnailUrl = wxString::Format(wxS("http://tn.example/smile?i=%d"), 1000000 + i);
        entry->description = description;
        entry->keywordMask = 1 + i % 3;
        db.AddEntry(entry);
    }
}

void PlainWrite(const std::string& path, const std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        std::abort();
    ::close(fd);
}

void Report(const char* what, double table, double plain)
{
    std::printf("%-28s table %8.1f ms   plain %8.1f ms   ratio %.2f %s\n", what, table, plain, table / plain,
                table <= 3 * plain ? "(within 3x)" : "(OVER 3x)");
}

}  // namespace

int main()
{
    wxInitializer toolkit;
    if (!toolkit.IsOk())
        return 2;
    char folder[] = "/tmp/quirvel-table-bench-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0 || mkdir("data", 0755) != 0)
        return 2;

    VideoDB db;
    Fill(db);
    // Both write a file that is not there yet: freeing an old file's pages is the
    // file system's work, not the table's, and would swamp both figures.
    const double save = BestMs([&] { db.Save(wxS("niconico")); }, [] { unlink("data/search-utf8.csv"); });
    std::string bytes;
    ReadWholeFile(SearchResultPath(), bytes);
    const double write = BestMs([&] { PlainWrite("data/plain.csv", bytes); }, [] { unlink("data/plain.csv"); });
    std::printf("%d results, %.1f MB\n", RESULTS, bytes.size() / 1e6);
    Report("save", save, write);

    VideoDB loaded;
    const double load = BestMs([&] { loaded.Load(); });
    const double read = BestMs([&] {
        std::string again;
        ReadWholeFile(wxS("data/plain.csv"), again);
    });
    if (loaded.GetHashMapCounts() != RESULTS)
        return 1;
    Report("load", load, read);

    for (int code : {SORT_REF_ASC, SORT_TITLE_DESC}) {
        const double view = BestMs([&] {
            loaded.HashMap2List(0, 1);
            loaded.SortResultList(code);
        });
        const double plain = BestMs([&] {
            std::vector<DataEntry*> pointers;
            pointers.reserve(RESULTS);
            for (const auto& [id, entry] : loaded.entries)
                pointers.push_back(entry);
            if (code == SORT_REF_ASC)
                std::sort(pointers.begin(), pointers.end(), [](const DataEntry* a, const DataEntry* b) {
                    return std::wcstoll(a->viewCount.wc_str(), nullptr, 10) >
                           std::wcstoll(b->viewCount.wc_str(), nullptr, 10);
                });
            else
                std::sort(pointers.begin(), pointers.end(),
                          [](const DataEntry* a, const DataEntry* b) { return a->title < b->title; });
        });
        Report(code == SORT_REF_ASC ? "view after sort REF ASC" : "view after sort TITLE DESC", view, plain);
    }
    std::string command = std::string("rm -rf ") + folder;
    return std::system(command.c_str()) == 0 ? 0 : 1;
}
