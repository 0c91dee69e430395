// Readings of the encoder's output: the size query's description, the picture size
// fitted to the source's aspect, and the progress read from the encoder's log.
// ffmpeg51_*.log were recorded from ffmpeg 5.1; old_encoder_encode.log is written in
// the form of the older encoders (seconds after "time=", stream numbers with dots).
#include "convert/encoder_output.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>

namespace {

wxString Fixture(const std::string& name)
{
    const std::string bytes = ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/convert/" + name);
    return wxString(bytes.data(), wxConvISO8859_1, bytes.size());
}

// The log as a poll finds it while the encoder is writing: everything up to and
// including the n-th progress update (each ended by CR).
wxString LogAfterUpdates(const wxString& log, int updates)
{
    size_t end = log.find("frame=");
    for (int i = 0; i < updates && end != wxString::npos; ++i)
        end = log.find('\r', end) + 1;
    return log.Left(end);
}

ConvertProgress Progress(const wxString& log)
{
    int duration = 0;
    wxString joined;
    return ReadConvertProgress(log, duration, joined);
}

}  // namespace

TEST(EncoderOutput, SizeQueryDescriptions)
{
    const struct {
        const char* fixture;
        const char* duration;
        const char* video;
        const char* audio;
        long width, height;
    } cases[] = {
        {"ffmpeg51_query_flv.log", " 00:01:40.03", " Video: flv1, yuv420p, 640x360, 200 kb/s, 25 fps, 25 tbr, 1k tbn",
         " Audio: mp3, 44100 Hz, mono, fltp, 64 kb/s", 640, 360},
        // The size is followed by the aspect in brackets, not by a comma.
        {"ffmpeg51_query_sar.log", " 00:00:01.00",
         " Video: h264 (High) (avc1 / 0x31637661), yuv420p(progressive), 640x360 [SAR 3:4 DAR 4:3], 108 kb/s, 25 fps, "
         "25 tbr, 12800 tbn (default)",
         "(none)", 640, 360},
        {"ffmpeg51_query_audio.log", " 00:00:01.00", "(none)",
         " Audio: aac (LC) (mp4a / 0x6134706D), 44100 Hz, mono, fltp, 70 kb/s (default)", 0, 0},
    };
    for (const auto& c : cases) {
        const EncoderInfo info = ParseEncoderInfo(Fixture(c.fixture));
        EXPECT_EQ(c.duration, info.duration) << c.fixture;
        EXPECT_EQ(c.video, info.video) << c.fixture;
        EXPECT_EQ(c.audio, info.audio) << c.fixture;
        long width = -1, height = -1;
        ParseVideoSize(info.video, width, height);
        EXPECT_EQ(c.width, width) << c.fixture;
        EXPECT_EQ(c.height, height) << c.fixture;
    }
}

TEST(EncoderOutput, OlderDescriptionsAndOddLines)
{
    // The older encoders' stream lines; a later line overwrites an earlier one.
    const EncoderInfo older = ParseEncoderInfo(
        "  Duration: 00:01:40.00, start: 0.000000\r\n"
        "    Stream #0.0: Video: flv, yuv420p, 512x384, 25.00 tb(r)\r\n"
        "Video: one colon only\n");
    EXPECT_EQ(" 00:01:40.00", older.duration);
    EXPECT_EQ("", older.video);
    long width = -1, height = -1;
    ParseVideoSize(" flv, yuv420p, 512x384, 25.00 tb(r)", width, height);
    EXPECT_EQ(512, width);
    EXPECT_EQ(384, height);

    ParseVideoSize(", 99999999999999999999999x240, ", width, height);  // no overflow
    EXPECT_GE(width, 0);
    EXPECT_EQ(240, height);

    const EncoderInfo none = ParseEncoderInfo("");
    EXPECT_EQ("(none)", none.duration);
    EXPECT_EQ("(none)", none.video);
    EXPECT_EQ("(none)", none.audio);
}

TEST(EncoderOutput, KeepAspectFitsTheSizeOption)
{
    const struct {
        long srcWidth, srcHeight;
        const char* command;
        const char* fitted;
    } cases[] = {
        {1280, 720, "ffmpeg -i a -s 640x480 b.mp4", "ffmpeg -i a -s 640x368 b.mp4"},
        {640, 480, "ffmpeg -i a -s 1280x720 b.mp4", "ffmpeg -i a -s 960x720 b.mp4"},
        {1920, 1080, "ffmpeg -i a -s 1920x1088 b.mp4", "ffmpeg -i a -s 1920x1080 b.mp4"},
        // The kept side follows the 1088 rule too.
        {1440, 1080, "ffmpeg -i a -s 1920x1088 b.mp4", "ffmpeg -i a -s 1456x1080 b.mp4"},
        // Blanks after -s are allowed; every copy of the matched option is replaced.
        {1280, 720, "x -s   640x480 -y -s   640x480 z", "x -s 640x368 -y -s 640x368 z"},
        // No " -s WxH " between blanks, or no size from the encoder: unchanged.
        {1280, 720, "ffmpeg -i a -vf scale=640:480 b.mp4", "ffmpeg -i a -vf scale=640:480 b.mp4"},
        {1280, 720, "ffmpeg -i a -s 640x480", "ffmpeg -i a -s 640x480"},
        {0, 0, "ffmpeg -i a -s 640x480 b.mp4", "ffmpeg -i a -s 640x480 b.mp4"},
        {1280, 720, "ffmpeg -i a -s 0x480 b.mp4", "ffmpeg -i a -s 0x480 b.mp4"},
        // A size option inside a quoted name is a name, not an option.
        {1280, 720, "ffmpeg -i \"/o -s 100x100 /a\" -s 640x480 \"/o -s 640x480 /b.mp4\"",
         "ffmpeg -i \"/o -s 100x100 /a\" -s 640x368 \"/o -s 640x480 /b.mp4\""},
        {1280, 720, "ffmpeg -i \"/o -s 100x100 /a\" -vf scale=640:480 b.mp4",
         "ffmpeg -i \"/o -s 100x100 /a\" -vf scale=640:480 b.mp4"},
        {1280, 720, "ffmpeg -i \"/o \\\" -s 100x100 \\\"\" -s 640x480 b", "ffmpeg -i \"/o \\\" -s 100x100 \\\"\" -s 640x368 b"},
        {1280, 720, "ffmpeg -i '/o -s 100x100 ' -s 640x480 b", "ffmpeg -i '/o -s 100x100 ' -s 640x368 b"},
        {1280, 720, "ffmpeg -i a\\ -s\\ 100x100\\  -s 640x480 b", "ffmpeg -i a\\ -s\\ 100x100\\  -s 640x368 b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.fitted, FitSizeOptionToAspect(c.command, c.srcWidth, c.srcHeight)) << c.command;
}

TEST(EncoderOutput, LogLinesEndAtLfCrLfAndLoneCr)
{
    const wxArrayString lines = SplitLogLines("a\nb\r\nc\rd\r\re");
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("d", lines[3]);
    EXPECT_EQ("", lines[4]);
    EXPECT_EQ("e", lines[5]);
    EXPECT_EQ(2u, SplitLogLines("x\ry\r").size());
}

TEST(EncoderOutput, ProgressOfRecordedLogs)
{
    const wxString current = Fixture("ffmpeg51_encode.log");
    const wxString older = Fixture("old_encoder_encode.log");
    // The time is read from the line before the last one when that holds one.
    const struct {
        const char* name;
        wxString log;
        const char* text;
    } cases[] = {
        {"5.1 header only", LogAfterUpdates(current, 0), "0.0 % Converted..."},
        {"5.1 one update", LogAfterUpdates(current, 1), "0.0 % Converted..."},
        {"5.1 three updates", LogAfterUpdates(current, 3), "5.0 % Converted..."},
        {"5.1 six updates", LogAfterUpdates(current, 6), "24.0 % Converted..."},
        {"5.1 finished", current, "0.0 % Converted..."},
        {"older one update", LogAfterUpdates(older, 1), "0.0 % Converted..."},
        {"older three updates", LogAfterUpdates(older, 3), "4.0 % Converted..."},
        {"older five updates", older, "18.0 % Converted..."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.text, Progress(c.log).text) << c.name;
}

TEST(EncoderOutput, ProgressForms)
{
    const struct {
        const char* log;
        const char* text;
        double percent;
        int seconds;
    } cases[] = {
        {"  Duration: 00:01:40.00, start: 0\nPress [q] to stop encoding\nframe= 625 time=25.03 bitrate=335\r",
         "25.0 % Converted...", 25.0, -1},
        {"  Duration: 00:01:40.00, start: 0\nframe= 9 time=00:00:25.03 bitrate=1\r", "25.0 % Converted...", 25.0, -1},
        {"  Duration: 00:00:10.00\nframe= 9 time=00:00:10.00 bitrate=1\r", "0.0 % Converted...", 0.0, -1},
        {"  Duration: 00:00:10.00\nframe= 9 time=00:01:00.00 bitrate=1\r", "0.0 % Converted...", 0.0, -1},
        {"  Duration: N/A, start: 0\nframe= 9 time=00:01:30.00 bitrate=1\r", "90s Processing...", -1.0, 90},
        {"frame= 9 time=90000 bitrate=1\r", "0s Processing...", -1.0, 0},
        {"frame= 9 time=86400 bitrate=1\r", "86400s Processing...", -1.0, 86400},
        {"frame= 9 time=N/A bitrate=N/A\r", "0s Processing...", -1.0, 0},
        {"frame= 9 time=99999999999999999999999 bitrate=1\r", "0s Processing...", -1.0, 0},
    };
    for (const auto& c : cases) {
        const ConvertProgress progress = Progress(c.log);
        EXPECT_EQ(c.text, progress.text) << c.log;
        EXPECT_DOUBLE_EQ(c.percent, progress.percent) << c.log;
        EXPECT_EQ(c.seconds, progress.seconds) << c.log;
    }
}

TEST(EncoderOutput, DurationStaysForTheStep)
{
    int duration = 0;
    wxString joined;
    ReadConvertProgress("  Duration: 00:01:40.00, start: 0\nframe= 1 time=1.00\r", duration, joined);
    EXPECT_EQ(100, duration);
    EXPECT_EQ("  Duration: 00:01:40.00, start: 0frame= 1 time=1.00", joined);
    // A later poll whose log no longer holds the header keeps the duration.
    EXPECT_EQ("50.0 % Converted...", ReadConvertProgress("frame= 9 time=50.00\r", duration, joined).text);
}

TEST(EncoderOutput, WriteErrorsInTheStepsLog)
{
    const wxString current = Fixture("ffmpeg51_encode.log");
    const struct {
        const char* name;
        wxString log;
        bool error;
    } cases[] = {
        {"5.1 encode", current, false},
        // The output says for itself that it holds nothing; the log does not.
        {"5.1 nothing encoded", Fixture("ffmpeg51_encode_streamless.log"), false},
        {"full disk, exit 0", Fixture("ffmpeg51_encode_no_space.log"), true},
        {"size limit", current + "Error writing trailer of Clip.mp4: File too large\n", true},
        {"closing under a size limit", current + "Error closing file Clip.mp4: File too large\n", true},
        {"after a progress update", "frame=   49 size=0kB time=00:00:01.85\rav_interleaved_write_frame(): "
                                    "No space left on device\r\n", true},
        {"conversion failed", current + "Conversion failed!\n", true},
        // Names and titles are free text.
        {"an output named so", "Output #0, mp4, to '/out/Conversion failed!.mp4':\n", false},
        {"a title in the metadata", "  Metadata:\n    title           : File too large\n", false},
        {"empty", wxString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.error, LogShowsWriteError(c.log)) << c.name;
}

TEST(EncoderOutput, StreamsInTheDescriptionOfAFile)
{
    const struct {
        const char* name;
        wxString description;
        bool stream;
    } cases[] = {
        {"video and audio", Fixture("ffmpeg51_query_flv.log"), true},
        {"audio only", Fixture("ffmpeg51_query_audio.log"), true},
        {"older encoder", "Input #0, flv, from 'sm9.flv':\n    Stream #0.0: Video: flv, yuv420p, 512x384\n", true},
        {"unreadable", "[mov,mp4,m4a,3gp,3g2,mj2 @ 0x5] moov atom not found\n"
                       "Clip.mp4: Invalid data found when processing input\n", false},
        {"a name that says it", "Input #0, image2, from 'Stream #0:0: Video:.jpg':\n", false},
        {"empty", wxString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.stream, DescriptionShowsStream(c.description)) << c.name;
}
