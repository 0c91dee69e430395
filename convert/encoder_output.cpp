#include "convert/encoder_output.h"

#include "core/integer_text.h"
#include "core/regex_helpers.h"
#include "core/shell_words.h"

#include <wx/intl.h>
#include <wx/regex.h>
#include <wx/tokenzr.h>

#include <algorithm>

namespace {

// A number of the encoder's output, within an int, far beyond any picture side or
// second count: a hostile run of digits can overflow no sum it goes into.
long long LogNumber(const wxString& digits)
{
    return ClampedInt(LeadingInteger(digits));
}

// Truncates toward zero, then rounds to the nearest multiple of 16, halves going up.
long RoundToMultipleOf16(double x)
{
    const long n = static_cast<long>(std::min(x, 1e9));
    return ((n + 8) / 16) * 16;
}

// 1088 is the coded height of a 1080-line picture; the picture itself has 1080.
long Fix1088(long side)
{
    return side == 1088 ? 1080 : side;
}

}  // namespace

EncoderInfo ParseEncoderInfo(const wxString& errorOutput)
{
    // "  Duration: 00:00:10.00, start: 0.000000, bitrate: 431 kb/s"
    // "  Stream #0:0[0x1](und): Video: h264 (Main) (avc1 / 0x31637661), yuv420p(...), 320x240 [SAR 1:1 DAR 4:3], ..."
    // "  Stream #0:1[0x2](und): Audio: aac (LC) (mp4a / 0x6134706D), 48000 Hz, stereo, fltp, 128 kb/s (default)"
    EncoderInfo info{"(none)", "(none)", "(none)"};
    wxStringTokenizer lines(errorOutput, "\r\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        if (line.Contains("Duration:"))
            info.duration = line.AfterFirst(':').BeforeFirst(',');
        else if (line.Contains("Video:"))
            info.video = line.AfterFirst(':').AfterFirst(':');
        else if (line.Contains("Audio:"))
            info.audio = line.AfterFirst(':').AfterFirst(':');
    }
    return info;
}

void ParseVideoSize(const wxString& video, long& width, long& height)
{
    // Older encoders: ", 320x240, "; ffmpeg 5.1: ", 320x240 [SAR 1:1 DAR 4:3]".
    wxString w = OnigRegGetMatch(", ([0-9]+)x([0-9]+),", video, 1);
    wxString h = OnigRegGetMatch(", ([0-9]+)x([0-9]+),", video, 2);
    if (w.empty() || h.empty()) {
        w = OnigRegGetMatch(", ([0-9]+)x([0-9]+) ", video, 1);
        h = OnigRegGetMatch(", ([0-9]+)x([0-9]+) ", video, 2);
    }
    width = LogNumber(w);
    height = LogNumber(h);
}

wxString FitSizeOptionToAspect(const wxString& command, long srcWidth, long srcHeight)
{
    // Only the option counts: " -s 100x100 " inside a quoted file name stays. The
    // masked command has the same length, so a place found in it is one in the command.
    const wxString outside = MaskShellQuoted(command, '\x01');
    const wxString sizeOption = " -s +([0-9]+)x([0-9]+) ";
    long width = LogNumber(OnigRegGetMatch(sizeOption, outside, 1));
    long height = LogNumber(OnigRegGetMatch(sizeOption, outside, 2));
    if (srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0)
        return command;

    const double boxRatio = static_cast<double>(height) / width;
    const double sourceRatio = static_cast<double>(srcHeight) / srcWidth;
    if (boxRatio >= sourceRatio)
        height = RoundToMultipleOf16((static_cast<double>(width) / srcWidth) * srcHeight);
    else
        width = RoundToMultipleOf16((static_cast<double>(height) / srcHeight) * srcWidth);
    width = Fix1088(width);
    height = Fix1088(height);

    // Every copy of the matched option outside quotes is replaced.
    const wxString matched = OnigRegGetMatch(" -s +[0-9]+x[0-9]+ ", outside, 0);
    const wxString fitted = wxString::Format(" -s %ldx%ld ", width, height);
    wxString result;
    size_t at = 0;
    for (size_t found = outside.find(matched); found != wxString::npos; found = outside.find(matched, at)) {
        result += command.Mid(at, found - at) + fitted;
        at = found + matched.length();
    }
    return result + command.Mid(at);
}

wxArrayString SplitLogLines(const wxString& text)
{
    wxArrayString lines;
    wxString line;
    for (auto it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && it + 1 != text.end() && *(it + 1) == '\n')
            ++it;
        lines.Add(line);
        line.clear();
    }
    if (!line.empty())
        lines.Add(line);
    return lines;
}

int FindLogDuration(const wxString& log)
{
    // "  Duration: 00:01:40.00, start: 0.000000, bitrate: 431 kb/s"
    static wxRegEx duration("Duration: (..):(..):(..)", wxRE_EXTENDED);
    if (!duration.Matches(log))
        return -1;
    const long long hours = LogNumber(duration.GetMatch(log, 1));
    const long long minutes = LogNumber(duration.GetMatch(log, 2));
    const long long seconds = LogNumber(duration.GetMatch(log, 3));
    // A signed group never makes the duration look like no match (-1).
    return static_cast<int>(std::clamp(hours * 3600 + minutes * 60 + seconds, 0LL, 1000000000LL));
}

long long FindLogTime(const wxString& text)
{
    // Old encoders: "frame=  626 fps=125 q=2.0 size=    1024kB time=25.03 bitrate= 335.1kbits/s"
    // ffmpeg 5.1:   "frame=  751 fps=150 q=28.0 size=     768kB time=00:00:25.03 bitrate= 251.3kbits/s speed=5x"
    static wxRegEx time("time=([0-9]+)(:([0-9]+):([0-9]+))?", wxRE_EXTENDED);
    if (!time.Matches(text))
        return 0;
    size_t start = 0, length = 0;
    if (!time.GetMatch(&start, &length, 2) || length == 0)
        return LogNumber(time.GetMatch(text, 1));
    return LogNumber(time.GetMatch(text, 1)) * 3600 + LogNumber(time.GetMatch(text, 3)) * 60 +
           LogNumber(time.GetMatch(text, 4));
}

bool DescriptionShowsStream(const wxString& description)
{
    const wxArrayString lines = SplitLogLines(description);
    return std::any_of(lines.begin(), lines.end(), [](const wxString& line) {
        return !OnigRegGetMatch("^ +Stream #0[:.][0-9]+[^:]*: (Video|Audio):", line, 0).empty();
    });
}

bool LogShowsWriteError(const wxString& log)
{
    // Each names the output, whose name may hold anything: only a line's start or end
    // counts, and never an indented line (a title in the input's metadata).
    const wxArrayString lines = SplitLogLines(log);
    return std::any_of(lines.begin(), lines.end(), [](const wxString& line) {
        if (line.StartsWith(" "))
            return false;
        return line.StartsWith("Error writing trailer") || line == "Conversion failed!" ||
               line.EndsWith(": No space left on device") || line.EndsWith(": File too large");
    });
}

ConvertProgress FormatConvertProgress(long long time, int durationSeconds)
{
    ConvertProgress progress;
    if (durationSeconds != 0) {
        double percent = static_cast<double>(time * 100) / durationSeconds;
        if (percent < 0 || percent >= 100)
            percent = 0;
        progress.percent = percent;
        progress.text = wxString::Format(_("%2.1f %% Converted..."), percent);
        return progress;
    }
    const long seconds = (time >= 0 && time < 86401) ? static_cast<long>(time) : 0;
    progress.seconds = static_cast<int>(seconds);
    progress.text = wxString::Format(_("%lds Processing..."), seconds);
    return progress;
}

ConvertProgress ReadConvertProgress(const wxString& logText, int& durationSeconds, wxString& joinedLog)
{
    const wxArrayString lines = SplitLogLines(logText);
    joinedLog.clear();
    for (const wxString& line : lines)
        joinedLog += line;

    const int duration = FindLogDuration(joinedLog);
    if (duration >= 0)
        durationSeconds = duration;

    const size_t count = lines.size();
    const wxString last = count >= 1 ? lines[count - 1] : wxString();
    const wxString previous = count >= 2 ? lines[count - 2] : wxString();
    return FormatConvertProgress(FindLogTime(previous + last), durationSeconds);
}
