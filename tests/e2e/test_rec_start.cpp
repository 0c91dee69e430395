// "Rec Start" end to end: the real main window in a scratch bundle, the real
// downloader against the fake sites, the real command wrapper, the encoder stand-in
// and the shipped presets, down to a converted file that ffprobe reads.
#include "app/QuirvelApp.h"
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/settings_table.h"
#include "core/hosts.h"
#include "dialogs/dlgErrors.h"
#include "site/VideoDB.h"
#include "site/CurlDownloader.h"
#include "site/CurlProcess.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/grid.h>
#include <wx/combobox.h>
#include <wx/modalhook.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string NICO_WATCH = "http://" QUIRVEL_HOST_NICO "/watch/";
const std::string YOUTUBE_WATCH = "http://" QUIRVEL_HOST_YOUTUBE "/watch?v=";

// The shipped presets: 0 keeps the download, 1 converts to 720p H.264/AAC, 2 to
// 480p and then hands the result to Trackdrop.
constexpr int PRESET_ORIGINAL = 0;
constexpr int PRESET_IPAD_720P = 1;
constexpr int PRESET_IPAD_480P_LIBRARY = 2;
// The fixture presets: 1 fails in the encoder, 2 encodes at the clip's own pace.
constexpr int PRESET_FAILING = 1;
constexpr int PRESET_SLOW = 2;
constexpr int PRESET_STREAMLESS = 3;
constexpr int PRESET_OPTION_AFTER_OUTPUT = 4;

// The streams of a media file, "h264 960x720" and "aac", in file order.
std::vector<std::string> Streams(const std::string& file)
{
    std::string out;
    RunProgram({"ffprobe", "-v", "error", "-show_entries", "stream=codec_name,width,height", "-of", "csv=p=0",
                file}, &out);
    std::vector<std::string> streams;
    size_t start = 0;
    while (start < out.size()) {
        size_t end = out.find('\n', start);
        if (end == std::string::npos)
            end = out.size();
        std::string line = out.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && (line.back() == ',' || line.back() == '\r'))
            line.pop_back();
        if (line.empty())
            continue;
        const size_t comma = line.find(',');
        if (comma != std::string::npos) {
            line[comma] = ' ';
            std::replace(line.begin(), line.end(), ',', 'x');
        }
        streams.push_back(line);
    }
    return streams;
}

std::vector<std::string> FilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

size_t LinesBeginningWith(const std::string& text, const std::string& prefix)
{
    size_t count = 0;
    size_t start = 0;
    while (start < text.size()) {
        if (text.compare(start, prefix.size(), prefix) == 0)
            ++count;
        const size_t end = text.find('\n', start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return count;
}

// Whether a running process's command line holds the text; with hereOnly, only a
// process that runs in this test's working folder (its bundle, where the program
// starts its children) counts, so that the same command of another test run on the
// machine is not taken for this one's.
bool AnyProcessNames(const std::string& text, bool hereOnly = false)
{
    std::error_code error;
    const std::string here = fs::current_path(error).string() + "/";
    bool found = false;
    DIR* proc = opendir("/proc");
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        if (found || !isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        const std::string process = std::string("/proc/") + entry->d_name;
        std::string line = ReadFile(process + "/cmdline");
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(text) == std::string::npos)
            continue;
        found = !hereOnly || (fs::read_symlink(process + "/cwd", error).string() + "/").rfind(here, 0) == 0;
    }
    if (proc)
        closedir(proc);
    return found;
}

// Reads the error list while the general hook answers it.
class ErrorListReader : public wxModalDialogHook {
public:
    ErrorListReader() { Register(); }
    ~ErrorListReader() override { Unregister(); }
    std::string text;
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* errors = dynamic_cast<dlgErrors*>(dialog)) {
            text = errors->errorText->GetValue().utf8_string();
            ++shown;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

class RecStart : public testing::Test {
protected:
    RecStart() : site(FakeSite::Get()), outDir(bundle.Root() + "/out")
    {
        site.WriteCurlrc(bundle.Home());
        mkdir(outDir.c_str(), 0755);
        // Today's date as the update check compares it: the window starts without one.
        MarkUpdateCheckDone();
    }

    ~RecStart() override
    {
        if (frame) {
            frame->Destroy();
            ProcessPendingEvents();
        }
    }

    void UseFixturePresets()
    {
        fs::copy_file(QUIRVEL_SOURCE_DIR "/tests/fixtures/run/presets_failing_and_slow.ini",
                      bundle.MacOS() + "/cores_macosx/Transcoding-ipad.ini", fs::copy_options::overwrite_existing);
    }

    void OpenWindow(int preset)
    {
        frame = new frmMain(nullptr);
        ProcessPendingEvents();
        frame->outputFolderText->ChangeValue(wxString::FromUTF8(outDir + "/"));
        frame->outputFormatChoice->SetSelection(preset);
        frame->fileNameChoice->SetSelection(CurlParam::NAME_TITLE);
        frame->youTubeQualityChoice->SetSelection(0);  // FLV
        frame->keepAspectCheck->SetValue(true);
        frame->saveFlvCheck->SetValue(false);
        frame->imageEnhanceCheck->SetValue(false);
        frame->digestPhotoCheck->SetValue(false);
        site.ClearLog();
    }

    void StartSimple(const std::string& address)
    {
        frame->mainNotebook->SetSelection(CurlParam::MODE_SIMPLE);
        frame->simpleUrlText->ChangeValue(wxString::FromUTF8(address));
        PressButton(ID_BUTTON_START);
    }

    void StartBatch(const std::string& list)
    {
        frame->mainNotebook->SetSelection(CurlParam::MODE_BATCH);
        frame->batchList->ChangeValue(wxString::FromUTF8(list));
        PressButton(ID_BUTTON_START);
    }

    void PressButton(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(frame->FindWindow(id));
        frame->ProcessWindowEvent(click);
    }

    // Waits until the run has given the controls back.
    bool RunEnds(int timeoutMs = 60000)
    {
        const bool ended = WaitUntil([&] { return frame->recButton->IsEnabled(); }, timeoutMs);
        ProcessPendingEvents();
        return ended;
    }

    // Closes the window as its close box does; the destructor has run on return.
    void CloseWindow()
    {
        frame->Close(true);
        WaitForTheWindowToGo();
    }

    void WaitForTheWindowToGo()
    {
        // Listed as a top-level window until its destructor has run.
        EXPECT_TRUE(WaitUntil([&] { return wxTopLevelWindows.Find(frame) == nullptr; }));
        frame = nullptr;
    }

    // Keys reach the window only while it is the active one.
    bool ActivateWindow()
    {
        frame->Raise();
        return WaitUntil([&] { return frame->IsActive(); }, 5000);
    }

    bool ShowsProgress() const { return Status().find(" % downloaded...") != std::string::npos; }
    // The media requests of one video, as last seen.
    std::vector<FakeRequest> MediaRequests(const std::string& id) const
    {
        std::vector<FakeRequest> requests;
        for (const FakeRequest& r : site.Requests())
            if (r["path"] == "/smile" && r["query"].find(id) != std::string::npos)
                requests.push_back(r);
        return requests;
    }
    static bool SentWhole(const FakeRequest& request)
    {
        return request["done"] == "true" && request["disconnected"].empty();
    }
    // The media requests of the video that were sent to their end.
    size_t WholeMediaRequests(const std::string& id) const
    {
        const std::vector<FakeRequest> requests = MediaRequests(id);
        return static_cast<size_t>(std::count_if(requests.begin(), requests.end(), SentWhole));
    }

    std::string Status() const { return frame->statusBar->GetStatusText(0).utf8_string(); }
    std::string Out(const std::string& name) const { return outDir + "/" + name; }
    std::vector<std::string> Errors() const
    {
        std::vector<std::string> entries;
        for (const wxString& entry : frame->errorList)
            entries.push_back(entry.utf8_string());
        return entries;
    }
    bool Requested(const std::string& path) const
    {
        for (const FakeRequest& r : site.Requests())
            if (r["path"].rfind(path, 0) == 0)
                return true;
        return false;
    }

    ScratchBundle bundle;
    FakeSite& site;
    std::string outDir;
    frmMain* frame = nullptr;
};

const std::vector<std::string> CONVERTED = {"h264 960x720", "aac"};  // 320x240 fitted into 1280x720

}  // namespace

TEST_F(RecStart, NiconicoWatchAddressEndsInAnH264AacFile)
{
    OpenWindow(PRESET_IPAD_720P);
    StartSimple(NICO_WATCH + "sm100");
    EXPECT_FALSE(frame->recButton->IsEnabled());
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(frame->outputFolderText->GetValue().utf8_string(), outDir) << "shown without the trailing /";
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.mp4"}) << "the source goes";
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), CONVERTED);
    EXPECT_EQ(frame->simpleTitleLabel->GetLabelText().utf8_string(), "Nico clip sm100");
    EXPECT_EQ(frame->tempBaseName, "sm100");
    EXPECT_EQ(frame->currentOutputFile.utf8_string(), Out("Nico_clip_sm100.mp4"));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(frame->stopButton->IsEnabled());
}

TEST_F(RecStart, YouTubeWatchAddressEndsInAnH264AacFile)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->youTubeQualityChoice->SetSelection(1);  // MP4: downloaded as .tmp.mp4
    StartSimple(YOUTUBE_WATCH + "ytclip01");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"YouTube_clip_ytclip01.mp4"});
    EXPECT_EQ(Streams(Out("YouTube_clip_ytclip01.mp4")), CONVERTED);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecStart, BatchOfTwoConvertsEachEntryInTurn)
{
    OpenWindow(PRESET_IPAD_720P);
    StartBatch("\r\n" + NICO_WATCH + "sm100\r\n\r\n" + YOUTUBE_WATCH + "ytclip01\r\n");
    ASSERT_TRUE(RunEnds(90000));

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.mp4", "YouTube_clip_ytclip01.mp4"}));
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), CONVERTED);
    EXPECT_EQ(Streams(Out("YouTube_clip_ytclip01.mp4")), CONVERTED);
    EXPECT_EQ(frame->QueueIndex(), 2);
    EXPECT_TRUE(AnsweredDialogs().empty());
}

TEST_F(RecStart, TitlesThatNameNoFileAreNamedByTheVideoId)
{
    OpenWindow(PRESET_IPAD_720P);
    // sm111's title is empty, sm112's is ".": each entry keeps its own file.
    StartBatch(NICO_WATCH + "sm111\n" + NICO_WATCH + "sm112\n" + NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds(90000));

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.mp4", "sm111.mp4", "sm112.mp4"}));
    for (const char* name : {"Nico_clip_sm100.mp4", "sm111.mp4", "sm112.mp4"})
        EXPECT_EQ(Streams(Out(name)), CONVERTED) << name;
    EXPECT_TRUE(Errors().empty());
    EXPECT_TRUE(AnsweredDialogs().empty());
}

TEST_F(RecStart, OutputFolderNamedLikePlaceholdersAndOptionsStaysAName)
{
    OpenWindow(PRESET_IPAD_720P);  // Keep Aspect on
    const std::string folder = outDir + "/a <%TimeStamp%> -s 100x100 <%OutputFile%> b";
    mkdir(folder.c_str(), 0755);
    frame->outputFolderText->ChangeValue(wxString::FromUTF8(folder));
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"Nico_clip_sm100.mp4"});
    EXPECT_EQ(Streams(folder + "/Nico_clip_sm100.mp4"), CONVERTED);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecStart, LibraryPresetHandsTheConvertedFileToTrackdrop)
{
    OpenWindow(PRESET_IPAD_480P_LIBRARY);
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.mp4"});
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), (std::vector<std::string>{"h264 640x480", "aac"}));
    EXPECT_EQ(ReadFile(bundle.ITunesLibrary()), Out("Nico_clip_sm100.mp4") + "\n") << "one library entry";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecStart, DigestPhotoIsWrittenBeforeTheChainAndTheFirstPresetKeepsTheSource)
{
    OpenWindow(PRESET_ORIGINAL);
    frame->digestPhotoCheck->SetValue(true);
    frame->digestSettings = {"80", "60", "1", "1", "0", "0", "1", "_digest"};  // 2 x 2 frames, JPEG
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.flv", "Nico_clip_sm100_digest.jpg"}));
    EXPECT_EQ(Streams(Out("Nico_clip_sm100_digest.jpg")), std::vector<std::string>{"mjpeg 160x120"});
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecStart, FailedEncoderStepIsListedAndKeepsTheSource)
{
    UseFixturePresets();
    OpenWindow(PRESET_FAILING);
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.flv"}) << "the only copy stays";
    EXPECT_EQ(reader.shown, 1);
    EXPECT_EQ(reader.text, Out("Nico_clip_sm100.mp4") + "\n");
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"dlgErrors"});
}

TEST_F(RecStart, EncoderOutputWithoutAStreamIsListedAndKeepsTheSource)
{
    UseFixturePresets();
    OpenWindow(PRESET_STREAMLESS);
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(reader.shown, 1);
    EXPECT_EQ(reader.text, Out("Nico_clip_sm100.mp4") + "\n");
    EXPECT_TRUE(FileExists(Out("Nico_clip_sm100.flv"))) << "the only playable copy stays";
}

TEST_F(RecStart, EncoderStepWithAnOptionAfterItsOutputIsNoFailure)
{
    UseFixturePresets();
    OpenWindow(PRESET_OPTION_AFTER_OUTPUT);  // "<%OutputFile%>.mp4" -y
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.mp4"}) << "the source goes";
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), (std::vector<std::string>{"h264 320x240", "aac"}));
}

TEST_F(RecStart, FlashAnswerKeepsItsDigestSheet)
{
    OpenWindow(PRESET_ORIGINAL);
    frame->digestPhotoCheck->SetValue(true);
    frame->digestSettings = {"80", "60", "1", "1", "0", "0", "1", "_digest"};  // 2 x 2 frames, JPEG
    StartSimple(NICO_WATCH + "sm103");  // answered with a Flash file: saved as .swf
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm103.swf", "Nico_clip_sm103_digest.jpg"}));
    EXPECT_EQ(Streams(Out("Nico_clip_sm103_digest.jpg")), std::vector<std::string>{"mjpeg 160x120"});
    const std::string info = ReadFile(bundle.MacOS() + "/temp/_info.Quirvel.utf8.txt");
    const size_t line3 = info.find('\n', info.find('\n') + 1) + 1;
    EXPECT_EQ(info.substr(line3, info.find('\n', line3) - line3), Out("Nico_clip_sm103.swf"));
    EXPECT_TRUE(Errors().empty());
}

// With the MP4 quality chosen the Flash answer is saved as ".tmp.swf": its conversion
// is named like every result and goes to the library; the source keeps its name.
TEST_F(RecStart, FlashAnswerToAnMp4DownloadIsConvertedUnderTheResultsName)
{
    OpenWindow(PRESET_IPAD_480P_LIBRARY);
    frame->youTubeQualityChoice->SetSelection(1);  // MP4
    frame->digestPhotoCheck->SetValue(true);
    frame->digestSettings = {"80", "60", "1", "1", "0", "0", "1", "_digest"};
    StartSimple(NICO_WATCH + "sm103");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm103.mp4", "Nico_clip_sm103.tmp.swf",
                                                         "Nico_clip_sm103_digest.jpg"}));
    EXPECT_EQ(Streams(Out("Nico_clip_sm103.mp4")), (std::vector<std::string>{"h264 640x480", "aac"}));
    EXPECT_EQ(frame->currentOutputFile.utf8_string(), Out("Nico_clip_sm103.mp4"));
    EXPECT_EQ(ReadFile(bundle.ITunesLibrary()), Out("Nico_clip_sm103.mp4") + "\n");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecStart, ASecondVideoOfTheSameNameIsListedAndNotConverted)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->saveFlvCheck->SetValue(true);  // the first entry's download stays beside its conversion
    ASSERT_EQ(0, RunProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i", "testsrc=duration=1:size=320x240:rate=15",
                             "-f", "lavfi", "-i", "sine=duration=1", "-c:v", "flv", "-c:a", "libmp3lame", "-ar",
                             "22050", Out("Nico_clip_sm100.flv")}));
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    // sm116 and sm117 are two videos titled "Twin clip"; sm100's file is there from before.
    StartBatch(NICO_WATCH + "sm116\n" + NICO_WATCH + "sm117\n" + NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds(90000));

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(WholeMediaRequests("sm116"), 1u);
    EXPECT_TRUE(MediaRequests("sm117").empty());
    EXPECT_TRUE(MediaRequests("sm100").empty()) << "skipped as before";
    EXPECT_EQ(reader.text, NICO_WATCH + "sm117\n");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.flv", "Nico_clip_sm100.mp4",
                                                         "Twin_clip.flv", "Twin_clip.mp4"}));
    EXPECT_EQ(Streams(Out("Twin_clip.mp4")), CONVERTED);
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), CONVERTED);
    // One conversion each: the first twin and the file from before.
    const std::string log = ReadFile(bundle.MacOS() + "/temp/CommandLog.txt");
    for (const std::string output : {"Twin_clip.mp4", "Nico_clip_sm100.mp4"}) {
        const size_t first = log.find(output);
        EXPECT_NE(first, std::string::npos) << output;
        EXPECT_EQ(log.find(output, first + 1), std::string::npos) << output;
    }
    EXPECT_EQ(frame->QueueIndex(), 3);
}

TEST_F(RecStart, FailedDownloadInABatchIsListedOnceAndTheBatchGoesOn)
{
    UseFixturePresets();
    OpenWindow(PRESET_FAILING);
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    // sm106's media is an error page: the download is discarded and listed; its
    // encoder step then fails on the missing file and is not listed again.
    StartBatch(NICO_WATCH + "sm106\n" + NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(reader.text, Out("Nico_clip_sm106.flv") + "\n" + Out("Nico_clip_sm100.mp4") + "\n");
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.flv"});
}

// A transfer that the site cuts short (curl ends with 18) is a failed download: the
// partial goes, nothing is converted, and the run ends showing the watch address.
TEST_F(RecStart, CutTransferIsAFailedDownloadAndNothingIsConverted)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->youTubeQualityChoice->SetSelection(1);  // MP4: downloaded as .tmp.mp4
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    StartSimple(YOUTUBE_WATCH + "ytcut001");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "The error occurred by the Downloader.");
    EXPECT_TRUE(FilesIn(outDir).empty()) << "neither the partial nor a result made of it";
    EXPECT_EQ(reader.text, YOUTUBE_WATCH + "ytcut001\n");
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/temp/CommandLog.txt"), "./cores_macosx/command_conv.sh\n")
        << "a step ran after the download";
}

TEST_F(RecStart, CutTransferInABatchIsListedAndTheNextEntryDownloads)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->digestPhotoCheck->SetValue(true);
    frame->digestSettings = {"80", "60", "1", "1", "0", "0", "1", "_digest"};  // 2 x 2 frames, JPEG
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);
    StartBatch(NICO_WATCH + "sm108\n" + NICO_WATCH + "sm100");  // sm108's transfer is cut short
    ASSERT_TRUE(RunEnds(90000));

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(reader.text, NICO_WATCH + "sm108\n");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.mp4", "Nico_clip_sm100_digest.jpg"}));
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), CONVERTED);
    // The sheet and the encoder ran for sm100 alone.
    const std::string log = ReadFile(bundle.MacOS() + "/temp/CommandLog.txt");
    EXPECT_EQ(log.find("sm108"), std::string::npos) << log;
    const size_t sheet = log.find("./Snap");
    EXPECT_NE(sheet, std::string::npos) << log;
    EXPECT_EQ(log.find("./Snap", sheet + 1), std::string::npos) << log;
}

// Nothing was downloaded for an entry whose media address could not be had: it is
// listed once, and neither the sheet tool nor the encoder runs for it.
TEST_F(RecStart, BatchEntriesWithoutAMediaAddressAreListedAndNotConverted)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->digestPhotoCheck->SetValue(true);
    frame->digestSettings = {"80", "60", "1", "1", "0", "0", "1", "_digest"};  // 2 x 2 frames, JPEG
    ErrorListReader reader;
    QueueModalAnswer(wxID_OK);  // the niconico login without an account fails
    QueueModalAnswer(wxID_OK);  // the error list
    // sm101 has no play key and needs a login; ytnotok01's page has no token.
    StartBatch(NICO_WATCH + "sm100\n" + NICO_WATCH + "sm101\n" + YOUTUBE_WATCH + "ytnotok01\n" + YOUTUBE_WATCH +
               "ytclip01");
    ASSERT_TRUE(RunEnds(120000));

    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(AnsweredDialogs(),
              (std::vector<std::string>{"NicoNico-Douga Login faled. Please check login setting.", "dlgErrors"}));
    EXPECT_EQ(reader.text, NICO_WATCH + "sm101\n" + YOUTUBE_WATCH + "ytnotok01\n");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"Nico_clip_sm100.mp4", "Nico_clip_sm100_digest.jpg",
                                                         "YouTube_clip_ytclip01.mp4",
                                                         "YouTube_clip_ytclip01_digest.jpg"}));
    const std::string log = ReadFile(bundle.MacOS() + "/temp/CommandLog.txt");
    EXPECT_EQ(LinesBeginningWith(log, "./cores_macosx/ffmpeg "), 2u) << log;
    EXPECT_EQ(LinesBeginningWith(log, "./Snap "), 2u) << log;
    EXPECT_EQ(log.find("sm101"), std::string::npos) << log;
    EXPECT_EQ(log.find("ytnotok01"), std::string::npos) << log;
    EXPECT_EQ(frame->QueueIndex(), 4);
}

TEST_F(RecStart, MissingOutputFolderIsReportedAndNothingStarts)
{
    OpenWindow(PRESET_IPAD_720P);
    frame->outputFolderText->ChangeValue(wxString::FromUTF8(outDir + "/missing"));
    frame->errorList.Add("from the last run");
    QueueModalAnswer(wxID_OK);
    StartSimple(NICO_WATCH + "sm100");

    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"Error: No output folder"});
    EXPECT_TRUE(frame->recButton->IsEnabled());
    EXPECT_TRUE(frame->errorList.empty());
    ProcessPendingEvents();
    EXPECT_FALSE(Requested("/watch/"));
}

TEST_F(RecStart, OutputFolderWithALineBreakIsRefusedAndNothingStarts)
{
    OpenWindow(PRESET_IPAD_720P);
    for (const char* end : {"\n", "\r"}) {
        const std::string folder = outDir + "/a" + end + "b";
        mkdir(folder.c_str(), 0755);
        frame->outputFolderText->ChangeValue(wxString::FromUTF8(folder));
        QueueModalAnswer(wxID_OK);
        StartSimple(NICO_WATCH + "sm100");

        EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"The output folder name must not contain a line break."});
        EXPECT_TRUE(frame->recButton->IsEnabled());
        ProcessPendingEvents();
        EXPECT_FALSE(Requested("/watch/"));
        EXPECT_TRUE(FilesIn(folder).empty());
        ClearModalAnswers();
    }
}

TEST_F(RecStart, DownloaderErrorEndsTheBatch)
{
    OpenWindow(PRESET_ORIGINAL);
    StartBatch(NICO_WATCH + "sm100\nno address at all\n" + NICO_WATCH + "sm102");
    ASSERT_TRUE(RunEnds());

    EXPECT_EQ(Status(), "The error occurred by the Downloader. Cannot get Video ID");
    EXPECT_EQ(frame->QueueIndex(), 2);
    EXPECT_TRUE(Requested("/watch/sm100"));
    EXPECT_FALSE(Requested("/watch/sm102")) << "the rest of the batch is not started";
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.flv"});
}

TEST_F(RecStart, DownloaderErrorSaysWhy)
{
    OpenWindow(PRESET_ORIGINAL);
    const std::pair<std::string, std::string> cases[] = {
        {"", "Cannot get Video ID"},
        {"http://www.example.org/watch?v=abc123", "Cannot get Video ID"},  // another site
        {NICO_WATCH + "sm104", "Invalid URL"},                               // no media address
    };
    for (const auto& [address, reason] : cases) {
        SCOPED_TRACE(address);
        StartSimple(address);
        ASSERT_TRUE(RunEnds());
        EXPECT_EQ(Status(), "The error occurred by the Downloader. " + reason);
    }
    EXPECT_TRUE(FilesIn(outDir).empty());
}

TEST_F(RecStart, EmptyBatchListSaysSo)
{
    OpenWindow(PRESET_ORIGINAL);
    QueueModalAnswer(wxID_OK);
    StartBatch("\n\r\n\n");
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{"No Contents for batch download."});
    EXPECT_TRUE(frame->recButton->IsEnabled());
}

TEST_F(RecStart, CancelDuringADownloadLeavesNoChildAndNoPartialFile)
{
    OpenWindow(PRESET_IPAD_720P);
    StartSimple(NICO_WATCH + "sm107");  // served slowly
    const auto showsProgress = [&] { return Status().find(" % downloaded...") != std::string::npos; };
    ASSERT_TRUE(WaitUntil(showsProgress, 20000)) << Status();
    EXPECT_NE(Status().find("Nico_clip_sm107.flv"), std::string::npos) << Status();
    PressButton(ID_BUTTON_CANCEL);

    EXPECT_EQ(Status(), "The Downloader canceled.");
    EXPECT_TRUE(frame->recButton->IsEnabled());
    EXPECT_TRUE(WaitUntil([&] { return !AnyProcessNames(outDir) && !FileExists(Out("Nico_clip_sm107.flv")); },
                          10000));
    ProcessPendingEvents();
    EXPECT_EQ(Status(), "The Downloader canceled.") << "late events of the child change nothing";
    EXPECT_TRUE(FilesIn(outDir).empty());
}

TEST_F(RecStart, CancelDuringAnEncoderStepLeavesNoChildAndNoPartialFile)
{
    UseFixturePresets();
    OpenWindow(PRESET_SLOW);
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(Out("Nico_clip_sm100.mp4")) && AnyProcessNames("-re -i", true); },
                          30000));
    PressButton(ID_BUTTON_CANCEL);

    EXPECT_EQ(Status(), "The Downloader canceled.");
    EXPECT_TRUE(WaitUntil([&] { return !AnyProcessNames(outDir); }, 10000));
    ProcessPendingEvents();
    EXPECT_EQ(Status(), "The Downloader canceled.");
    EXPECT_FALSE(FileExists(Out("Nico_clip_sm100.mp4")));
    EXPECT_TRUE(FileExists(Out("Nico_clip_sm100.flv"))) << "a cancelled chain removes no source";
    EXPECT_TRUE(frame->recButton->IsEnabled());
}

TEST_F(RecStart, ExistingOutputIsQuestionedInASimpleRunOnly)
{
    OpenWindow(PRESET_IPAD_720P);
    const std::string output = Out("Nico_clip_sm100.mp4");
    WriteFile(output, "an older conversion");

    QueueModalAnswer(wxID_NO);
    StartSimple(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{output + " is already downloaded. you wish overwrite it?"});
    EXPECT_EQ(ReadFile(output), "an older conversion");
    EXPECT_TRUE(FileExists(Out("Nico_clip_sm100.flv")));

    ClearModalAnswers();
    StartBatch(NICO_WATCH + "sm100");  // the kept download is skipped, the output overwritten
    ASSERT_TRUE(RunEnds());
    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(Streams(output), CONVERTED);
}

TEST_F(RecStart, MarkedSearchResultsAreDownloadedInTheirShownOrder)
{
    OpenWindow(PRESET_ORIGINAL);
    frame->mainNotebook->SetSelection(CurlParam::MODE_RETRIEVAL);
    frame->sortChoice->SetSelection(SORT_REF_ASC);
    frame->batchSelectChoice->SetSelection(2);  // the 3 most viewed
    frame->searchWordsCombo->SetValue("y:4");
    PressButton(ID_BUTTON_SEARCH_YOUTUBE);
    ASSERT_EQ(frame->resultGrid->GetNumberRows(), 4);
    // A click in the mark column unmarks the second.
    wxGridEvent click(frame->resultGrid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, frame->resultGrid, 1, 0);
    frame->ProcessWindowEvent(click);
    EXPECT_EQ(frame->resultGrid->GetCellValue(1, 0), "");
    site.ClearLog();

    PressButton(ID_BUTTON_START);
    ASSERT_TRUE(RunEnds(90000));
    EXPECT_EQ(Status(), "Completed.");
    EXPECT_EQ(FilesIn(outDir), (std::vector<std::string>{"YouTube_clip_ytr00001.flv", "YouTube_clip_ytr00003.flv"}));
    EXPECT_EQ(Streams(Out("YouTube_clip_ytr00003.flv")).size(), 2u);
    std::vector<std::string> watched;
    for (const FakeRequest& r : site.Requests())
        if (r["path"] == "/watch" && !r["video"].empty())
            watched.push_back(r["video"]);
    EXPECT_EQ(watched.front(), "ytr00001");
    EXPECT_TRUE(Errors().empty());
}

// Stop pressed before the wrapper has started curl: the whole child goes, and curl
// never fetches the clip (or is cut off at once).
TEST_F(RecStart, CancelRightAfterRecStartStopsTheDownloadBeforeTheToolRuns)
{
    OpenWindow(PRESET_ORIGINAL);
    StartSimple(NICO_WATCH + "sm107");  // served slowly
    PressButton(ID_BUTTON_CANCEL);
    EXPECT_EQ(Status(), "The Downloader canceled.");
    ProcessPendingEvents();  // "Now Downloading..." was queued before the Stop
    EXPECT_EQ(Status(), "The Downloader canceled.");

    // The download child's timer sees its end.
    ASSERT_TRUE(WaitUntil([&] { return frame->downloader->downloadProcess->pid == 0; }, 30000));
    EXPECT_FALSE(AnyProcessNames(outDir));
    for (const FakeRequest& request : MediaRequests("sm107"))
        EXPECT_EQ(request["disconnected"], "true") << "the transfer ran to its end";
    EXPECT_TRUE(FilesIn(outDir).empty());
}

// A "Rec Start" at once after Stop finds no partial file: the batch downloads afresh
// instead of skipping it, the simple run asks nothing.
TEST_F(RecStart, RecStartAtOnceAfterCancelDownloadsAfresh)
{
    OpenWindow(PRESET_ORIGINAL);
    for (const int mode : {CurlParam::MODE_BATCH, CurlParam::MODE_SIMPLE}) {
        SCOPED_TRACE(mode == CurlParam::MODE_BATCH ? "batch" : "simple");
        const auto start = [&] {
            if (mode == CurlParam::MODE_BATCH)
                StartBatch(NICO_WATCH + "sm107");
            else
                StartSimple(NICO_WATCH + "sm107");
        };
        site.ClearLog();
        ClearModalAnswers();
        start();
        ASSERT_TRUE(WaitUntil([&] { return ShowsProgress() && FileExists(Out("Nico_clip_sm107.flv")); }, 20000));
        PressButton(ID_BUTTON_CANCEL);
        start();
        ASSERT_TRUE(RunEnds());

        EXPECT_EQ(Status(), "Completed.");
        EXPECT_TRUE(AnsweredDialogs().empty());
        // An earlier killed transfer may be logged late; only whole ones count.
        EXPECT_EQ(WholeMediaRequests("sm107"), 1u) << "the second run did not download";
        EXPECT_EQ(Streams(Out("Nico_clip_sm107.flv")).size(), 2u);
        wxRemoveFile(wxString::FromUTF8(Out("Nico_clip_sm107.flv")));
    }
}

// A window closed during a download leaves no curl and no truncated file under the
// final name: the next batch of the same address downloads it again.
TEST_F(RecStart, CloseDuringADownloadThenABatchDownloadsAfresh)
{
    OpenWindow(PRESET_ORIGINAL);
    StartBatch(NICO_WATCH + "sm107");
    ASSERT_TRUE(WaitUntil([&] { return ShowsProgress() && FileExists(Out("Nico_clip_sm107.flv")); }, 20000));
    CloseWindow();

    EXPECT_FALSE(AnyProcessNames(outDir));
    EXPECT_TRUE(FilesIn(outDir).empty());

    OpenWindow(PRESET_ORIGINAL);
    StartBatch(NICO_WATCH + "sm107");
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(Status(), "Completed.");
    // The killed transfer may be logged only once the window is open again.
    EXPECT_EQ(WholeMediaRequests("sm107"), 1u);
    EXPECT_EQ(Streams(Out("Nico_clip_sm107.flv")).size(), 2u);
}

// A window closed during an encoder step leaves no encoder and no partial output; the
// finished download stays, and the next batch skips it and converts it again.
TEST_F(RecStart, CloseDuringAStepThenABatchConvertsAgain)
{
    UseFixturePresets();
    OpenWindow(PRESET_SLOW);
    StartBatch(NICO_WATCH + "sm100");
    ASSERT_TRUE(WaitUntil([&] { return FileExists(Out("Nico_clip_sm100.mp4")) && AnyProcessNames("-re -i", true); },
                          30000));
    CloseWindow();

    EXPECT_FALSE(AnyProcessNames(outDir));
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.flv"});

    OpenWindow(PRESET_SLOW);
    StartBatch(NICO_WATCH + "sm100");
    ASSERT_TRUE(RunEnds());
    EXPECT_EQ(Status(), "Completed.");
    EXPECT_TRUE(MediaRequests("sm100").empty()) << "the kept download is skipped";
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.mp4"});
    EXPECT_EQ(Streams(Out("Nico_clip_sm100.mp4")), (std::vector<std::string>{"h264 320x240", "aac"}));
}

// Stop during the thumbnail-sheet step, a program with no tool below it: the step
// goes with whatever it has started, and the chain does not go on.
TEST_F(RecStart, StopDuringASnapStepEndsIt)
{
    // Snap logs each call to the platform log first: a pipe with no reader holds it
    // there. Nothing else may log meanwhile: the encoder's size probe for Keep Aspect
    // would block the window.
    ASSERT_EQ(mkfifo(bundle.PlatformLog().c_str(), 0600), 0);
    OpenWindow(PRESET_ORIGINAL);
    frame->keepAspectCheck->SetValue(false);
    frame->digestPhotoCheck->SetValue(true);
    StartSimple(NICO_WATCH + "sm100");
    // Snap names no folder of this test: only one running in its bundle counts.
    const bool snapRuns = WaitUntil([&] { return AnyProcessNames("./Snap", true); }, 30000);
    if (snapRuns)
        PressButton(ID_BUTTON_CANCEL);
    const bool snapEnded = WaitUntil([&] { return !AnyProcessNames("./Snap", true); }, 5000);
    // Let a Snap that is still there go, so that nothing outlives the test.
    const int reader = open(bundle.PlatformLog().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_TRUE(snapRuns);
    EXPECT_TRUE(snapEnded) << "Snap still runs";
    EXPECT_EQ(Status(), "The Downloader canceled.");
    ProcessPendingEvents();
    EXPECT_EQ(Status(), "The Downloader canceled.");
    EXPECT_EQ(FilesIn(outDir), std::vector<std::string>{"Nico_clip_sm100.flv"}) << "no sheet";
    if (reader >= 0)
        close(reader);
}

// An interrupt (here SIGTERM) closes the window as its close box does.
TEST_F(RecStart, InterruptDuringADownloadEndsItAsAClose)
{
    OpenWindow(PRESET_ORIGINAL);
    StartBatch(NICO_WATCH + "sm107");
    ASSERT_TRUE(WaitUntil([&] { return ShowsProgress() && FileExists(Out("Nico_clip_sm107.flv")); }, 20000));
    CloseMainWindowOnInterrupts(*wxTheApp);
    raise(SIGTERM);
    WaitForTheWindowToGo();
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        wxTheApp->SetSignalHandler(signal, SIG_DFL);

    EXPECT_FALSE(AnyProcessNames(outDir));
    EXPECT_TRUE(FilesIn(outDir).empty());
}

// Rec Start and Stop pressed on the keyboard: after the run the focus is where it was
// when the run started, so that Tab goes on from there.
TEST_F(RecStart, TheFocusComesBackWhereTheRunStarted)
{
    OpenWindow(PRESET_ORIGINAL);
    ASSERT_TRUE(ActivateWindow());
    struct Case {
        const char* address;
        wxWindow* focused;
        int key;
        const char* endStatus;
    };
    const Case cases[] = {
        {"", frame->recButton, ' ', "The error occurred by the Downloader. Cannot get Video ID"},
        {"sm100", frame->simpleUrlText, WXK_RETURN, "Completed."},  // Enter presses the default Rec Start
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.endStatus);
        frame->simpleUrlText->ChangeValue(*c.address ? wxString::FromUTF8(NICO_WATCH + c.address) : wxString());
        frame->ShowStatus(wxString());
        ASSERT_TRUE(FocusOn(c.focused));
        PressKey(c.key);
        ASSERT_TRUE(WaitUntil([&] { return Status() == c.endStatus && frame->recButton->IsEnabled(); }, 60000))
            << Status();
        EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(c.focused); }, 5000));
    }
}

// The address box is on a page that is no longer shown when the run ends.
TEST_F(RecStart, TheFocusGoesToRecStartWhenItsControlCannotTakeIt)
{
    OpenWindow(PRESET_ORIGINAL);
    ASSERT_TRUE(ActivateWindow());
    frame->simpleUrlText->ChangeValue(wxString::FromUTF8(NICO_WATCH + "sm107"));  // served slowly
    ASSERT_TRUE(FocusOn(frame->simpleUrlText));
    PressKey(WXK_RETURN);
    ASSERT_TRUE(WaitUntil([&] { return ShowsProgress(); }, 20000)) << Status();
    frame->mainNotebook->SetSelection(CurlParam::MODE_BATCH);
    ASSERT_TRUE(FocusOn(frame->stopButton));
    PressKey(' ');
    ASSERT_TRUE(WaitUntil([&] { return Status() == "The Downloader canceled."; }, 10000)) << Status();
    EXPECT_TRUE(WaitUntil([&] { return FocusIsIn(frame->recButton); }, 5000));
}
