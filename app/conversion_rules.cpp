#include "app/conversion_rules.h"

#include "core/file_helpers.h"
#include "core/integer_text.h"
#include "core/process_runners.h"
#include "core/shell_words.h"

#include <wx/filename.h>

#include <algorithm>
#include <climits>

TemplateInputs MakeTemplateInputs(const wxString& inputFile, const NetworkRecord& network, bool imageEnhance)
{
    TemplateInputs inputs;
    inputs.inputFile = inputFile;
    inputs.rdoUpscale = network.rdoUpscale;
    inputs.sldSharp = network.sldSharp;
    inputs.sldGamma = network.sldGamma;
    inputs.cmboThreads = network.cmboThreads;
    inputs.imageEnhance = imageEnhance;
    return inputs;
}

wxString RescaleOption(int rdoUpscale)
{
    switch (rdoUpscale) {
    case 0: return "-sws_flags neighbor";
    case 2: return "-sws_flags bicubic";
    case 3: return "-sws_flags lanczos";
    default: return wxString();
    }
}

wxString RetouchOption(bool imageEnhance, int sharp, int gamma)
{
    if (!imageEnhance)
        return wxString();
    wxString option = wxString::Format("-sharp %d", sharp);
    if (gamma != FFMPEGDX_DEFAULT_GAMMA)
        option += wxString::Format(" -gamma %d", gamma);
    return option;
}

wxString ThreadsOption(int cmboThreads)
{
    switch (cmboThreads) {
    case 1: return wxString();
    case 2: return "-threads 2";
    case 4: return "-threads 8";
    case 5: return "-threads 16";
    default: return "-threads 4";
    }
}

std::vector<std::pair<wxString, wxString>> PlaceholderReplacements(const TemplateInputs& inputs)
{
    // File names stand inside the template's double quotes.
    return {
        {"<%AppPath%>", "."},
        {"<%InputFile%>", ShellQuoteInsideDoubleQuotes(inputs.inputFile)},
        {"<%Rescale%>", RescaleOption(inputs.rdoUpscale)},
        {"<%Retouch%>", RetouchOption(inputs.imageEnhance, inputs.sldSharp, inputs.sldGamma)},
        {"<%Threads%>", ThreadsOption(inputs.cmboThreads)},
        {"<%OutputFile%>", ShellQuoteInsideDoubleQuotes(OutputBase(inputs.inputFile))},
        {"<%APP%>", "-app Quirvel3ForiPad.app"},
        {"<%TimeStamp%>", "0"},
    };
}

wxString ExpandPlaceholders(const wxString& templateText, const TemplateInputs& inputs)
{
    // One pass: a replacement (a folder named "<%TimeStamp%>", say) is never
    // searched for placeholders again.
    const auto table = PlaceholderReplacements(inputs);
    wxString text;
    size_t at = 0;
    while (at < templateText.length()) {
        const auto found = std::find_if(table.begin(), table.end(), [&](const auto& row) {
            return templateText.compare(at, row.first.length(), row.first) == 0;
        });
        if (found == table.end()) {
            text += templateText[at++];
            continue;
        }
        text += found->second;
        at += found->first.length();
    }
    return text;
}

wxString OutputBase(const wxString& inputFile)
{
    // A Flash answer to an MP4 download keeps the ".tmp" (the site client only changes
    // the extension); its conversions are named like every other.
    for (const wxString downloaded : {".tmp.mp4", ".tmp.swf"})
        if (inputFile.EndsWith(downloaded))
            return inputFile.Left(inputFile.length() - downloaded.length());
    const wxFileName name(inputFile, wxPATH_UNIX);
    return name.GetPath(wxPATH_GET_SEPARATOR, wxPATH_UNIX) + name.GetName();
}

wxString PresetCommandKey(int index)
{
    return wxString::Format("Command%d", index);
}

int NextCommandIndex(int finishedIndex)
{
    return finishedIndex == -1 ? 0 : finishedIndex + 1;
}

namespace {

// Drops the template's enclosing quotes, whatever they are.
wxString WithoutEnclosingCharacters(const wxString& text)
{
    return text.length() < 2 ? wxString() : text.Mid(1, text.length() - 2);
}

// The program word loses its double quotes; the rest stays as it is.
wxString UnquoteProgramWord(const wxString& command)
{
    wxString rest;
    wxString program = FirstShellWord(command, &rest);
    program.Replace("\"", "");
    return program + " " + rest;
}

}  // namespace

wxString TemplateOutputFile(const wxString& templateText, const TemplateInputs& inputs)
{
    // The encoder's output comes after its options, so the last such word is it.
    const wxString output = LastShellWordHolding(WithoutEnclosingCharacters(templateText), "<%OutputFile%>");
    return ShellUnquoteWord(ExpandPlaceholders(output, inputs));
}

bool BuildChainStep(const wxString& templateText, int index, const TemplateInputs& inputs, ChainStep& step)
{
    wxString trimmed = templateText;
    trimmed.Trim(true);
    if (trimmed.empty())
        return false;

    const wxString command = UnquoteProgramWord(WithoutEnclosingCharacters(ExpandPlaceholders(trimmed, inputs)));
    wxString extension = command.AfterLast('.');
    extension.Replace("\"", "");

    step.outputFile = OutputBase(inputs.inputFile) + "." + extension;
    step.runsEncoder = GetCommandNameFromPath(command) == "ffmpeg";
    step.param.command = command;
    // Another program's step names no file of its own: a cancel then removes nothing.
    // The encoder's is the file it writes, which is checked once it has ended.
    step.param.outputFile.clear();
    if (step.runsEncoder) {
        step.param.outputFile = TemplateOutputFile(trimmed, inputs);
        if (step.param.outputFile.empty())
            step.param.outputFile = step.outputFile;
    }
    step.param.inputFile = inputs.inputFile;
    step.param.commandIndex = index;
    return true;
}

bool AsksBeforeOverwrite(const ChainStep& step, bool outputExists, bool simpleRun)
{
    return step.runsEncoder && outputExists && simpleRun;
}

wxString DigestCommandLine(const DigestRecord& digest)
{
    // A list position from the settings file: one at the top of the range stays there.
    const auto count = [](const wxString& position) {
        const long long value = LeadingInteger(position);
        return ShellQuote(wxString::Format("%lld", value == LLONG_MAX ? value : value + 1));
    };
    wxString command = "./Snap";
    if (digest[DIGEST_INFO] == "1")
        command += " -i";
    if (digest[DIGEST_TIMES] == "1")
        command += " -t";
    command += " -app=" + ShellQuote("Quirvel3ForiPad.app");
    command += " -vid=" + ShellQuote("Quirvel");
    command += " -post=" + ShellQuote("PostfixDummy");
    command += " -f=" + ShellQuote(digest[DIGEST_FORMAT] == "0" ? "jpg" : "bmp");
    command += " -w=" + ShellQuote(digest[DIGEST_WIDTH]);
    command += " -h=" + ShellQuote(digest[DIGEST_HEIGHT]);
    command += " -r=" + count(digest[DIGEST_ROWS]);
    command += " -c=" + count(digest[DIGEST_COLS]);
    command += " -o=" + ShellQuote("imgfileDummy");
    command += " " + ShellQuote("flvfileDummy");
    return command;
}

ConvertParam DigestStep(const DigestRecord& digest)
{
    ConvertParam param;
    param.command = DigestCommandLine(digest);
    param.commandIndex = -1;
    return param;
}

bool RemovesSourceAtChainEnd(const wxString& downloadExtension, bool saveFlvChecked, int outputFormatSelection,
                             bool encoderStepFailed)
{
    // A failed conversion keeps its source, so nothing downloaded is lost.
    return !(downloadExtension == "swf" || saveFlvChecked || outputFormatSelection == 0 || encoderStepFailed);
}
