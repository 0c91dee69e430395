// The search-result table with 100,000 results (Japanese titles, descriptions of
// about 600 characters, partly Japanese): its file saved beside a durable write of the
// same bytes (written beside, flushed to the disk, renamed over), so that the ratio is
// the table's own work, and loaded beside a plain read of them; the view rebuilt after
// a sort beside a plain sort of the same pointers in the same order; the table's memory
// beside the figure of the wxString table it replaced; and the main window opened over
// 200,000 stored results and 10,000 stored words. Runs in a wx application under Xvfb
// in a scratch copy of the staged bundle. Each figure is printed beside its goal.
// Goals: save <= 1.5x the durable write; load <= 10x the plain read; memory <= half
// of before; the window no slower than before the table digested its text.
#include "app/frmMain.h"
#include "bench/gui_bench_app.h"
#include "app/settings_table.h"
#include "core/whole_file.h"
#include "platform/linux_startup.h"
#include "site/VideoDB.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/stored_search_data.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <malloc.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const int RESULTS = std::getenv("QUIRVEL_BENCH_RESULTS") ? std::atoi(std::getenv("QUIRVEL_BENCH_RESULTS")) : 100000;
// The table's heap for the same 100,000 results when it held wxString texts in a hash
// map and a list (measured the same way, before the table moved to UTF-8).
constexpr double BEFORE_MB = 310.6;
constexpr int STORED_RESULTS = 200000, STORED_WORDS = 10000;
// The slowest of the main window's times on this machine while the table still found
// out by its changes alone whether to write, before it digested its whole text at
// every load and save (0.83 to 0.93 s).
constexpr double WINDOW_BEFORE_S = 0.93;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The best of three runs in milliseconds; prepare runs untimed before each.
double BestMs(const std::function<void()>& work, const std::function<void()>& prepare = [] {})
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        prepare();
        const auto start = Clock::now();
        work();
        best = std::min(best, Seconds(start) * 1000);
    }
    return best;
}

void Fill(VideoDB& db)
{
    std::string description;
    for (int i = 0; i < 24; ++i)
        description += "\xe3\x81\x93\xe3\x81\xae\xe5\x8b\x95\xe7\x94\xbb\xe3\x81\xaf about the clip, ";
    for (int i = 0; i < RESULTS; ++i) {
        auto* entry = new DataEntry;
        entry->id = "sm" + std::to_string(1000000 + i);
        entry->title = "\xe5\x8b\x95\xe7\x94\xbb\xe3\x82\xbf\xe3\x82\xa4\xe3\x83\x88\xe3\x83\xab " + std::to_string(i) +
                       " \xe3\x81\xa7\xe3\x81\x99";
        entry->pubDate = std::to_string(1260000000 + (i * 7919) % 10000000);
        entry->viewCount = std::to_string((i * 104729) % 1000000);
        entry->duration = std::to_string((i * 31) % 3600);
        entry->thumbnailUrl = "http://tn.example/smile?i=" + std::to_string(1000000 + i);
        entry->description = description;
        entry->keywordMask = 1 + i % 3;
        db.AddEntry(entry);
    }
}

// What a durable store does with the bytes: writes them beside the file, flushes
// them to the disk, renames them over it and flushes the folder.
void DurableWrite(const std::string& path, const std::string& bytes)
{
    const std::string fresh = path + ".new";
    const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (std::rename(fresh.c_str(), path.c_str()) != 0)
        std::abort();
    const size_t slash = path.rfind('/');
    const std::string folderPath = slash == std::string::npos ? "." : path.substr(0, slash);
    const int folder = ::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || ::fsync(folder) != 0)
        std::abort();
    ::close(folder);
}

// Reads the whole file into a buffer of its size. The buffer is made and touched
// before: on this virtual machine the first touch of fresh memory costs from 10 ms
// to over a second for 90 MB, which would swamp the read itself.
void PlainRead(const std::string& path, std::string& buffer)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        std::abort();
    size_t used = 0;
    for (ssize_t got; used < buffer.size() && (got = ::read(fd, &buffer[used], buffer.size() - used)) > 0;)
        used += size_t(got);
    ::close(fd);
    if (used != buffer.size())
        std::abort();
}

double HeapMB()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / 1e6;
}

// Beside the plain work (a plain sort or read, or the durable write).
void Report(const char* what, double table, const char* reference, double plain, double limit)
{
    std::printf("%-28s table %8.1f ms   %-7s %8.1f ms   ratio %.2f, goal <= %gx: %s\n", what, table, reference, plain,
                table / plain, limit, table <= limit * plain ? "met" : "MISSED");
}

bool MeasureTable()
{
    VideoDB db;
    Fill(db);
    // Both write a file that is not there yet: freeing an old file's pages is the
    // file system's work, not the table's, and would swamp both figures. A mark
    // changed before each save gives the table something to write.
    const double save = BestMs([&] { db.Save(wxS("niconico")); }, [&] {
        unlink("data/search-utf8.csv");
        db.SetSelected(*db.entries.front(), !db.entries.front()->selected);
    });
    std::string bytes;
    ReadWholeFile(SearchResultPath(), bytes);
    const double write = BestMs([&] { DurableWrite("data/plain.csv", bytes); }, [] { unlink("data/plain.csv"); });
    std::printf("%d results, %.1f MB\n", RESULTS, bytes.size() / 1e6);
    Report("save", save, "durable", write, 1.5);

    const double heapBefore = HeapMB();
    auto* loaded = new VideoDB;
    const double load = BestMs([&] { loaded->Load(); });
    loaded->HashMap2List(0, 1);
    const double memory = HeapMB() - heapBefore;
    std::string buffer(bytes.size(), '\0');
    const double read = BestMs([&] { PlainRead("data/plain.csv", buffer); });
    if (loaded->GetHashMapCounts() != RESULTS)
        return false;
    Report("load", load, "plain", read, 10);
    std::printf("%-28s now %.1f MB   before %.1f MB   goal <= %.1f MB: %s\n", "table memory (loaded, viewed)",
                memory, BEFORE_MB, BEFORE_MB / 2, memory <= BEFORE_MB / 2 ? "met" : "MISSED");

    for (int code : {SORT_REF_ASC, SORT_TITLE_DESC}) {
        const double view = BestMs([&] {
            loaded->HashMap2List(0, 1);
            loaded->SortResultList(code);
        });
        const double plain = BestMs([&] {
            std::vector<DataEntry*> pointers;
            pointers.reserve(loaded->entries.size());
            for (const auto& entry : loaded->entries)
                pointers.push_back(entry.get());
            if (code == SORT_REF_ASC)
                std::stable_sort(pointers.begin(), pointers.end(), [](const DataEntry* a, const DataEntry* b) {
                    return std::atoll(a->viewCount.c_str()) > std::atoll(b->viewCount.c_str());
                });
            else
                std::stable_sort(pointers.begin(), pointers.end(),
                                 [](const DataEntry* a, const DataEntry* b) { return a->title < b->title; });
        });
        Report(code == SORT_REF_ASC ? "view after sort REF ASC" : "view after sort TITLE DESC", view, "plain", plain,
               3);
    }
    delete loaded;
    return true;
}

// The main window over a stored result file of 200,000 results and 10,000 words,
// from its constructor until it is on screen.
bool MeasureWindow()
{
    WriteStoredSearchData(STORED_RESULTS, STORED_WORDS);

    const auto start = Clock::now();
    auto* frame = new frmMain(nullptr);
    const bool shown = WaitUntil([&] { return frame->IsShownOnScreen(); }, 60000);
    const double seconds = Seconds(start);
    frame->Destroy();
    ProcessPendingEvents();
    std::printf("%-28s %.2f s (%d stored results, %d stored words), goal <= %.2f s (before): %s\n",
                "main window on screen", seconds, STORED_RESULTS, STORED_WORDS, WINDOW_BEFORE_S,
                shown && seconds <= WINDOW_BEFORE_S ? "met" : "MISSED");
    return shown;
}

}  // namespace

int MeasureBench()
{
    ScratchBundle bundle;
    wxMkdir("./data");
    wxFileConfig config(SETTINGS_APP_NAME, wxEmptyString, SettingsFileName(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    config.Write("param/LastUsedDay", wxDateTime::Now().Format("%x"));  // no update check at start
    config.Flush();
    AppArgv0 = bundle.Program();
    return MeasureTable() && MeasureWindow() ? 0 : 1;
}
