// Shared pieces of the encoder-driver tests: a generated clip, a receiver that records
// the driver's events, and ffprobe.
#pragma once

#include "convert/FFmpegConverter.h"

#include <wx/event.h>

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

// ffprobe's answer for one stream: entry name to value.
std::map<std::string, std::string> ProbeStream(const std::string& file, const std::string& stream);

// Processes whose command line holds the text (the test's own unique file names).
int ProcessesMentioning(const std::string& text);

}  // namespace convert_test
