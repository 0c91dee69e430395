// The rules of the conversion chain: template placeholders, output names, step order,
// the thumbnail-sheet command line, the overwrite question and the source removal.
#include "app/conversion_rules.h"
#include "convert/ReadTransCoding.h"
#include "core/process_runners.h"

#include <gtest/gtest.h>

namespace {

// Only the input file is set; every other input keeps its default.
TemplateInputs Inputs(const wxString& inputFile)
{
    TemplateInputs inputs;
    inputs.inputFile = inputFile;
    return inputs;
}

ChainStep Step(const wxString& templateText, const wxString& inputFile, int index = 0)
{
    ChainStep step;
    // A template that builds no step fails the test at once and is named in the report, and the
    // default step is returned anyway.
    EXPECT_TRUE(BuildChainStep(templateText, index, Inputs(inputFile), step)) << templateText;
    return step;
}

DigestRecord Digest(const char* info, const char* times, const char* format, const char* rows)
{
    // In DigestRecord order. Width and height stay 160 by 120 and the columns stay 3 unless a test
    // sets them.
    return {"160", "120", rows, "3", format, info, times, "_digest"};
}

}  // namespace

TEST(ConversionRules, EncoderSettingsPlaceholders)
{
    const struct {
        int value;
        const char* rescale;
        const char* threads;
    } cases[] = {
        {0, "-sws_flags neighbor", "-threads 4"}, {1, "", ""},
        {2, "-sws_flags bicubic", "-threads 2"}, {3, "-sws_flags lanczos", "-threads 4"},
        {4, "", "-threads 8"}, {5, "", "-threads 16"},
        {6, "", "-threads 4"}, {-1, "", "-threads 4"},
    };
    // One number picks both options. 1 gives neither, while values outside 0 to 5, such as 6 and
    // -1, give no filter and four threads.
    for (const auto& c : cases) {
        EXPECT_EQ(c.rescale, RescaleOption(c.value)) << c.value;
        EXPECT_EQ(c.threads, ThreadsOption(c.value)) << c.value;
    }
    EXPECT_EQ("", RetouchOption(false, 25, 100));
    // At gamma 128 only the sharpening is written; any other gamma value is added after it.
    EXPECT_EQ("-sharp 25", RetouchOption(true, 25, 128));
    EXPECT_EQ("-sharp 25 -gamma 100", RetouchOption(true, 25, 100));
    EXPECT_EQ("-sharp 0 -gamma 255", RetouchOption(true, 0, 255));
}

TEST(ConversionRules, EveryPlaceholderIsReplacedInOrder)
{
    NetworkRecord network;
    network.rdoUpscale = 3;
    network.sldSharp = 40;
    network.sldGamma = 100;
    network.cmboThreads = 1;
    const TemplateInputs inputs = MakeTemplateInputs("/out/clip.tmp.mp4", network, true);
    const char* order[] = {"<%AppPath%>", "<%InputFile%>", "<%Rescale%>", "<%Retouch%>",
                           "<%Threads%>", "<%OutputFile%>", "<%APP%>", "<%TimeStamp%>"};
    // The table fixes the replacement order. In the string below, Threads is empty for value 1 and
    // OutputFile is the input with .tmp.mp4 taken off.
    const auto table = PlaceholderReplacements(inputs);
    ASSERT_EQ(WXSIZEOF(order), table.size());
    for (size_t i = 0; i < table.size(); ++i)
        EXPECT_EQ(order[i], table[i].first);

    EXPECT_EQ(wxString("./x -ss 0 -i \"/out/clip.tmp.mp4\" [-sws_flags lanczos] [-sharp 40 -gamma 100] [] "
              "\"/out/clip\" -app Quirvel3ForiPad.app"),
              ExpandPlaceholders("<%AppPath%>/x -ss <%TimeStamp%> -i \"<%InputFile%>\" [<%Rescale%>] [<%Retouch%>] "
                                 "[<%Threads%>] \"<%OutputFile%>\" <%APP%>",
                                 inputs));
    // A placeholder is replaced wherever it appears, not only where it first does.
    EXPECT_EQ("./x ./y", ExpandPlaceholders("<%AppPath%>/x <%AppPath%>/y", inputs));
}

TEST(ConversionRules, ReplacementsAreNotExpandedAgain)
{
    const TemplateInputs inputs = MakeTemplateInputs("/out/<%TimeStamp%> <%OutputFile%>/clip.flv", NetworkRecord(),
                                                     false);
    // Placeholder text inside a replacement value stays literal, as do an unknown placeholder and
    // an unfinished <%, so a file name holding <%TimeStamp%> passes through unchanged.
    EXPECT_EQ(wxString("-ss 0 -i \"/out/<%TimeStamp%> <%OutputFile%>/clip.flv\" "
                       "\"/out/<%TimeStamp%> <%OutputFile%>/clip\" <%Other%> <%"),
              ExpandPlaceholders("-ss <%TimeStamp%> -i \"<%InputFile%>\" \"<%OutputFile%>\" <%Other%> <%", inputs));
}

TEST(ConversionRules, InputNameReachesTheProgramIntact)
{
    // The names stand inside the template's double quotes: the shell must hand them
    // on exactly, whatever they hold.
    const wxString name = "/tmp/a \"b\" $HOME `id` back\\slash 'q'.flv";
    // The built command drops the template's outer single quotes, and the shell then hands printf
    // each name as one argument; OutputFile is the input without its .flv.
    const ChainStep step = Step("'printf \"%s\\n\" \"<%InputFile%>\" \"<%OutputFile%>.mp4\"'", name);
    wxString out, err;
    ASSERT_EQ(0, SyncExecute(step.param.command, out, err)) << err;
    EXPECT_EQ("/tmp/a \"b\" $HOME `id` back\\slash 'q'.flv\n/tmp/a \"b\" $HOME `id` back\\slash 'q'.mp4\n", out);
}

TEST(ConversionRules, OutputBase)
{
    const struct {
        const char* input;
        const char* base;
    } cases[] = {
        {"/out/Clip.tmp.mp4", "/out/Clip"},
        {"/out/Clip.flv", "/out/Clip"},
        {"/out/A.B.flv", "/out/A.B"},
        {"/out/Clip.tmp.swf", "/out/Clip"},  // a Flash answer to an MP4 download
        {"/out/Clip.swf", "/out/Clip"},
        {"/out.d/Clip", "/out.d/Clip"},
        {"Clip.flv", "Clip"},
        {"", ""},
    };
    // Only the last extension goes, along with a .tmp before mp4 or swf. A dot in a folder name is
    // not taken for an extension, and a name without a dot stays whole.
    for (const auto& c : cases)
        EXPECT_EQ(c.base, OutputBase(c.input)) << c.input;
}

TEST(ConversionRules, TheEncoderStepsFileIsTheOneItsTemplateNames)
{
    // The shipped presets end in their output: both rules name the same file.
    ReadTransCoding shipped(QUIRVEL_SOURCE_DIR "/resources/Transcoding-ipad.ini");
    int encoderSteps = 0;
    for (unsigned preset = 0; preset < shipped.Count(); ++preset) {
        ChainStep step;
        // Command keys are tried from Command0 upward until BuildChainStep builds nothing, so a
        // preset's list ends at its first empty command.
        for (int n = 0; BuildChainStep(shipped.GetValueString(preset, PresetCommandKey(n)), n,
                                       Inputs("/out/Clip.tmp.mp4"), step); ++n) {
            // Both the step's outputFile and the one in its conversion parameters must be the .mp4
            // beside the input.
            if (!step.runsEncoder)
                continue;
            ++encoderSteps;
            EXPECT_EQ("/out/Clip.mp4", step.param.outputFile) << preset << " " << n;
            EXPECT_EQ("/out/Clip.mp4", step.outputFile) << preset << " " << n;
        }
    }
    // The shipped presets hold two encoder steps in all; a change to them changes this count.
    EXPECT_EQ(2, encoderSteps);

    const struct {
        const char* name;
        const char* templateText;
        const char* input;
        const char* written;
    } cases[] = {
        {"an option after the output", "\"<%AppPath%>/cores_macosx/ffmpeg -i \"<%InputFile%>\" \"<%OutputFile%>.mp4\" -y\"",
         "/out/Clip.flv", "/out/Clip.mp4"},
        {"the last quoted word of it", "'./cores_macosx/ffmpeg -passlogfile \"<%OutputFile%>\" -i \"<%InputFile%>\" "
         "\"<%OutputFile%>_ipad.m4v\" -y'", "/out/Clip.flv", "/out/Clip_ipad.m4v"},
        {"as the shell passes it", "'./cores_macosx/ffmpeg -i \"<%InputFile%>\" \"<%OutputFile%>.mp4\" -y'",
         "/out/a \"b\" $x `id` back\\slash.flv", "/out/a \"b\" $x `id` back\\slash.mp4"},
        {"unquoted", "'./cores_macosx/ffmpeg -i \"<%InputFile%>\" <%OutputFile%>.mp4'", "/out/Clip.flv",
         "/out/Clip.mp4"},
        {"the extension joined outside the quotes", "'./cores_macosx/ffmpeg -i \"<%InputFile%>\" \"<%OutputFile%>\".mp4 -y'",
         "/out/a b.flv", "/out/a b.mp4"},
        {"a quoted blank is no word's end", "'./cores_macosx/ffmpeg -i \"<%InputFile%>\" -metadata title=\"x <%OutputFile%>\" "
         "\"<%OutputFile%>\"_%03d.jpg'", "/out/Clip.flv", "/out/Clip_%03d.jpg"},
    };
    for (const auto& c : cases) {
        const ChainStep step = Step(c.templateText, c.input);
        // param.outputFile is the word holding the last OutputFile, with the shell's quoting
        // undone. A trailing -y is not part of it, and an extension joined outside the quotes
        // still belongs to it.
        EXPECT_EQ(wxString::FromUTF8(c.written), step.param.outputFile) << c.name;
    }
    // step.outputFile follows another rule: the text from OutputFile onward with its quotes
    // dropped, so the trailing -y stays in it.
    EXPECT_EQ("/out/Clip.mp4 -y", Step(cases[0].templateText, "/out/Clip.flv").outputFile) << "the naming rule";
}

TEST(ConversionRules, ChainSteps)
{
    const ChainStep encoder =
        Step("\"<%AppPath%>/cores_macosx/ffmpeg -y -i \"<%InputFile%>\" -s 640x480 \"<%OutputFile%>.mp4\"\"  \t",
             "/out/Clip.tmp.mp4", 2);
    // The outer double quotes and the trailing blanks and tab are dropped, and the index passed in
    // is stored as commandIndex.
    EXPECT_EQ("./cores_macosx/ffmpeg -y -i \"/out/Clip.tmp.mp4\" -s 640x480 \"/out/Clip.mp4\"", encoder.param.command);
    EXPECT_TRUE(encoder.runsEncoder);
    EXPECT_EQ("/out/Clip.mp4", encoder.outputFile);
    EXPECT_EQ("/out/Clip.mp4", encoder.param.outputFile);
    EXPECT_EQ("/out/Clip.tmp.mp4", encoder.param.inputFile);
    EXPECT_EQ(2, encoder.param.commandIndex);

    // A quoted program word loses its quotes; another program names no output of its
    // own, so a cancel can never remove it.
    const ChainStep other = Step("'\"../../../Trackdrop.app/Contents/MacOS/Trackdrop\" <%APP%> mp4 \"<%OutputFile%>.mp4\"'",
                                 "/out/Clip.flv", 1);
    EXPECT_EQ("../../../Trackdrop.app/Contents/MacOS/Trackdrop -app Quirvel3ForiPad.app mp4 \"/out/Clip.mp4\"",
              other.param.command);
    EXPECT_FALSE(other.runsEncoder);
    EXPECT_EQ("", other.param.outputFile);

    // A program word whose single quotes hold a blank stays one word, quotes and all.
    const ChainStep quoted = Step("\"'./my tools/ffmpeg' -i \"<%InputFile%>\" \"<%OutputFile%>.mp4\"\"", "/out/C.flv");
    EXPECT_EQ("'./my tools/ffmpeg' -i \"/out/C.flv\" \"/out/C.mp4\"", quoted.param.command);
    EXPECT_TRUE(quoted.runsEncoder);

    ChainStep none;
    EXPECT_FALSE(BuildChainStep("", 0, Inputs("/out/Clip.flv"), none));
    // A template of blanks alone builds no step, just as an empty one does.
    EXPECT_FALSE(BuildChainStep(" \t ", 0, Inputs("/out/Clip.flv"), none));

    // NextCommandIndex adds one, so -1, the digest step's index, leads to Command0.
    EXPECT_EQ(0, NextCommandIndex(-1));
    EXPECT_EQ(1, NextCommandIndex(0));
    EXPECT_EQ(5, NextCommandIndex(4));
    EXPECT_EQ("Command0", PresetCommandKey(0));
    EXPECT_EQ("Command12", PresetCommandKey(12));
}

TEST(ConversionRules, OverwriteQuestionOnlyForEncoderStepsOfSimpleRuns)
{
    const ChainStep encoder = Step("\"./cores_macosx/ffmpeg -i \"<%InputFile%>\" \"<%OutputFile%>.mp4\"\"", "/o/C.flv");
    const ChainStep other = Step("\"./Tool \"<%OutputFile%>.mp4\"\"", "/o/C.flv");
    // Asking needs an encoder step with both flags true; a step that runs another program is not
    // asked about even then.
    EXPECT_TRUE(AsksBeforeOverwrite(encoder, true, true));
    EXPECT_FALSE(AsksBeforeOverwrite(encoder, true, false));
    EXPECT_FALSE(AsksBeforeOverwrite(encoder, false, true));
    EXPECT_FALSE(AsksBeforeOverwrite(other, true, true));
}

TEST(ConversionRules, DigestCommandLine)
{
    // Info 1 gives -i and times 1 gives -t; format 0 gives jpg and 1 bmp. The stored rows 4 and
    // columns 3 become -r='5' -c='4', and rows of x come out as -r='1'.
    EXPECT_EQ("./Snap -i -app='Quirvel3ForiPad.app' -vid='Quirvel' -post='PostfixDummy' -f='jpg' -w='160' -h='120' "
              "-r='5' -c='4' -o='imgfileDummy' 'flvfileDummy'",
              DigestCommandLine(Digest("1", "0", "0", "4")));
    EXPECT_EQ("./Snap -t -app='Quirvel3ForiPad.app' -vid='Quirvel' -post='PostfixDummy' -f='bmp' -w='160' -h='120' "
              "-r='1' -c='4' -o='imgfileDummy' 'flvfileDummy'",
              DigestCommandLine(Digest("0", "1", "1", "x")));

    // A width from the settings file is one value, whatever it holds.
    DigestRecord hostile = Digest("0", "0", "0", "0");
    hostile[DIGEST_WIDTH] = "1'; touch /tmp/x; '";
    // The value sits in single quotes, with each quote inside written as '\'', so the shell takes
    // the whole width, semicolons and all, as one word.
    EXPECT_NE(wxString::npos, DigestCommandLine(hostile).find("-w='1'\\''; touch /tmp/x; '\\'''"));

    const ConvertParam param = DigestStep(Digest("0", "0", "0", "0"));
    // The digest step has index -1 and names no input or output file.
    EXPECT_EQ(-1, param.commandIndex);
    EXPECT_EQ("", param.outputFile);
    EXPECT_EQ("", param.inputFile);
}

// The stored list positions are outside input: one past the range ends at its edge.
TEST(ConversionRules, DigestRowsAndColumnsSaturate)
{
    const struct {
        const char* stored;
        const char* count;
    } cases[] = {
        {"0", "1"},
        {"99", "100"},
        {"9223372036854775806", "9223372036854775807"},
        {"9223372036854775807", "9223372036854775807"},
        {"99999999999999999999", "9223372036854775807"},
        {"-9223372036854775808", "-9223372036854775807"},
        {"-99999999999999999999", "-9223372036854775807"},
    };
    for (const auto& c : cases) {
        DigestRecord digest = Digest("0", "0", "0", c.stored);
        digest[DIGEST_COLS] = c.stored;
        const wxString command = DigestCommandLine(digest);
        // One is added to each stored position, saturating at the 64-bit bounds. The largest value
        // stays put, a number beyond the range is clamped first, and so the most negative value
        // ends one above the minimum.
        EXPECT_NE(wxString::npos, command.find(wxString::Format("-r='%s' -c='%s' ", c.count, c.count)))
            << c.stored << ": " << command;
    }
}

TEST(ConversionRules, SourceRemovalAtChainEnd)
{
    const struct {
        const char* extension;
        bool saveFlv;
        int format;
        bool failed;
        bool removes;
    } cases[] = {
        {"flv", false, 1, false, true},  {"tmp.mp4", false, 2, false, true},
        {"swf", false, 1, false, false}, {"flv", true, 1, false, false},
        {"flv", false, 0, false, false}, {"flv", false, 1, true, false},
    };
    // The source is removed only after a chain that did not fail, from an flv or tmp.mp4 download,
    // with saving the flv off and a format other than 0; a swf source stays.
    for (const auto& c : cases)
        EXPECT_EQ(c.removes, RemovesSourceAtChainEnd(c.extension, c.saveFlv, c.format, c.failed))
            << c.extension << " " << c.saveFlv << " " << c.format << " " << c.failed;
}
