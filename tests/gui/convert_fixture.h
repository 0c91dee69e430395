// Shared pieces of the encoder-driver tests: a generated clip, a receiver that records
// the driver's events, a stand-in main window for the "Keep Aspect" box, and ffprobe.
#pragma once

#include "convert/FFmpegConverter.h"
#include "core/main_window_link.h"

#include <wx/event.h>
#include <wx/frame.h>

#include <map>
#include <string>
#include <vector>

namespace convert_test {

// A clip as a download leaves it: FLV video with MP3 sound.
void MakeClip(const std::string& path, int seconds, const std::string& size, int rate);

struct ConverterEvent {
    int id;
    wxString text;
    int value;
};

// Records every event the driver posts; on each progress tick also the progress text.
class ConverterEvents : public wxEvtHandler {
public:
    ConverterEvents();
    void Attach(FFmpegConverter* driver) { converter = driver; }
    int Count(int id) const;
    bool Completed() const;  // a step-complete event has arrived

    std::vector<ConverterEvent> events;
    std::vector<wxString> progressTexts;
    std::vector<double> percents;

private:
    FFmpegConverter* converter = nullptr;
};

// Runs one step to its end (with a deadline); false when it did not end in time.
bool RunStep(FFmpegConverter& driver, ConverterEvents& events, const ConvertParam& param, int timeoutMs = 60000);

// The main window as far as the encoder driver reads it.
class KeepAspectWindow : public wxFrame, public MainWindowLink {
public:
    explicit KeepAspectWindow(bool keepAspect);
    int GetOutputFormatSelection() const override { return 1; }
    int GetYouTubeQualitySelection() const override { return 0; }
    bool IsKeepAspectChecked() const override { return keepAspect; }
    bool UseYouTubeHDCheck() const override { return false; }
    void SetCurrentInputFile(const wxString&) override {}
    void SetCurrentOutputFile(const wxString&) override {}
    void AddToErrorList(const wxString&) override {}
    void ShowHDMark(bool) override {}
    void EnableStopButton(bool) override {}
    void SetStatusField0(const wxString&) override {}
    void ShowStatus(const wxString&) override {}
    void SelectMainPage(int) override {}
    void UseSafari(const wxString&) override {}
    bool AddDownloadEntryBatch(const wxString&) override { return true; }
    const NicoLoginRecord& GetNicoLogin() const override { return nicoLogin; }
    const YouTubeLoginRecord& GetYouTubeLogin() const override { return youTubeLogin; }
    const ServerDefinedParam& GetServerParams() const override;
    void PostCommandEvent(int, const wxString&, int) override {}
    void GoOnWithoutConverting() override {}
    void DownloadFailed() override {}

private:
    bool keepAspect;
    NicoLoginRecord nicoLogin;
    YouTubeLoginRecord youTubeLogin;
};

// ffprobe's answer for one stream: entry name to value.
std::map<std::string, std::string> ProbeStream(const std::string& file, const std::string& stream);

// Processes whose command line holds the text (the test's own unique file names).
int ProcessesMentioning(const std::string& text);

}  // namespace convert_test
