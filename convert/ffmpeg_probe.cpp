// The encoder's size query and the Keep Aspect correction built on it.
#include "convert/FFmpegConverter.h"

#include "convert/encoder_output.h"
#include "core/file_helpers.h"

wxString FFmpegConverter::KeepAspect16(const wxString& command, const wxString& mediaFile)
{
    long width = 0, height = 0;
    GetFFMpegSize(mediaFile, width, height);
    return FitSizeOptionToAspect(command, width, height);
}

void FFmpegConverter::GetFFMpegSize(const wxString& mediaFile, long& width, long& height)
{
    wxString duration, video, audio;
    GetFFMpegInfo(mediaFile, duration, video, audio);
    ParseVideoSize(video, width, height);
}

// The encoder ends with an error for want of an output file; only its
// description of the input counts.
void FFmpegConverter::GetFFMpegInfo(const wxString& mediaFile, wxString& duration, wxString& video,
                                    wxString& audio)
{
    wxString out, err;
    SyncExecute(FFMpeg() + " -i " + ShellQuote(mediaFile), out, err);
    const EncoderInfo info = ParseEncoderInfo(err);
    duration = info.duration;
    video = info.video;
    audio = info.audio;
}
