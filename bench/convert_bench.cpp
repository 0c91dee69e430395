// One conversion step of the shipped "iPad 720p" preset on a generated 30-second clip,
// through the encoder driver (generated script, Java wrapper, encoder stand-in, its end
// looked for every 100 ms) and as plain /usr/bin/ffmpeg with the same arguments, run in turns in
// a scratch copy of the staged bundle. Prints the median of each, their ratio and the
// file sizes. The driver's extra cost: the wrapper's start, the size query when Keep
// Aspect is on (off here), up to one 100 ms check before the end is seen and the
// pause after it. Goal: driver <= 1.02 x plain + 0.3 s.
#include "app/conversion_rules.h"
#include "convert/FFmpegConverter.h"
#include "convert/ReadTransCoding.h"
#include "core/event_ids.h"
#include "core/process_runners.h"
#include "tests/support/fake_main_window_link.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/unix/evtloop.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Heard about the step's end.
class EndOfStep : public wxEvtHandler {
public:
    EndOfStep()
    {
        Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) { ended |= event.GetId() == ID_FFMPEG_CONVERT_EXIT; });
    }
    bool ended = false;
};

double RunThroughDriver(const ConvertParam& step)
{
    EndOfStep end;
    FakeMainWindowLink link;  // Keep Aspect off: the step runs as given
    FFmpegConverter driver(&end, link);
    wxConsoleEventLoop loop;  // the toolkit's GUI loop needs a display
    wxEventLoopActivator active(&loop);
    ConvertParam param = step;
    const auto start = Clock::now();
    driver.Execute(&param);
    while (!end.ended) {
        loop.DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
    }
    const double seconds = Seconds(start);
    return driver.LastStepFailed() ? -1 : seconds;
}

double RunPlain(const wxString& command)
{
    const auto start = Clock::now();
    return SyncExecute(command) == 0 ? Seconds(start) : -1;
}

// A scratch copy of the staged bundle, made the working directory.
bool EnterScratchBundle(fs::path& scratch)
{
    std::error_code error;
    scratch = fs::temp_directory_path() / ("quirvel-convert-bench-" + std::to_string(getpid()));
    fs::copy(QUIRVEL_STAGED_BUNDLE, scratch, fs::copy_options::recursive, error);
    fs::create_directories(scratch / "temp", error);
    fs::current_path(scratch, error);
    return !error;
}

class BenchApp : public wxAppConsole {
public:
    int OnRun() override
    {
        fs::path scratch;
        if (!EnterScratchBundle(scratch)) {
            std::fprintf(stderr, "cannot copy the staged bundle %s\n", QUIRVEL_STAGED_BUNDLE);
            return 1;
        }
        const int result = Measure();
        std::error_code error;
        fs::current_path(fs::temp_directory_path(), error);
        fs::remove_all(scratch, error);
        return result;
    }

private:
    int Measure()
    {
        const wxString clip = wxGetCwd() + "/Clip.flv";
        if (SyncExecute("/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=640x480:rate=30 -f lavfi "
                        "-i sine=sample_rate=44100 -t 30 -c:v flv -q:v 4 -c:a libmp3lame " + ShellQuote(clip)) != 0) {
            std::fprintf(stderr, "cannot make the clip\n");
            return 1;
        }
        const ReadTransCoding presets("./cores_macosx/Transcoding-ipad.ini");
        NetworkRecord settings;  // the settings' defaults: no upscale filter, "-threads 4"
        settings.rdoUpscale = 1;
        ChainStep step;
        if (!BuildChainStep(presets.GetValueString(1, PresetCommandKey(0)), 0, MakeTemplateInputs(clip, settings, false),
                            step) || !step.runsEncoder) {
            std::fprintf(stderr, "no encoder step in preset 1\n");
            return 1;
        }
        wxString plain = step.param.command;
        plain.Replace("./cores_macosx/ffmpeg ", "/usr/bin/ffmpeg ", false);

        std::vector<double> driverTimes, plainTimes;
        wxULongLong driverSize = 0, plainSize = 0;
        for (int run = 0; run < 3; ++run) {
            plainTimes.push_back(RunPlain(plain));
            plainSize = wxFileName::GetSize(step.outputFile);
            driverTimes.push_back(RunThroughDriver(step.param));
            driverSize = wxFileName::GetSize(step.outputFile);
            if (plainTimes.back() < 0 || driverTimes.back() < 0) {
                std::fprintf(stderr, "a run failed: %s\n", static_cast<const char*>(step.param.command.utf8_str()));
                return 1;
            }
        }
        std::printf("step: %s\n", static_cast<const char*>(step.param.command.utf8_str()));
        std::printf("input:  %s bytes (30 s, 640x480, 30 fps)\n", wxFileName::GetSize(clip).ToString().utf8_str().data());
        std::printf("output: %s bytes through the driver, %s bytes plain\n", driverSize.ToString().utf8_str().data(),
                    plainSize.ToString().utf8_str().data());
        std::printf("median of 3: driver %.2f s, plain ffmpeg %.2f s\n", Median(driverTimes), Median(plainTimes));
        const double driver = Median(driverTimes), direct = Median(plainTimes);
        const double goal = 1.02 * direct + 0.3;
        std::printf("ratio driver/plain: %.2f; driver %.2f s against the goal 1.02 x plain + 0.3 s = %.2f s: %s\n",
                    driver / direct, driver, goal, driver <= goal ? "met" : "MISSED");
        return 0;
    }
};

}  // namespace

wxIMPLEMENT_APP_CONSOLE(BenchApp);
