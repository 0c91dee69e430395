// One niconico download of a 96 MiB FLV from the fake site on loopback, through the
// program's downloader (watch page, player page and play key through the Java wrapper,
// then the media through the wrapper and curl, its end looked for every 100 ms), timed from
// Execute to the completion event; against plain curl fetching the same media address
// with the same options. Rounds alternate which goes first. Prints the median of each,
// their ratio and the file's size; each download is checked byte for byte against the
// plain one. The downloader's extra cost: the page fetches before the media (each a
// wrapper and a curl start), up to one 100 ms check before the end is seen, and the
// pause after it. Goal: downloader <= plain curl + 0.75 s.
#include "bench/gui_bench_app.h"
#include "bench/site_bench.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/hosts.h"
#include "site/CurlDownloader.h"
#include "site/CurlParam.h"
#include "site/ServerDefinedParam.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/gui_test.h"

#include <wx/event.h>
#include <wx/filename.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const VIDEO_ID = "bench96";
const std::string MEDIA_ADDRESS = "http://" QUIRVEL_HOST_NICO "/bench/media?v=bench96.1";
constexpr int ROUNDS = 5;
constexpr int DEADLINE_MS = 120000;

// Hears the downloader's end: its completion event, or an error before any download.
class DownloadEnd : public wxEvtHandler {
public:
    DownloadEnd()
    {
        Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
            if (event.GetId() == ID_CURL_DOWNLOAD_COMPLETE)
                completed = true;
            if (event.GetId() == ID_CURL_DOWNLOAD_ERROR) {
                failed = true;
                error = event.GetString().utf8_string();
            }
        });
    }
    bool completed = false, failed = false;
    std::string error;
};

struct Round {
    double seconds = -1;       // Execute to the completion event
    double startSeconds = -1;  // Execute's return: the download child has started
};

Round RunThroughDownloader(ServerDefinedParam& serverParams, const std::string& outputFolder)
{
    DownloadEnd end;
    FakeMainWindowLink link;
    CurlDownloader downloader(&end, link);
    CurlParam job;
    job.mode = CurlParam::MODE_SIMPLE;
    job.fileNameType = CurlParam::NAME_VIDEO_ID;
    job.url = wxS("http://" QUIRVEL_HOST_NICO "/watch/") + wxString(VIDEO_ID);
    job.outputFolder = wxString::FromUTF8(outputFolder + "/");
    job.tempFolder = TempDir();
    job.serverParams = &serverParams;

    Round round;
    const auto start = Clock::now();
    downloader.Execute(&job);
    round.startSeconds = Seconds(start);
    if (!WaitUntil([&] { return end.completed || end.failed; }, DEADLINE_MS) || end.failed) {
        std::fprintf(stderr, "the downloader did not complete: %s\n", end.error.c_str());
        return Round();
    }
    round.seconds = Seconds(start);
    return round;
}

double RunPlainCurl(const std::string& file)
{
    std::string meter;
    const auto start = Clock::now();
    const int status = RunProgram({"/usr/bin/curl", "-A", "Mozilla/5.0", "-L", "-o", file, MEDIA_ADDRESS}, &meter);
    if (status != 0) {
        std::fprintf(stderr, "plain curl failed (%d): %s\n", status, meter.c_str());
        return -1;
    }
    return Seconds(start);
}

bool SameFiles(const std::string& a, const std::string& b)
{
    return RunProgram({"cmp", "-s", a, b}) == 0;
}

}  // namespace

int MeasureBench()
{
    ScratchBundle bundle;
    if (!PrepareFakeSite(bundle))
        return 1;
    const std::string outputFolder = bundle.Root() + "/out";
    const std::string downloaded = outputFolder + "/" + VIDEO_ID + ".flv";
    const std::string plain = bundle.Root() + "/plain.flv";
    wxFileName::Mkdir(wxString::FromUTF8(outputFolder));
    ServerDefinedParam serverParams;

    // Unmeasured: the site makes its media on the first request.
    if (RunPlainCurl(plain) < 0)
        return 1;
    const wxULongLong size = wxFileName::GetSize(wxString::FromUTF8(plain));

    std::vector<double> programTimes, startTimes, curlTimes;
    for (int i = 0; i < ROUNDS; ++i) {
        const bool curlFirst = i % 2 == 0;
        if (curlFirst)
            curlTimes.push_back(RunPlainCurl(plain));
        if (FileExists(downloaded))
            wxRemoveFile(wxString::FromUTF8(downloaded));  // else the simple mode asks before overwriting
        const Round round = RunThroughDownloader(serverParams, outputFolder);
        if (!curlFirst)
            curlTimes.push_back(RunPlainCurl(plain));
        if (round.seconds < 0 || curlTimes.back() < 0)
            return 1;
        if (!AnsweredDialogs().empty()) {
            std::fprintf(stderr, "the downloader asked: %s\n", AnsweredDialogs().front().c_str());
            return 1;
        }
        if (!SameFiles(downloaded, plain)) {
            std::fprintf(stderr, "the downloaded file differs from plain curl's\n");
            return 1;
        }
        programTimes.push_back(round.seconds);
        startTimes.push_back(round.startSeconds);
    }

    const double program = Median(programTimes), start = Median(startTimes), curl = Median(curlTimes);
    std::printf("download: %s bytes (%.0f MiB FLV) from the fake niconico site on 127.0.0.1\n",
                size.ToString().utf8_str().data(), size.ToDouble() / (1 << 20));
    std::printf("median of %d: downloader %.2f s (child started after %.2f s), plain curl %.2f s\n", ROUNDS,
                program, start, curl);
    std::printf("ratio downloader/plain curl: %.2f; downloader - plain curl = %+.2f s against the goal +0.75 s: %s\n",
                program / curl, program - curl, program - curl <= 0.75 ? "met" : "MISSED");
    return 0;
}
