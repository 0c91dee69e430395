/*
 * Derives the wrapper log's paths from TempDir and reads the log through a copy made afresh each
 * poll, so the bytes handed back come from the copy rather than the live log.
 */
#include "core/wrapper_log.h"

#include "core/file_helpers.h"

#include <wx/filefn.h>
#include <wx/log.h>

#include <fstream>
#include <iterator>

wxString WrapperLogPath()
{
    return TempDir() + wxS("_stderr.txt");
}

wxString WrapperLogCopyPath()
{
    return TempDir() + wxS("_stderr_copy.txt");
}

wxString SyncWrapperLogPath()
{
    return TempDir() + wxS("_stderr_sync.txt");
}

bool ReadWrapperLogCopy(std::string& bytes)
{
    // Cleared first, so every false return leaves bytes empty.
    bytes.clear();
    // Polled once a second: a failed copy would otherwise pop up on every tick.
    wxLogNull quiet;
    // The true overwrites the previous poll's copy.
    if (!wxFileExists(WrapperLogPath()) || !wxCopyFile(WrapperLogPath(), WrapperLogCopyPath(), true))
        return false;
    std::ifstream in(WrapperLogCopyPath().fn_str(), std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
