// The staged stand-ins for the encoder (cores_macosx/ffmpeg) and the thumbnail-sheet
// tool (./Snap), run for real on a small generated clip.
#include "core/process_runners.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace {

int ExitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A three-second clip with sound, as a download would leave it.
void MakeClip(const std::string& path)
{
    ASSERT_EQ(0, SyncExecute("/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=320x240:rate=25 -f lavfi "
                             "-i sine=sample_rate=22050 -t 3 -c:v flv -c:a libmp3lame " +
                             ShellQuote(path)));
}

// The video filters ffmpeg was finally given, from its debug log:
// "Applying option vf (set video filters) with argument hflip,eq=gamma=0.5000."
wxString AppliedFilters(const wxString& err)
{
    const wxString marker = "Applying option vf (set video filters) with argument ";
    const size_t at = err.rfind(marker);
    return at == wxString::npos ? wxString() : err.Mid(at + marker.length()).BeforeFirst('\n').BeforeLast('.');
}

std::string Probe(const std::string& file, const std::string& entries)
{
    wxString out, err;
    SyncExecute("ffprobe -v error -show_entries " + entries + " -of csv=p=0 " + ShellQuote(file), out, err);
    return out.ToStdString();
}

}  // namespace

TEST(EncoderStandIn, PictureOptionsBecomeFilters)
{
    ScratchBundle bundle;
    MakeClip("clip.flv");
    const struct {
        const char* options;
        const char* filters;
    } cases[] = {
        {"-sharp 25 -gamma 64", "unsharp=5:5:0.147:5:5:0,eq=gamma=0.5000"},
        {"-vf hflip -gamma 256 -vf vflip -sharp 255", "vflip,eq=gamma=2.0000,unsharp=5:5:1.500:5:5:0"},
        {"-gamma 0", "eq=gamma=0.1000"},
        {"-vf hflip", "hflip"},
    };
    for (const auto& c : cases) {
        wxString out, err;
        const int status = SyncExecute(wxString("./cores_macosx/ffmpeg -y -nostdin -v debug -i clip.flv ") +
                                           c.options + " -t 0.2 out.mp4",
                                       out, err);
        EXPECT_EQ(0, ExitCode(status)) << c.options;
        EXPECT_EQ(c.filters, AppliedFilters(err)) << c.options;
    }
    // An option without a number goes on to ffmpeg, which refuses it.
    EXPECT_NE(0, ExitCode(SyncExecute("./cores_macosx/ffmpeg -v error -y -i clip.flv -sharp x -t 0.2 out.mp4")));
    EXPECT_NE(std::string::npos, ReadFile(bundle.PlatformLog()).find(R"("tool": "ffmpeg", "args": ["-y", "-nostdin")"));
}

TEST(SnapStandIn, SheetOfRowsByColumns)
{
    ScratchBundle bundle;
    mkdir("temp", 0700);
    mkdir("out", 0755);
    MakeClip(bundle.MacOS() + "/out/My clip.flv");
    WriteFile("temp/_info.Quirvel.utf8.txt",
              "My clip\n2024_01_01_00_00_00\n" + bundle.MacOS() + "/out/My clip.flv\n" + bundle.MacOS() +
                  "/out\n./temp/\n_digest\n");
    const struct {
        const char* flags;
        const char* format;
        const char* size;
    } cases[] = {
        {"-f='jpg' -w='80' -h='60' -r='3' -c='4'", "mjpeg", "320,180\n"},
        {"-i -t -f='bmp' -w='80' -h='60' -r='2' -c='2'", "bmp", "160,188\n"},  // details above the frames
    };
    for (const auto& c : cases) {
        const std::string sheet = std::string("out/My clip_digest.") + (c.format == std::string("bmp") ? "bmp" : "jpg");
        wxString out, err;
        ASSERT_EQ(0, SyncExecute(wxString("./Snap -app='Quirvel3ForiPad.app' -vid='Quirvel' -post='PostfixDummy' ") +
                                     c.flags + " -o='imgfileDummy' 'flvfileDummy'",
                                 out, err))
            << err;
        EXPECT_EQ(std::string(c.format) + "," + c.size, Probe(sheet, "stream=codec_name,width,height")) << c.flags;
    }
    // A postfix with "/" still names a sheet inside the output folder.
    WriteFile("temp/_info.Quirvel.utf8.txt",
              "My clip\n2024_01_01_00_00_00\n" + bundle.MacOS() + "/out/My clip.flv\n" + bundle.MacOS() +
                  "/out\n./temp/\n/../x\n");
    ASSERT_EQ(0, ExitCode(SyncExecute("./Snap -vid='Quirvel' -f='jpg' -w='80' -h='60' -r='1' -c='1' x")));
    EXPECT_TRUE(FileExists("out/My clip_.._x.jpg"));
    EXPECT_FALSE(FileExists("x.jpg"));
    // An id that would name a file outside ./temp is refused.
    EXPECT_NE(0, ExitCode(SyncExecute("./Snap -vid='../x' -f='jpg' -w='80' -h='60' -r='1' -c='1' x")));
}
