// The encoder's description of a media file: the size query, the Keep Aspect
// correction built on it, and the check that a step's output reads as media.
#include "convert/FFmpegConverter.h"

#include "convert/encoder_output.h"
#include "convert/output_file_check.h"
#include "core/file_helpers.h"

#include <wx/filefn.h>
#include <wx/filename.h>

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

void FFmpegConverter::GetFFMpegInfo(const wxString& mediaFile, wxString& duration, wxString& video,
                                    wxString& audio)
{
    const EncoderInfo info = ParseEncoderInfo(DescribeMediaFile(mediaFile));
    duration = info.duration;
    video = info.video;
    audio = info.audio;
}

// The encoder ends with an error for want of an output file; what it printed before
// is its description of the input.
wxString FFmpegConverter::DescribeMediaFile(const wxString& mediaFile)
{
    wxString out, err;
    SyncExecute(FFMpeg() + " -i " + ShellQuote(mediaFile), out, err);
    return err;
}

// An MP4 is read by its own boxes, at no cost; any other kind of file through the
// encoder's description of it.
bool FFmpegConverter::ReadsAsMediaFile(const wxString& file)
{
    if (!wxFileExists(file) || wxFileName::GetSize(file) == 0)
        return false;
    const IsoMediaCheck iso = CheckIsoMediaFile(file);
    if (iso != IsoMediaCheck::NOT_ISO)
        return iso == IsoMediaCheck::COMPLETE;
    return DescriptionShowsStream(DescribeMediaFile(file));
}
