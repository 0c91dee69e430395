// The log the command wrapper writes while a step runs, and the step's progress read
// from it.
#include "convert/FFmpegConverter.h"

#include "convert/encoder_output.h"
#include "core/wrapper_log.h"

#include <wx/convauto.h>

#include <string>

// A log that vanished or cannot be read simply gives no progress.
bool FFmpegConverter::ReadEncoderLog(wxString& text)
{
    std::string bytes;
    if (!ReadWrapperLogCopy(bytes))
        return false;
    text = wxString(bytes.data(), wxConvAuto(), bytes.size());
    return true;
}

wxString FFmpegConverter::GetConvertProgress(double& percent, int& seconds)
{
    percent = -1.0;
    seconds = -1;
    wxString text;
    if (!ReadEncoderLog(text))
        return wxString();
    const ConvertProgress progress = ReadConvertProgress(text, durationSeconds, encoderLog);
    percent = progress.percent;
    seconds = progress.seconds;
    return progress.text;
}
