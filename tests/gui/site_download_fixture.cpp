/*
 * Sets up and inspects a CurlDownloader run against the fake sites. The SiteDownloadTest
 * constructor writes the fake site's curlrc into the scratch home and makes the output folder. It
 * then either prepares only the temp folder (fake link) or opens a real frmMain, and builds the
 * downloader with the recorder as its event target and with either the window or the fake link as
 * its main window. Job fills a CurlParam and RunToEnd executes it and waits for one of its ending
 * signals. The remaining methods read back the recorder's events, the fake site's request log, and
 * the main window's error list and chain starts; Reset clears all of these between jobs.
 */
#include "tests/gui/site_download_fixture.h"

#include "core/curl_common.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "site/ServerDefinedParam.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"

#include <wx/choice.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dirent.h>
#include <sys/stat.h>

namespace {

// Turns any range of wxString, such as the window's or the link's error list, into UTF-8
// std::strings that tests can compare.
template <typename List>
std::vector<std::string> Utf8Entries(const List& list)
{
    std::vector<std::string> entries;
    for (const wxString& entry : list)
        entries.push_back(entry.utf8_string());
    return entries;
}

}  // namespace

EventRecorder::EventRecorder()
{
    // Text is stored as UTF-8, so tests compare it against plain std::string literals.
    Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
        events.push_back({event.GetId(), event.GetString().utf8_string(), event.GetInt()});
    });
}

SiteDownloadTest::SiteDownloadTest(SiteWindow window) : site(FakeSite::Get()), outDir(bundle.Root() + "/out")
{
    site.WriteCurlrc(bundle.Home());
    mkdir(outDir.c_str(), 0755);
    if (window == SiteWindow::FAKE_LINK)
        EnsureTempDir();  // what the window's start does
    else
        OpenWindow();
    // Only MAIN_WINDOW hands the downloader the real window; FAKE_LINK_BESIDE_WINDOW opens a
    // window but still hands it the link.
    if (window == SiteWindow::MAIN_WINDOW)
        downloader = std::make_unique<CurlDownloader>(&recorder, *frame);
    else
        downloader = std::make_unique<CurlDownloader>(&recorder, link);
    // Confirms that the downloader reports to the real window in the MAIN_WINDOW case and in no
    // other.
    EXPECT_EQ(LinkIsTheWindow(), window == SiteWindow::MAIN_WINDOW);
    // Job puts these into every CurlParam, so they must belong to the main window that the
    // downloader actually uses.
    serverParams = LinkIsTheWindow() ? frame->serverParams.get() : &link.serverParams;
    ProcessPendingEvents();
    // Reset also calls BeginRun, so the first job starts a run of its own just as later ones do.
    Reset();
}

void SiteDownloadTest::OpenWindow()
{
    MarkUpdateCheckDone();
    frame = new frmMain(nullptr);
    // A chain start is what these tests look at; the chain does not run.
    frame->Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
        windowEvents.push_back({event.GetId(), event.GetString().utf8_string(), event.GetInt()});
    }, ID_FFMPEG_CONVERT_COMPLETE);
    // A known first entry in both choices gives every test the same quality and format.
    frame->youTubeQualityChoice->SetSelection(0);
    frame->outputFormatChoice->SetSelection(0);
}

SiteDownloadTest::~SiteDownloadTest()
{
    // The downloader is destroyed and its queued events handled before the window is closed.
    downloader.reset();
    ProcessPendingEvents();
    // Gone now, not at the next test's idle time: a window left over would be the one
    // that test's downloader reports to, and would clear that test's folders.
    CloseMainWindow(frame);
}

CurlParam SiteDownloadTest::Job(const std::string& url, CurlParam::DownloadMode mode,
                                CurlParam::FileNameType nameType) const
{
    CurlParam job;
    job.mode = mode;
    job.jobType = CurlParam::JOB_DOWNLOAD;
    job.fileNameType = nameType;
    job.url = wxString::FromUTF8(url);
    job.outputFolder = wxString::FromUTF8(outDir);
    job.tempFolder = TempDir();
    job.digestPostfix = wxS("_digest");
    job.serverParams = serverParams;
    return job;
}

void SiteDownloadTest::RunToEnd(const CurlParam& job, int timeoutMs)
{
    downloader->Execute(&job);
    // MainEvents covers a chain start on either kind of main window, and downloadsFailed covers a
    // failure told only to the fake link.
    const bool ended = WaitUntil([&] {
        return Has(ID_CURL_DOWNLOAD_EXIT) || Has(ID_CURL_DOWNLOAD_ERROR) || !MainEvents().empty() ||
               link.downloadsFailed > 0;
    }, timeoutMs);
    EXPECT_TRUE(ended) << "the download did not end";
    // Events queued by the ending step are handled here, so the checks that follow see them.
    ProcessPendingEvents();
}

void SiteDownloadTest::Reset()
{
    // BeginRun comes before the clears, so anything it posts straight away is dropped along with
    // the earlier runs' events.
    downloader->BeginRun();  // each job is a run of its own
    recorder.events.clear();
    ClearMainEvents();
    link.errorList.clear();
    if (frame)
        frame->errorList.Clear();
    site.ClearLog();
    ClearModalAnswers();
}

bool SiteDownloadTest::Has(int id) const
{
    return Find(id) != nullptr;
}

const RecordedEvent* SiteDownloadTest::Find(int id) const
{
    // Returns the first match as a pointer into recorder.events, which is valid only until that
    // vector changes.
    for (const RecordedEvent& e : recorder.events)
        if (e.id == id)
            return &e;
    return nullptr;
}

std::string SiteDownloadTest::TextOf(int id) const
{
    const RecordedEvent* event = Find(id);
    return event ? event->text : "(none)";
}

std::vector<int> SiteDownloadTest::EventIds() const
{
    std::vector<int> ids;
    for (const RecordedEvent& e : recorder.events)
        if (e.id != ID_CURL_DOWNLOAD_TIMER)
            ids.push_back(e.id);
    return ids;
}

std::vector<std::string> SiteDownloadTest::RequestLines() const
{
    std::vector<FakeRequest> requests = site.Requests();
    // The log is stable-sorted by its numeric "id"; atoi gives 0 for a missing or non-numeric id,
    // so such requests come first in log order.
    std::stable_sort(requests.begin(), requests.end(), [](const FakeRequest& a, const FakeRequest& b) {
        return std::atoi(a["id"].c_str()) < std::atoi(b["id"].c_str());
    });
    std::vector<std::string> lines;
    for (const FakeRequest& r : requests)
        lines.push_back(r["method"] + " " + r["host"] + " " + r["path"]);
    return lines;
}

std::vector<FakeRequest> SiteDownloadTest::RequestsTo(const std::string& pathPrefix) const
{
    std::vector<FakeRequest> out;
    // True only when the path starts with the prefix; a path shorter than the prefix compares
    // unequal.
    for (const FakeRequest& r : site.Requests())
        if (r["path"].compare(0, pathPrefix.size(), pathPrefix) == 0)
            out.push_back(r);
    return out;
}

std::vector<std::string> SiteDownloadTest::ErrorList() const
{
    return LinkIsTheWindow() ? Utf8Entries(frame->errorList) : Utf8Entries(link.errorList);
}

std::vector<RecordedEvent> SiteDownloadTest::MainEvents() const
{
    // The real window's chain starts come from the handler bound in OpenWindow; the link's are its
    // posted commands with that id, converted to UTF-8.
    if (LinkIsTheWindow())
        return windowEvents;
    std::vector<RecordedEvent> events;
    for (const FakeMainWindowLink::PostedCommand& command : link.Posted(ID_FFMPEG_CONVERT_COMPLETE))
        events.push_back({command.id, command.text.utf8_string(), command.value});
    return events;
}

void SiteDownloadTest::ClearMainEvents()
{
    windowEvents.clear();
    link.posted.clear();
    // downloadsFailed is one of RunToEnd's end signals, so resetting it keeps an earlier failure
    // from ending the next wait at once.
    link.downloadsFailed = 0;
}

std::vector<std::string> SiteDownloadTest::LeftoverTempFiles(const std::string& suffix) const
{
    std::vector<std::string> names;
    // The path is relative to the working directory; when the folder is missing, dir is null and
    // the list comes back empty.
    DIR* dir = opendir("./temp");
    while (dirent* entry = dir ? readdir(dir) : nullptr) {
        const std::string name = entry->d_name;
        // The name must start with "_tmp." and end in the suffix; an empty suffix matches every
        // such file.
        if (name.rfind("_tmp.", 0) == 0 && name.size() >= suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            names.push_back(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

bool AnyCommandLineHolds(const std::string& text)
{
    DIR* proc = opendir("/proc");
    bool found = false;
    while (dirent* entry = proc ? readdir(proc) : nullptr) {
        // Only entries whose name starts with a digit are process folders.
        if (!isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        std::string line = ReadFile(std::string("/proc/") + entry->d_name + "/cmdline");
        // NUL separators become spaces, so a text that spans two arguments, such as "a b", can
        // match.
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (line.find(text) != std::string::npos)
            found = true;
    }
    if (proc)
        closedir(proc);
    return found;
}
