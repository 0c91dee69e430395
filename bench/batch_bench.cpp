// A batch of ITEMS niconico entries from the fake site on loopback through the real main
// window (downloader, conversion chain, encoder driver, command wrapper), beside ITEMS
// plain curl downloads of the same media and ITEMS plain ffmpeg runs of the command lines
// the chain logged, all in one run. Batches: "Original" three times (memory and
// descriptors of this process after each), then "iPad 720p" with Keep Aspect on. Then
// one conversion step through the encoder driver with Keep Aspect on and off against
// plain ffmpeg with the same command, and the program's own start: the time to its
// window and its memory once idle. Each goal is printed beside its figure as met or
// missed.
#include "app/conversion_rules.h"
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/settings_table.h"
#include "bench/gui_bench_app.h"
#include "convert/FFmpegConverter.h"
#include "convert/ReadTransCoding.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/hosts.h"
#include "core/process_runners.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/textfile.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ITEMS = 10;
constexpr int BATCH_DEADLINE_MS = 900000;
constexpr int PRESET_ORIGINAL = 0;
constexpr int PRESET_IPAD_720P = 1;
const std::string NICO = "http://" QUIRVEL_HOST_NICO;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

const char* Verdict(bool met)
{
    return met ? "met" : "MISSED";
}

std::string Id(int item)
{
    return "batch" + std::to_string(item);
}

// Resident memory of a process in MiB, from its status file.
double ResidentMiB(const std::string& pid)
{
    const std::string status = ReadFile("/proc/" + pid + "/status");
    const size_t at = status.find("VmRSS:");
    return at == std::string::npos ? -1 : std::stod(status.substr(at + 6)) / 1024;
}

int OpenDescriptors()
{
    int count = 0;
    std::error_code ignored;
    for (auto it = fs::directory_iterator("/proc/self/fd", ignored); it != fs::directory_iterator(); ++it)
        ++count;
    return count;
}

class Bench {
public:
    Bench() : site(FakeSite::Get()), outDir(bundle.Root() + "/out"), plainDir(bundle.Root() + "/plain") {}
    ~Bench()
    {
        if (frame)
            frame->Destroy();
        ProcessPendingEvents();
    }
    Bench(const Bench&) = delete;
    Bench& operator=(const Bench&) = delete;

    int Run()
    {
        if (site.HttpPort() == 0 || !Prepare())
            return 1;
        ChildStart();
        const double curl = PlainCurl();
        if (curl < 0)
            return 1;

        std::vector<double> original;
        for (int round = 0; round < 3; ++round) {
            const double seconds = Batch(PRESET_ORIGINAL, ".flv");
            if (seconds < 0)
                return 1;
            original.push_back(seconds);
            memory.push_back(ResidentMiB("self"));
            descriptors.push_back(OpenDescriptors());
        }
        const double ipad = Batch(PRESET_IPAD_720P, ".mp4");
        if (ipad < 0)
            return 1;
        const double ffmpeg = PlainFfmpeg();
        if (ffmpeg < 0)
            return 1;
        PrintBatches(curl, Median(original), ipad, ffmpeg);
        if (!ConversionSteps())
            return 1;
        return ProgramStart() ? 0 : 1;
    }

private:
    bool Prepare()
    {
        // The program never runs with the stand-ins' call log, which starts Python for
        // every encoder call.
        unsetenv("QUIRVEL_PLATFORM_LOG");
        std::printf("load average at the start (other work on this machine): %s", ReadFile("/proc/loadavg").c_str());
        site.WriteCurlrc(bundle.Home());
        mkdir(outDir.c_str(), 0755);
        mkdir(plainDir.c_str(), 0755);
        // Today's date as the update check compares it: no update check at the start.
        wxFileConfig config(SETTINGS_APP_NAME, wxEmptyString, SettingsFileName(), wxEmptyString,
                            wxCONFIG_USE_LOCAL_FILE);
        config.Write("param/LastUsedDay", wxDateTime::Now().Format("%x"));
        config.Flush();
        // Unmeasured: the site makes its media on the first request.
        if (CurlOne(0) < 0)
            return false;
        frame = new frmMain(nullptr);
        ProcessPendingEvents();
        frame->outputFolderText->ChangeValue(wxString::FromUTF8(outDir));
        frame->fileNameChoice->SetSelection(CurlParam::NAME_VIDEO_ID);
        frame->youTubeQualityChoice->SetSelection(0);  // FLV: the download keeps its own extension
        frame->keepAspectCheck->SetValue(true);
        frame->saveFlvCheck->SetValue(false);
        frame->imageEnhanceCheck->SetValue(false);
        frame->digestPhotoCheck->SetValue(false);
        return true;
    }

    // What one child costs this process, at its present size: SyncExecute of a
    // command that does nothing.
    static void ChildStart()
    {
        constexpr int CHILDREN = 100;
        const auto start = Clock::now();
        for (int i = 0; i < CHILDREN; ++i)
            SyncExecute("/bin/true");
        std::printf("one child (SyncExecute of /bin/true) from this process at %.0f MiB: %.2f ms\n",
                    ResidentMiB("self"), Seconds(start) * 1000 / CHILDREN);
    }

    double CurlOne(int item)
    {
        const auto start = Clock::now();
        std::string meter;
        const std::string address = NICO + "/bench/media?v=" + Id(item) + ".1";
        if (RunProgram({"/usr/bin/curl", "-A", "Mozilla/5.0", "-L", "-o", PlainFile(item), address}, &meter) != 0) {
            std::fprintf(stderr, "plain curl failed: %s\n", meter.c_str());
            return -1;
        }
        return Seconds(start);
    }

    double PlainCurl()
    {
        double total = 0;
        for (int item = 0; item < ITEMS; ++item) {
            const double seconds = CurlOne(item);
            if (seconds < 0)
                return -1;
            total += seconds;
        }
        return total;
    }

    // One batch of every item through the window, from "Rec Start" until the controls
    // come back; -1 when it fails or leaves an item without its file.
    double Batch(int preset, const std::string& extension)
    {
        std::error_code ignored;
        fs::remove_all(outDir, ignored);  // an existing download would be kept, not fetched
        mkdir(outDir.c_str(), 0755);
        std::string list;
        for (int item = 0; item < ITEMS; ++item)
            list += NICO + "/watch/" + Id(item) + "\n";
        frame->outputFormatChoice->SetSelection(preset);
        frame->mainNotebook->SetSelection(CurlParam::MODE_BATCH);
        frame->batchList->ChangeValue(wxString::FromUTF8(list));

        const auto start = Clock::now();
        wxCommandEvent click(wxEVT_BUTTON, ID_BUTTON_START);
        click.SetEventObject(frame->FindWindow(ID_BUTTON_START));
        frame->ProcessWindowEvent(click);
        if (!WaitUntil([&] { return frame->recButton->IsEnabled(); }, BATCH_DEADLINE_MS)) {
            std::fprintf(stderr, "the batch did not end\n");
            return -1;
        }
        const double seconds = Seconds(start);
        ProcessPendingEvents();
        for (int item = 0; item < ITEMS; ++item) {
            if (!FileExists(OutFile(item, extension))) {
                std::fprintf(stderr, "the batch left no %s; status \"%s\"; in the folder:", OutFile(item, extension).c_str(),
                             static_cast<const char*>(frame->GetTitle().utf8_str()));
                std::error_code ignored;
                for (const auto& entry : fs::directory_iterator(outDir, ignored))
                    std::fprintf(stderr, " %s", entry.path().filename().c_str());
                std::fprintf(stderr, "\n");
                return -1;
            }
        }
        if (!frame->errorList.empty() || !AnsweredDialogs().empty()) {
            std::fprintf(stderr, "the batch reported failures\n");
            return -1;
        }
        return seconds;
    }

    // The encoder command lines the last batch logged, each run by /usr/bin/ffmpeg on a
    // copy of the same download.
    double PlainFfmpeg()
    {
        wxTextFile log(TempDir() + "CommandLog.txt");
        if (!log.Open())
            return -1;
        double total = 0;
        int runs = 0;
        for (wxString line = log.GetFirstLine(); !log.Eof(); line = log.GetNextLine()) {
            if (!line.StartsWith("./cores_macosx/ffmpeg "))
                continue;
            fs::copy_file(PlainFile(runs), OutFile(runs, ".flv"), fs::copy_options::overwrite_existing);
            line.Replace("./cores_macosx/ffmpeg ", "/usr/bin/ffmpeg ", false);
            wxString out, err;
            const auto start = Clock::now();
            if (SyncExecute(line, out, err) != 0) {
                std::fprintf(stderr, "plain ffmpeg failed: %s\n", static_cast<const char*>(err.utf8_str()));
                return -1;
            }
            total += Seconds(start);
            ++runs;
        }
        if (runs != ITEMS) {
            std::fprintf(stderr, "the log holds %d encoder commands, not %d\n", runs, ITEMS);
            return -1;
        }
        std::printf("encoder step: %s\n", static_cast<const char*>(log.GetLastLine().utf8_str()));
        return total;
    }

    void PrintBatches(double curl, double original, double ipad, double ffmpeg) const
    {
        std::printf("media: %llu bytes of FLV per item, %d items; per item: plain curl %.3f s, plain ffmpeg %.2f s\n",
                    static_cast<unsigned long long>(fs::file_size(PlainFile(0))), ITEMS, curl / ITEMS, ffmpeg / ITEMS);
        const double overhead = (original - curl) / ITEMS;
        std::printf("batch \"Original\" (median of 3): %.2f s, %.3f s per item, %+.3f s per item over plain curl "
                    "(ratio %.2f) against +0.6 s: %s\n",
                    original, original / ITEMS, overhead, original / curl, Verdict(overhead <= 0.6));
        const double ratio = ipad / (curl + ffmpeg);
        std::printf("batch \"iPad 720p\", Keep Aspect on: %.2f s, %.3f s per item, %+.3f s per item over plain "
                    "curl + plain ffmpeg; ratio %.2f against 1.3: %s\n",
                    ipad, ipad / ITEMS, (ipad - curl - ffmpeg) / ITEMS, ratio, Verdict(ratio <= 1.3));
        std::printf("this process after each \"Original\" batch: %.1f, %.1f, %.1f MiB; %d, %d, %d descriptors; "
                    "no growth (descriptors equal, memory within 1 MiB): %s\n",
                    memory[0], memory[1], memory[2], descriptors[0], descriptors[1], descriptors[2],
                    Verdict(descriptors[2] <= descriptors[0] && memory[2] - memory[0] <= 1.0));
    }

    // One step of "iPad 720p" through a driver of its own (the window's box decides
    // Keep Aspect), against plain ffmpeg with the command the driver logged.
    bool ConversionSteps()
    {
        const ReadTransCoding presets("./cores_macosx/Transcoding-ipad.ini");
        NetworkRecord settings;
        settings.rdoUpscale = 1;
        const wxString input = wxString::FromUTF8(OutFile(0, ".flv"));
        fs::copy_file(PlainFile(0), OutFile(0, ".flv"), fs::copy_options::overwrite_existing);
        ChainStep step;
        if (!BuildChainStep(presets.GetValueString(PRESET_IPAD_720P, PresetCommandKey(0)), 0,
                            MakeTemplateInputs(input, settings, false), step)) {
            std::fprintf(stderr, "no encoder step in the preset\n");
            return false;
        }
        for (const bool keepAspect : {true, false}) {
            frame->keepAspectCheck->SetValue(keepAspect);
            std::vector<double> driverTimes, plainTimes;
            wxString logged;
            for (int run = 0; run < 3; ++run) {
                driverTimes.push_back(ThroughDriver(step.param, logged));
                plainTimes.push_back(PlainStep(logged));
                if (driverTimes.back() < 0 || plainTimes.back() < 0)
                    return false;
            }
            const double driver = Median(driverTimes), plain = Median(plainTimes);
            std::printf("conversion step, Keep Aspect %s (median of 3): driver %.2f s, plain ffmpeg %.2f s, "
                        "%+.2f s (ratio %.2f)%s\n",
                        keepAspect ? "on" : "off", driver, plain, driver - plain, driver / plain,
                        keepAspect ? (std::string(" against +0.6 s: ") + Verdict(driver - plain <= 0.6)).c_str() : "");
        }
        frame->keepAspectCheck->SetValue(true);
        return true;
    }

    double ThroughDriver(const ConvertParam& step, wxString& logged)
    {
        struct End : wxEvtHandler {
            End()
            {
                Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& e) { ended |= e.GetId() == ID_FFMPEG_CONVERT_EXIT; });
            }
            bool ended = false;
        } end;
        FFmpegConverter driver(&end, *frame);
        ConvertParam param = step;
        const auto start = Clock::now();
        driver.Execute(&param);
        if (!WaitUntil([&] { return end.ended; }, BATCH_DEADLINE_MS) || driver.LastStepFailed())
            return -1;
        const double seconds = Seconds(start);
        wxTextFile log(TempDir() + "CommandLog.txt");
        if (!log.Open())
            return -1;
        logged = log.GetLastLine();
        return seconds;
    }

    static double PlainStep(wxString command)
    {
        command.Replace("./cores_macosx/ffmpeg ", "/usr/bin/ffmpeg ", false);
        const auto start = Clock::now();
        return SyncExecute(command) == 0 ? Seconds(start) : -1;
    }

    // The program itself started from its bundle: until its window shows, and its
    // memory once it has sat idle.
    bool ProgramStart() const
    {
        const auto start = Clock::now();
        const int pid = StartProgram({bundle.Program()}, bundle.Root() + "/program-output.txt", bundle.MacOS());
        if (pid < 0)
            return false;
        const bool shown = WaitUntil([&] {
            std::string ids;
            RunProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid), "--name", "."}, &ids);
            return !ids.empty();
        }, 20000);
        const double seconds = Seconds(start);
        // Idle: nothing asked of it for two seconds.
        WaitUntil([&] { return Seconds(start) > seconds + 2; }, 5000);
        const double resident = ResidentMiB(std::to_string(pid));
        StopProgram(pid);
        if (!shown) {
            std::fprintf(stderr, "the program showed no window\n");
            return false;
        }
        std::printf("program start to window: %.2f s against 1 s: %s\n", seconds, Verdict(seconds < 1));
        std::printf("program idle: %.1f MiB resident against 60 MB (57.2 MiB): %s\n", resident,
                    Verdict(resident * 1024 * 1024 < 60e6));
        return true;
    }

    std::string PlainFile(int item) const { return plainDir + "/" + Id(item) + ".flv"; }
    std::string OutFile(int item, const std::string& extension) const { return outDir + "/" + Id(item) + extension; }

    ScratchBundle bundle;
    FakeSite& site;
    const std::string outDir, plainDir;
    frmMain* frame = nullptr;
    std::vector<double> memory;
    std::vector<int> descriptors;
};

}  // namespace

int MeasureBench()
{
    Bench bench;
    return bench.Run();
}
