// A download downloader driven against the fake sites: a CurlDownloader whose events
// are recorded, real curl, the real command wrapper, and a scratch bundle. The main
// window it reads and writes is a fake link, or the real main window where a test
// looks at that window's reaction.
#pragma once

#include "app/frmMain.h"
#include "site/CurlDownloader.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/fake_site.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/event.h>

#include <memory>
#include <string>
#include <vector>

struct RecordedEvent {
    int id;
    std::string text;
    int value;
};

// Records every command event queued on it, in the order handled.
class EventRecorder : public wxEvtHandler {
public:
    EventRecorder();
    std::vector<RecordedEvent> events;
};

// The main window that the downloader is made with.
enum class SiteWindow {
    FAKE_LINK,                // the fake link, and no window at all
    FAKE_LINK_BESIDE_WINDOW,  // the fake link, handed to it while the real main window is open
    MAIN_WINDOW,              // the real main window, handed to it as the window hands itself
};

class SiteDownloadTest : public testing::Test {
protected:
    explicit SiteDownloadTest(SiteWindow window = SiteWindow::FAKE_LINK);
    ~SiteDownloadTest() override;

    // A download job as the main window fills it, into outDir.
    CurlParam Job(const std::string& url, CurlParam::DownloadMode mode = CurlParam::MODE_SIMPLE,
                  CurlParam::FileNameType nameType = CurlParam::NAME_TITLE) const;
    // Runs the job and waits until the downloader's last event: the end of the
    // download (ID_CURL_DOWNLOAD_EXIT), an error, a chain start queued on its main
    // window, or a failed download told to the fake link.
    void RunToEnd(const CurlParam& job, int timeoutMs = 30000);
    // Forgets the events, the requests, the downloads and the answered dialogs of
    // earlier runs.
    void Reset();

    bool Has(int id) const;
    std::vector<int> EventIds() const;
    const RecordedEvent* Find(int id) const;
    // The text of the first event with the id; "(none)" when there is none.
    std::string TextOf(int id) const;
    // Each finished request as "METHOD host path", in the order they came.
    std::vector<std::string> RequestLines() const;
    // The finished requests to a path prefix.
    std::vector<FakeRequest> RequestsTo(const std::string& pathPrefix) const;
    // The error list of the downloader's main window.
    std::vector<std::string> ErrorList() const;
    // The chain starts (ID_FFMPEG_CONVERT_COMPLETE) queued on the downloader's main
    // window; the chain does not run.
    std::vector<RecordedEvent> MainEvents() const;
    // Forgets those and the failed downloads told to the fake link.
    void ClearMainEvents();
    // Temporary files (TempFile, "_tmp.*") left in ./temp/ whose name ends with the
    // suffix: cookie jars ".txt", request bodies ".body", "" for all.
    std::vector<std::string> LeftoverTempFiles(const std::string& suffix) const;
    std::string Out(const std::string& name) const { return outDir + "/" + name; }

    ScratchBundle bundle;
    FakeSite& site;
    std::string outDir;
    FakeMainWindowLink link;   // the downloader's main window, unless it is the real one
    frmMain* frame = nullptr;  // the real main window, when one is open
    std::vector<RecordedEvent> windowEvents;  // ID_FFMPEG_CONVERT_COMPLETE handled by the real window
    EventRecorder recorder;
    std::unique_ptr<CurlDownloader> downloader;
    ServerDefinedParam* serverParams = nullptr;  // the downloader's main window's

private:
    void OpenWindow();
    bool LinkIsTheWindow() const { return frame && &downloader->MainWindow() == frame; }
};

// Whether any process's command line holds the text.
bool AnyCommandLineHolds(const std::string& text);
