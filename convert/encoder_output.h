// Pure readings of the encoder's output: the description that "ffmpeg -i" prints,
// the picture-size option fitted to a source's aspect, and the progress read from
// the log that the command wrapper writes while a step runs.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// What the encoder says about a media file; each field "(none)" when not found.
struct EncoderInfo {
    wxString duration;
    wxString video;
    wxString audio;
};

// Reads the error output of "ffmpeg -i <file>".
EncoderInfo ParseEncoderInfo(const wxString& errorOutput);

// The picture size in a "Video:" description; 0 x 0 when it names none.
void ParseVideoSize(const wxString& video, long& width, long& height);

// The command with its " -s WxH " option fitted to a source of srcWidth x srcHeight,
// each computed side on a multiple of 16 and 1088 written as 1080. Unchanged when
// the command has no such option or the source size is unknown.
wxString FitSizeOptionToAspect(const wxString& command, long srcWidth, long srcHeight);

// Splits a log into lines at LF, CR LF and a lone CR (each progress update that
// the encoder overwrites with CR is a line of its own); no empty last line.
wxArrayString SplitLogLines(const wxString& text);

// The source duration in whole seconds from the log's header; -1 when not found.
int FindLogDuration(const wxString& log);

// Seconds processed, from the first "time=" of the text: "time=25.03" (old encoders)
// and "time=00:00:25.03" (ffmpeg 5.1) both give 25; 0 when there is none.
long long FindLogTime(const wxString& text);

// Whether an encoder step's log shows that its first output holds an audio or a
// video stream: a stream line of that kind under "Output #0", and no zero size for
// that kind in the closing statistics (an output that got no packet has no stream).
//   "Output #0, mp4, to 'Clip.mp4':"
//   "  Stream #0:0: Video: h264 (avc1 / 0x31637661), yuv420p, 320x240, q=2-31, 15 fps, 15360 tbn"
//   "  Stream #0:1: Audio: aac (LC) (mp4a / 0x6134706D), 22050 Hz, mono, fltp, 69 kb/s"
//   "video:49kB audio:20kB subtitle:0kB other streams:0kB global headers:0kB muxing overhead: 4.034046%"
bool LogShowsOutputStream(const wxString& log);

struct ConvertProgress {
    wxString text;
    double percent = -1.0;  // set only by the percent form
    int seconds = -1;       // set only by the seconds form
};

// The status text for time seconds done of a source of durationSeconds (0: unknown).
ConvertProgress FormatConvertProgress(long long time, int durationSeconds);

// The whole reading of one poll: log text, the step's duration so far (updated
// when the log names one), and the joined lines.
ConvertProgress ReadConvertProgress(const wxString& logText, int& durationSeconds, wxString& joinedLog);
