// The encoder driver running real steps in a scratch bundle: the encoder through the
// generated script and the Java wrapper, other programs directly under the shell. Its
// main window is a fake link.
#include "app/conversion_rules.h"
#include "app/frmMain.h"
#include "convert/FFmpegConverter.h"
#include "core/command_log.h"
#include "core/event_ids.h"
#include "tests/gui/convert_fixture.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/filefn.h>
#include <wx/utils.h>

#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <memory>
#include <regex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace convert_test;

namespace {

class ConverterTest : public testing::Test {
protected:
    void SetUp() override
    {
        mkdir("temp", 0700);
        events.Attach(&driver);
    }
    void TearDown() override { CloseMainWindow(window); }

    ConvertParam Encoder(const std::string& options, const std::string& output, int index = 0)
    {
        ConvertParam param;
        param.command = "./cores_macosx/ffmpeg -y -nostdin " + options + " " + output;
        param.outputFile = output;
        param.inputFile = "clip.flv";
        param.commandIndex = index;
        return param;
    }

    ScratchBundle bundle;
    ConverterEvents events;
    FakeMainWindowLink link;
    FFmpegConverter driver{&events, link};
    frmMain* window = nullptr;  // the real main window, where a test opens it
};

}  // namespace

TEST_F(ConverterTest, EncoderStepTicksAndCompletes)
{
    MakeClip("clip.flv", 4, "320x240", 25);
    // Read at the clip's own pace, so that the step lasts about four seconds.
    const ConvertParam param = Encoder("-re -i clip.flv -c:v libx264 -c:a aac", "out.mp4", 3);
    ASSERT_TRUE(RunStep(driver, events, param));

    ASSERT_GE(events.events.size(), 4u);
    EXPECT_EQ(ID_FFMPEG_CONVERT_START, events.events.front().id);
    EXPECT_EQ("ffmpeg", events.events.front().text);
    const ConverterEvent& complete = events.events[events.events.size() - 2];
    EXPECT_EQ(ID_FFMPEG_CONVERT_COMPLETE, complete.id);
    EXPECT_EQ("out.mp4", complete.text);
    EXPECT_EQ(3, complete.value);
    EXPECT_EQ(ID_FFMPEG_CONVERT_EXIT, events.events.back().id);
    EXPECT_EQ("", events.events.back().text);
    ASSERT_GE(events.Count(ID_FFMPEG_CONVERT_TIMER), 2);
    EXPECT_FALSE(driver.LastStepFailed());

    // ffmpeg 5.1 writes "time=00:00:02.00": the percent form counts its seconds.
    // A tick before the wrapper has made its log finds no progress; one before the
    // encoder has written "Duration:" (a slow start) counts seconds. Once the
    // duration is known, every tick is in percent.
    const std::regex percentForm("[0-9]+\\.[0-9] % Converted\\.\\.\\.");
    const std::regex secondsForm("[0-9]+s Processing\\.\\.\\.");
    bool durationKnown = false;
    for (const wxString& text : events.progressTexts) {
        if (text.empty())
            continue;
        const bool percent = std::regex_match(text.ToStdString(), percentForm);
        durationKnown = durationKnown || percent;
        EXPECT_TRUE(percent || (!durationKnown && std::regex_match(text.ToStdString(), secondsForm))) << text;
    }
    EXPECT_TRUE(durationKnown);
    EXPECT_GT(*std::max_element(events.percents.begin(), events.percents.end()), 0.0);
    EXPECT_TRUE(wxFileExists("temp/_stderr_copy.txt"));

    EXPECT_EQ(param.command + "\n", ReadFile("temp/CommandLog.txt"));
    EXPECT_EQ("#!/bin/sh\n/usr/bin/java -Dfile.encoding=UTF-8 -classpath cores_macosx CommandConvStderr " +
                  param.command + "\nexit $?\n",
              ReadFile("cores_macosx/command_conv.sh"));

    // Nothing runs any more: a cancel leaves the finished output alone.
    driver.Cancel();
    EXPECT_TRUE(wxFileExists("out.mp4"));
}

TEST_F(ConverterTest, FailedEncoderStepIsReported)
{
    MakeClip("clip.flv", 1, "160x120", 25);
    // Exits with 0 but leaves no file where the step said it would.
    ConvertParam elsewhere = Encoder("-i clip.flv -t 0.2", "b.mp4");
    elsewhere.outputFile = "elsewhere.mp4";
    const struct {
        const char* name;
        ConvertParam param;
        bool failed;
    } cases[] = {
        {"no input", Encoder("-i missing.flv", "a.mp4"), true},
        {"output elsewhere", elsewhere, true},
        // Starts past the end: exits with 0 and leaves an MP4 of 262 bytes without a stream.
        {"no stream in the output", Encoder("-i clip.flv -ss 100", "d.mp4"), true},
        // The file says what it holds, whatever the encoder's log leaves out.
        {"log lists no stream", Encoder("-v error -i clip.flv -t 0.2", "e.mp4"), false},
        {"fine", Encoder("-i clip.flv -t 0.2", "c.mp4"), false},
        {"sound only", Encoder("-i clip.flv -t 0.2 -vn", "f.m4a"), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(RunStep(driver, events, c.param)) << c.name;
        EXPECT_EQ(1, events.Count(ID_FFMPEG_CONVERT_COMPLETE)) << c.name;
        EXPECT_EQ(c.failed, driver.LastStepFailed()) << c.name;
    }
}

TEST_F(ConverterTest, CancelKillsTheEncoderAndRemovesItsOutput)
{
    MakeClip("clip.flv", 20, "320x240", 25);
    ConvertParam param = Encoder("-re -i clip.flv -c:v libx264", "cancelled-output.mp4");
    driver.Execute(&param);
    ASSERT_TRUE(WaitUntil([&] { return events.Count(ID_FFMPEG_CONVERT_TIMER) > 0 && wxFileExists("cancelled-output.mp4"); }));
    ASSERT_GT(ProcessesMentioning("cancelled-output.mp4"), 0);

    driver.Cancel();
    EXPECT_TRUE(WaitUntil([] { return ProcessesMentioning("cancelled-output.mp4") == 0; }, 5000));
    EXPECT_FALSE(wxFileExists("cancelled-output.mp4"));

    // The cancelled step never completes: the next step's events are the only ones.
    ConvertParam next;
    next.command = "true";
    next.commandIndex = 7;
    ASSERT_TRUE(RunStep(driver, events, next));
    ASSERT_EQ(1, events.Count(ID_FFMPEG_CONVERT_COMPLETE));
    EXPECT_EQ(7, events.events[events.events.size() - 2].value);
}

// Whether this program has a child shell running the generated script and it has
// ended (a zombie that no tick has reaped yet). Reads /proc: no child of ours starts.
bool ScriptShellHasEnded()
{
    DIR* proc = opendir("/proc");
    bool found = false, ended = true;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        const std::string stat = ReadFile(std::string("/proc/") + entry->d_name + "/stat");
        const size_t close = stat.rfind(')');
        if (stat.find("(command_conv.sh)") == std::string::npos || close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) != 2 || parent != getpid())
            continue;
        found = true;
        ended = ended && state == 'Z';
    }
    if (proc)
        closedir(proc);
    return found && ended;
}

// A step whose child has just ended when Stop comes, before a tick has seen it: its
// output is finished and stays, and its completion never reaches the next step.
TEST_F(ConverterTest, CancelAfterTheStepHasEndedKeepsItsOutputAndPostsNothing)
{
    MakeClip("clip.flv", 1, "160x120", 25);
    ConvertParam param = Encoder("-i clip.flv -t 0.2", "ended.mp4");
    driver.Execute(&param);
    // No events are handled here, so no tick can come.
    for (int waited = 0; waited < 60000 && !ScriptShellHasEnded(); waited += 10)
        wxMilliSleep(10);
    ASSERT_TRUE(ScriptShellHasEnded());

    driver.Cancel();
    EXPECT_TRUE(wxFileExists("ended.mp4"));
    // Ten ticks' time for a completion that must not come (the main window would
    // take it for the next run's).
    EXPECT_FALSE(WaitUntil([&] { return events.Count(ID_FFMPEG_CONVERT_COMPLETE) > 0; }, 1000));
}

TEST_F(ConverterTest, OtherProgramsRunUnderTheShell)
{
    MakeClip(bundle.MacOS() + "/Clip.flv", 2, "160x120", 25);
    WriteFile("temp/_info.Quirvel.utf8.txt",
              "Clip\n2024_01_01_00_00_00\n" + bundle.MacOS() + "/Clip.flv\n" + bundle.MacOS() + "\n./temp/\n_sheet\n");
    const DigestRecord digest = {"80", "60", "1", "1", "0", "1", "1", ""};
    ASSERT_TRUE(RunStep(driver, events, DigestStep(digest)));

    EXPECT_EQ("Snap", events.events.front().text);
    EXPECT_EQ(-1, events.events[events.events.size() - 2].value);
    EXPECT_EQ("", events.events[events.events.size() - 2].text);
    EXPECT_TRUE(wxFileExists("Clip_sheet.jpg"));
    EXPECT_FALSE(wxFileExists("cores_macosx/command_conv.sh")) << "not wrapped";
    EXPECT_EQ("./Snap -i -t -app='Quirvel3ForiPad.app' -vid='Quirvel' -post='PostfixDummy' -f='jpg' -w='80' -h='60' "
              "-r='2' -c='2' -o='imgfileDummy' 'flvfileDummy'\n",
              ReadFile("temp/CommandLog.txt"));
    EXPECT_FALSE(driver.LastStepFailed());

    // A cancel of another program's step removes nothing, whatever file it names.
    WriteFile("keep.txt", "x");
    ConvertParam other;
    other.command = "sleep 1";
    other.outputFile = "keep.txt";
    driver.Execute(&other);
    driver.Cancel();
    EXPECT_TRUE(wxFileExists("keep.txt"));
}

TEST_F(ConverterTest, StepThatCannotStartEndsAtOnce)
{
    // A command line with no form in the C library's encoding cannot be started.
    ConvertParam param;
    param.command = wxString("true ") + wxUniChar(0xD800);
    param.commandIndex = 4;
    ASSERT_TRUE(RunStep(driver, events, param, 500));  // before any poll
    EXPECT_EQ(4, events.events[events.events.size() - 2].value);
    EXPECT_TRUE(driver.LastStepFailed());
}

// A disk that takes no more bytes: the encoder's script cannot be written, so the
// step fails at once and the script of an earlier run (here: one that leaves a mark)
// never runs in its place.
TEST_F(ConverterTest, EncoderStepWhoseScriptCannotBeWrittenRunsNothing)
{
    ASSERT_TRUE(WriteCommandScript({"#!/bin/sh", "touch earlier-script-ran"}));
    ASSERT_EQ(0, SyncExecute("/bin/chmod a+x " + CommandScriptPath()));

    ConvertParam param = Encoder("-f lavfi -i testsrc=d=0.2", "never.mp4", 2);
    rlimit saved{};
    ASSERT_EQ(0, getrlimit(RLIMIT_FSIZE, &saved));
    void (*savedHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit full = saved;
    full.rlim_cur = 1;
    ASSERT_EQ(0, setrlimit(RLIMIT_FSIZE, &full));
    driver.Execute(&param);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, savedHandler);

    ASSERT_TRUE(WaitUntil([&] { return events.Completed(); }, 5000));
    EXPECT_EQ(2, events.events[events.events.size() - 2].value);
    EXPECT_TRUE(driver.LastStepFailed());
    EXPECT_FALSE(wxFileExists("earlier-script-ran"));
    EXPECT_FALSE(wxFileExists("never.mp4"));
}

TEST_F(ConverterTest, KeepAspectFitsEncoderSizeToTheSource)
{
    MakeClip("clip.flv", 1, "320x180", 25);
    link.keepAspect = true;
    const struct {
        const char* options;
        const char* logged;
    } cases[] = {
        {"-i clip.flv -t 0.2 -s 640x480 -c:v libx264", "-s 640x368 "},
        // An image sequence is never resized.
        {"-i clip.flv -t 0.2 -s 640x480 -f image2", "-s 640x480 "},
    };
    int index = 0;
    for (const auto& c : cases) {
        const ConvertParam param = Encoder(c.options, wxString::Format("fit%d.mp4", index).ToStdString(), index);
        ASSERT_TRUE(RunStep(driver, events, param)) << c.options;
        EXPECT_NE(std::string::npos, ReadFile("temp/CommandLog.txt").find(c.logged)) << c.options;
        ++index;
    }
    const auto video = ProbeStream("fit0.mp4", "v:0");
    EXPECT_EQ("640", video.at("width"));
    EXPECT_EQ("368", video.at("height"));
}

// The choice is the handed link's, whatever the open main window's box says; a driver
// handed the window reads its box.
TEST_F(ConverterTest, KeepAspectIsReadFromTheHandedLink)
{
    MakeClip("clip.flv", 1, "320x180", 25);
    MarkUpdateCheckDone();
    window = OpenMainWindow();
    const struct {
        const char* name;
        bool handedTheWindow;
        bool linkKeeps, windowKeeps;
        const char* logged;
    } cases[] = {
        {"link, on", false, true, false, "-s 640x368 "},
        {"link, off", false, false, true, "-s 640x480 "},
        {"the window", true, false, true, "-s 640x368 "},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        link.keepAspect = c.linkKeeps;
        window->keepAspectCheck->SetValue(c.windowKeeps);
        const auto made = c.handedTheWindow ? std::make_unique<FFmpegConverter>(&events, *window)
                                            : std::make_unique<FFmpegConverter>(&events, link);
        std::remove("temp/CommandLog.txt");
        const std::string output = wxString::Format("aspect%d.mp4", index++).ToStdString();
        EXPECT_TRUE(RunStep(*made, events, Encoder("-i clip.flv -t 0.2 -s 640x480", output)));
        EXPECT_NE(std::string::npos, ReadFile("temp/CommandLog.txt").find(c.logged));
    }
}
