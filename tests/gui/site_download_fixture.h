// A download downloader driven against the fake sites: the real main window (as
// the window the site client reads and writes), a CurlDownloader whose events are
// recorded, real curl, the real command wrapper, and a scratch bundle.
#pragma once

#include "app/frmMain.h"
#include "site/CurlDownloader.h"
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

class SiteDownloadTest : public testing::Test {
protected:
    SiteDownloadTest();
    ~SiteDownloadTest() override;

    // A download job as the main window fills it, into outDir.
    CurlParam Job(const std::string& url, CurlParam::DownloadMode mode = CurlParam::MODE_SIMPLE,
                  CurlParam::FileNameType nameType = CurlParam::NAME_TITLE) const;
    // Runs the job and waits until the downloader's last event: the end of the
    // download (ID_CURL_DOWNLOAD_EXIT), an error, or the batch's go-on event.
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
    std::vector<std::string> ErrorList() const;
    // Temporary files (TempFile, "_tmp.*") left in ./temp/ whose name ends with the
    // suffix: cookie jars ".txt", request bodies ".body", "" for all.
    std::vector<std::string> LeftoverTempFiles(const std::string& suffix) const;
    std::string Out(const std::string& name) const { return outDir + "/" + name; }

    ScratchBundle bundle;
    FakeSite& site;
    std::string outDir;
    frmMain* frame = nullptr;
    EventRecorder recorder;
    std::vector<RecordedEvent> mainEvents;  // ID_FFMPEG_CONVERT_COMPLETE queued on the main window
    std::unique_ptr<CurlDownloader> downloader;
};

// Whether any process's command line holds the text.
bool AnyCommandLineHolds(const std::string& text);
