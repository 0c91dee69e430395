// The progress of the running step, read from the log the command wrapper writes.
#include "convert/FFmpegConverter.h"

#include "convert/encoder_output.h"
#include "core/file_helpers.h"

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/strconv.h>

namespace {

// The wrapper keeps writing its log; the poll reads a copy of it.
bool ReadEncoderLog(wxString& text)
{
    wxLogNull quiet;  // a log that vanished or cannot be read simply gives no progress
    const wxString log = TempDir() + "_stderr.txt";
    const wxString copy = TempDir() + "_stderr_copy.txt";
    if (!wxFileExists(log) || !wxCopyFile(log, copy, true))
        return false;
    wxFFile file;
    if (!file.Open(copy, "rb"))
        return false;
    return file.ReadAll(&text, wxConvAuto());
}

}  // namespace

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
