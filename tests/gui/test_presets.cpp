// Each shipped preset, expanded by the chain's rules and run through the real driver,
// wrapper and encoder, makes a file the iPad plays: H.264 Main 3.1 in yuv420p of at
// most 1280x720 and 30 fps, AAC stereo 48 kHz, in MP4.
#include "app/conversion_rules.h"
#include "convert/ReadTransCoding.h"
#include "core/process_runners.h"
#include "tests/gui/convert_fixture.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace convert_test;

namespace {

// Runs every encoder step of a preset on the input, with "Keep Aspect" as given; the
// last encoder output.
std::string RunPreset(const ReadTransCoding& reader, int preset, const TemplateInputs& inputs, bool keepAspect)
{
    ConverterEvents events;
    FakeMainWindowLink link;
    link.keepAspect = keepAspect;
    FFmpegConverter driver(&events, link);
    std::string output;
    for (int n = 0;; n = NextCommandIndex(n)) {
        ChainStep step;
        if (!BuildChainStep(reader.GetValueString(preset, PresetCommandKey(n)), n, inputs, step))
            return output;
        if (!step.runsEncoder)
            continue;  // Trackdrop's step: it lies where the template looks (unit test)
        EXPECT_TRUE(RunStep(driver, events, step.param)) << step.param.command;
        EXPECT_FALSE(driver.LastStepFailed()) << step.param.command << "\n" << ReadFile("temp/_stderr.txt");
        output = step.outputFile.ToStdString();
    }
}

}  // namespace

TEST(ShippedPresets, EachMakesAFileTheIPadPlays)
{
    ScratchBundle bundle;
    mkdir("temp", 0700);
    // A 4:3 source at 60 frames a second with mono sound at 22 kHz.
    MakeClip(bundle.MacOS() + "/Clip.flv", 2, "640x480", 60);
    const ReadTransCoding reader("./cores_macosx/Transcoding-ipad.ini");
    ASSERT_GE(reader.Count(), 3u);

    NetworkRecord network;
    network.rdoUpscale = 2;
    network.sldSharp = 25;
    network.sldGamma = 100;
    network.cmboThreads = 2;
    const TemplateInputs inputs = MakeTemplateInputs(bundle.MacOS() + "/Clip.flv", network, true);

    const struct {
        int preset;
        bool keepAspect;
        const char* width;
        const char* height;
    } cases[] = {
        {1, false, "1280", "720"},
        {1, true, "960", "720"},
        {2, false, "848", "480"},
        {2, true, "640", "480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "preset " << c.preset << " keep aspect " << c.keepAspect);
        const std::string output = RunPreset(reader, c.preset, inputs, c.keepAspect);
        ASSERT_EQ(bundle.MacOS() + "/Clip.mp4", output);

        const auto video = ProbeStream(output, "v:0");
        EXPECT_EQ("h264", video.at("codec_name"));
        EXPECT_EQ("Main", video.at("profile"));
        EXPECT_EQ("31", video.at("level"));
        EXPECT_EQ("yuv420p", video.at("pix_fmt"));
        EXPECT_EQ(c.width, video.at("width"));
        EXPECT_EQ(c.height, video.at("height"));
        EXPECT_EQ("30/1", video.at("avg_frame_rate"));

        const auto audio = ProbeStream(output, "a:0");
        EXPECT_EQ("aac", audio.at("codec_name"));
        EXPECT_EQ("48000", audio.at("sample_rate"));
        EXPECT_EQ("2", audio.at("channels"));
        EXPECT_NEAR(128000, std::stol(audio.at("bit_rate")), 16000);

        wxString container, err;
        SyncExecute("ffprobe -v error -show_entries format_tags=major_brand -of csv=p=0 " + ShellQuote(output),
                    container, err);
        EXPECT_EQ("isom\n", container);
    }
}
