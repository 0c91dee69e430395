// Pure readings of the encoder's output: the description that "ffmpeg -i" prints,
// the picture-size option fitted to a source's aspect, and the progress and the write
// errors read from the log that the command wrapper writes while a step runs.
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

// Whether "ffmpeg -i <file>" describes an audio or a video stream of the file.
//   "  Stream #0:0: Video: mjpeg (Baseline), yuvj420p(pc, bt470bg/unknown/unknown), 320x240 [SAR 1:1 DAR 4:3], 25 tbr"
// Old encoders number streams "#0.0".
bool DescriptionShowsStream(const wxString& description);

// Whether an encoder step's log says that writing its output failed, even when the
// encoder then exited with 0:
//   "Error writing trailer of /out/Clip.mp4: No space left on device"
//   "Error closing file /out/Clip.mp4: File too large"
//   "Conversion failed!"
bool LogShowsWriteError(const wxString& log);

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
