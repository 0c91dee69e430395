// A conversion step is judged by the file it wrote: real encoder runs through the main
// window's chain, each from a preset of its own, and what the chain then does with the
// source and the error list.
#include "app/frmMain.h"
#include "convert/ReadTransCoding.h"
#include "core/event_ids.h"
#include "core/proc_launcher_base.h"
#include "site/CurlParam.h"
#include "tests/gui/convert_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/statusbr.h>

#include <filesystem>
#include <sys/mount.h>

namespace fs = std::filesystem;

namespace {

// A folder on a disk of its own that has room for the source and `room` bytes more:
// the encoder's writes past them fail with "No space left on device", and it exits
// with 0. Needs the right to mount; Mounted() says whether it worked.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& source, uintmax_t room) : folder(folder)
    {
        fs::create_directory(folder);
        const uintmax_t bytes = fs::file_size(source) + room;
        mounted = mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(bytes)).c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            umount2(folder.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool Mounted() const { return mounted; }

private:
    std::string folder;
    bool mounted = false;
};

enum Folder {
    ROOMY,
    SIZE_LIMIT,  // a file-size limit of 40 kB on the step (the command wrapper lets
                 // the signal kill the encoder)
    FULL_DISK,   // room for 40 kB of output
};
constexpr int ROOM = 40000;

// The preset's template around the encoder's options and output words.
std::string Template(const std::string& rest)
{
    return "\"<%AppPath%>/cores_macosx/ffmpeg -nostdin -y -i \"<%InputFile%>\" " + rest + "\"";
}

const std::string H264 = "-c:v libx264 -preset ultrafast -c:a aac ";

}  // namespace

TEST(StepVerdict, TheFileTheStepWroteDecides)
{
    ScratchBundle bundle;
    const std::string out = bundle.Root() + "/out";
    fs::create_directory(out);
    // 4 s of picture and sound: well over 40 kB as H.264 and AAC.
    convert_test::MakeClip(out + "/clip.flv", 4, "320x240", 25);
    frmMain* frame = OpenMainWindow();
    frame->keepAspectCheck->SetValue(true);
    frame->saveFlvCheck->SetValue(false);
    frame->digestPhotoCheck->SetValue(false);
    frame->outputFormatChoice->SetSelection(1);
    frame->runMode = CurlParam::MODE_SIMPLE;

    const struct {
        const char* name;
        std::string command;
        const char* listed;  // the error list's entry when the step fails, else null
        Folder folder;
    } cases[] = {
        {"log level error", Template("-v error " + H264 + "\"<%OutputFile%>.mp4\""), nullptr, ROOMY},
        {"log level warning", Template("-v warning " + H264 + "\"<%OutputFile%>.mp4\""), nullptr, ROOMY},
        {"no log at all", Template("-loglevel quiet " + H264 + "\"<%OutputFile%>.mp4\""), nullptr, ROOMY},
        // Its statistics round to "video:0kB audio:0kB".
        {"0.05 s of sound", Template("-t 0.05 -vn -c:a aac -b:a 8k -ar 8000 \"<%OutputFile%>.m4a\""), nullptr, ROOMY},
        {"image sequence", Template("-t 1 -f image2 \"<%OutputFile%>_%03d.jpg\""), nullptr, ROOMY},
        {"extension outside the quotes", Template(H264 + "\"<%OutputFile%>\".mp4"), nullptr, ROOMY},
        // The encoder says so, exits with 0 and leaves an MP4 cut off in its index.
        {"full disk", Template(H264 + "\"<%OutputFile%>.mp4\""), ".mp4", FULL_DISK},
        {"full disk, nothing logged", Template("-loglevel quiet " + H264 + "\"<%OutputFile%>.mp4\""), ".mp4",
         FULL_DISK},
        {"file-size limit", Template(H264 + "\"<%OutputFile%>.mp4\""), ".mp4", SIZE_LIMIT},
        // The log's first output has streams; the named one starts past the clip's end.
        {"named output empty", Template("-t 1 " + H264 + "\"<%OutputFile%>_first.mp4\" -ss 100 \"<%OutputFile%>.mp4\""),
         ".mp4", ROOMY},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = out + "/" + std::to_string(n++);
        std::unique_ptr<SmallDisk> disk;
        if (c.folder == FULL_DISK) {
            disk = std::make_unique<SmallDisk>(folder, out + "/clip.flv", ROOM);
            if (!disk->Mounted()) {
                std::fprintf(stderr, "%s: skipped, no tmpfs can be mounted here\n", c.name);
                continue;
            }
        }
        fs::create_directories(folder);
        const std::string base = folder + "/c";
        fs::copy_file(out + "/clip.flv", base + ".flv");
        WriteFile("cores_macosx/Transcoding-ipad.ini",
                  "[Original]\nTitle=Original\n[Case]\nTitle=Case\nCommand0=" + c.command + "\n");
        frame->presetReader = std::make_unique<ReadTransCoding>("./cores_macosx/Transcoding-ipad.ini");
        frame->errorList.Clear();
        frame->currentInputFile = wxString::FromUTF8(base + ".flv");
        frame->statusBar->SetStatusText("");
        ClearModalAnswers();
        if (c.listed)
            QueueModalAnswer(wxID_OK);  // the error list at the end
        {
            std::unique_ptr<FileSizeLimit> limit;
            if (c.folder == SIZE_LIMIT)
                limit = std::make_unique<FileSizeLimit>(ROOM);
            QueueCommandEvent(frame, ID_CURL_DOWNLOAD_COMPLETE, "c.flv", 0);
            ASSERT_TRUE(WaitUntil([&] { return frame->statusBar->GetStatusText(0) == "Completed."; }, 60000));
        }

        std::vector<std::string> listed;
        for (const wxString& entry : frame->errorList)
            listed.push_back(entry.utf8_string());
        EXPECT_EQ(listed, c.listed ? std::vector<std::string>{base + c.listed} : std::vector<std::string>{});
        EXPECT_EQ(FileExists(base + ".flv"), c.listed != nullptr) << "the source stays only when the step failed";
    }
    CloseMainWindow(frame);
}
