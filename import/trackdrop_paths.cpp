/*
 * All three files are built on TempDir, so they share one temp folder under the working directory.
 */
#include "import/trackdrop_paths.h"

#include <wx/filefn.h>

wxString TempDir()
{
    return "temp/";
}

wxString InfoFilePath()
{
    return TempDir() + "_info.Quirvel.utf8.txt";
}

wxString ScriptUtf8Path()
{
    return TempDir() + "_iTunes.utf8.txt";
}

wxString ScriptUtf16Path()
{
    return TempDir() + "_iTunes.utf16.applescript";
}
