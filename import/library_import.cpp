#include "import/library_import.h"

#include "import/converted_file.h"
#include "import/itunes_script.h"
#include "import/sync_execute.h"
#include "import/trackdrop_paths.h"

#include <wx/cmdline.h>
#include <wx/filefn.h>

namespace {

const wxCmdLineEntryDesc kCommandLine[] = {
    {wxCMD_LINE_OPTION, "app", "application", "", wxCMD_LINE_VAL_STRING, 0},
    {wxCMD_LINE_PARAM, nullptr, nullptr, "input file", wxCMD_LINE_VAL_STRING,
     wxCMD_LINE_PARAM_MULTIPLE},
    wxCMD_LINE_DESC_END,
};

// The positional parameters used: the converted file's extension and the folder
// taken when the video-info file is not of the expected form.
constexpr size_t kExtensionParam = 0;
constexpr size_t kFolderParam = 2;

wxString Param(const wxCmdLineParser& parser, size_t index)
{
    return index < parser.GetParamCount() ? parser.GetParam(index) : wxString();
}

// -app names the main program's bundle, relative to the working directory; a name
// that still carries its quotes is meant without them.
void EnterBundle(const wxCmdLineParser& parser)
{
    wxString bundle;
    parser.Found("app", &bundle);
    bundle.Replace("\"", "");
    const wxString folder = bundle + "/Contents/MacOS/";
    if (wxDirExists(folder))
        wxSetWorkingDirectory(folder);
}

void RunScript()
{
    wxString out, err;
    SyncExecute(ITunesCommandLine(), out, err);
}

}  // namespace

void ImportIntoLibrary(int argc, const wxCmdLineArgsArray& argv)
{
    wxCmdLineParser parser(kCommandLine, argc, argv);
    if (parser.Parse(false) != 0)
        return;
    EnterBundle(parser);
    if (!wxFileExists(InfoFilePath()))
        return;

    wxString title;
    wxString folder = Param(parser, kFolderParam);
    ReadVideoInfo(InfoFilePath(), title, folder);
    WriteITunesScript(FindConvertedFile(folder, title, Param(parser, kExtensionParam)));
    if (wxFileExists(ScriptUtf8Path()))
        RunScript();
    wxRemoveFile(ScriptUtf8Path());
    wxRemoveFile(ScriptUtf16Path());
}
