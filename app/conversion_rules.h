// The pure rules of the conversion chain: the preset template's placeholders and
// their expansion, the output names, the order of the steps, the thumbnail-sheet
// command line, whether the overwrite question is asked and whether the downloaded
// source goes at the end. No window: the chain's handlers in frmMain call them.
#pragma once

#include "app/settings_table.h"
#include "convert/FFmpegConverter.h"

#include <wx/string.h>

#include <utility>
#include <vector>

// What a template's placeholders are filled from.
struct TemplateInputs {
    wxString inputFile;  // frmMain::currentInputFile
    int rdoUpscale = 1;
    int sldSharp = FFMPEGDX_DEFAULT_SHARP;
    int sldGamma = FFMPEGDX_DEFAULT_GAMMA;
    int cmboThreads = FFMPEGDX_DEFAULT_THREADS;
    bool imageEnhance = false;  // frmMain::imageEnhanceCheck
};
TemplateInputs MakeTemplateInputs(const wxString& inputFile, const NetworkRecord& network, bool imageEnhance);

wxString RescaleOption(int rdoUpscale);
wxString RetouchOption(bool imageEnhance, int sharp, int gamma);
wxString ThreadsOption(int cmboThreads);

// Each placeholder with its replacement, in the order they are replaced.
std::vector<std::pair<wxString, wxString>> PlaceholderReplacements(const TemplateInputs& inputs);
wxString ExpandPlaceholders(const wxString& templateText, const TemplateInputs& inputs);

// The input without its extension: ".tmp.mp4" and ".tmp.swf" (a download's names
// while it may still be converted) count as one.
wxString OutputBase(const wxString& inputFile);

// The preset key of step n, "Command%d".
wxString PresetCommandKey(int index);
// The step after the one that ended: -1 (nothing or the thumbnail sheet) is followed by 0.
int NextCommandIndex(int finishedIndex);

struct ChainStep {
    ConvertParam param;     // what the encoder driver runs; for the encoder its
                            // outputFile is the file the template writes (TemplateOutputFile)
    wxString outputFile;    // the step's output by the naming rule: the current output file
    bool runsEncoder = false;  // only then is outputFile the current output file
};

// The file that a template's command writes: its last shell word that holds
// <%OutputFile%>, with whatever the template joins to it, as the shell hands it to
// the program ("<%OutputFile%>".mp4 -y gives the output base + ".mp4"). Empty when
// no word holds it.
wxString TemplateOutputFile(const wxString& templateText, const TemplateInputs& inputs);

// The step of one preset template; false when the template is empty (the chain ends).
bool BuildChainStep(const wxString& templateText, int index, const TemplateInputs& inputs, ChainStep& step);

// Only an encoder step in a simple run asks before it overwrites a file.
bool AsksBeforeOverwrite(const ChainStep& step, bool outputExists, bool simpleRun);

wxString DigestCommandLine(const DigestRecord& digest);
ConvertParam DigestStep(const DigestRecord& digest);

// Whether the downloaded source is removed when the chain has run out of templates.
bool RemovesSourceAtChainEnd(const wxString& downloadExtension, bool saveFlvChecked, int outputFormatSelection,
                             bool encoderStepFailed);
