// The shipped preset file, as the build stages it: the form the chain relies on.
// (tests/gui/test_presets.cpp runs each preset's encoder steps for real.)
#include "convert/ReadTransCoding.h"
#include "core/file_helpers.h"
#include "core/shell_words.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <regex>
#include <set>

namespace {

// The staged bundle's executable folder, ending in a slash; the preset file's path and the place
// where Trackdrop is expected are both built by appending to it.
const char* const kMacOS = QUIRVEL_STAGED_ROOT "/Quirvel3ForiPad.app/Contents/MacOS/";

// Reads Command0, Command1 and so on until the first empty value. A gap therefore ends the list: a
// Command2 after an empty Command1 is never read, and a preset with no Command0 gives an empty
// list.
std::vector<wxString> Templates(const ReadTransCoding& reader, int preset)
{
    std::vector<wxString> templates;
    for (int n = 0;; ++n) {
        const wxString text = reader.GetValueString(preset, wxString::Format("Command%d", n));
        if (text.empty())
            return templates;
        templates.push_back(text);
    }
}

}  // namespace

TEST(PresetFile, ShippedPresets)
{
    const ReadTransCoding reader(wxString(kMacOS) + "cores_macosx/Transcoding-ipad.ini");
    ASSERT_GE(reader.Count(), 3u);
    EXPECT_TRUE(Templates(reader, 0).empty()) << "the first preset keeps the download";

    std::set<std::string> placeholders;
    bool startsTrackdrop = false;
    // Each preset needs a title. Each of its steps must be one double-quoted command, and the
    // placeholders of all presets are gathered into one set.
    for (unsigned preset = 0; preset < reader.Count(); ++preset) {
        EXPECT_FALSE(reader.GetValueString(preset, "Title").empty()) << preset;
        const std::vector<wxString> templates = Templates(reader, preset);
        for (size_t n = 0; n < templates.size(); ++n) {
            const std::string text = templates[n].ToStdString();
            SCOPED_TRACE(text);
            EXPECT_EQ('"', text.front());
            EXPECT_EQ('"', text.back());
            // Collects every <%Name%> token. The set comparison after the loop wants exactly those
            // eight across all presets, so a new placeholder in the file needs the expected set
            // changed too.
            const std::regex placeholder("<%[A-Za-z]+%>");
            for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it)
                placeholders.insert(it->str());
            // File names only ever inside double quotes.
            EXPECT_EQ(std::string::npos, std::regex_replace(text, std::regex("\"<%(Input|Output)File%>[^\"]*\""), "")
                                             .find("File%>"));

            // Drops the first and last characters, the surrounding double quotes, so the command
            // name is read from the bare command.
            const wxString command = templates[n].Mid(1, templates[n].length() - 2);
            if (GetCommandNameFromPath(command) == "ffmpeg") {
                EXPECT_NE(std::string::npos, text.find(" -y -nostdin "));
                EXPECT_TRUE(std::regex_search(text, std::regex(" -s [0-9]+x[0-9]+ ")));
                // The output file name is quoted and ends in .mp4, and then the template's own
                // closing quote follows, which gives two quotes at the very end.
                EXPECT_TRUE(std::regex_search(text, std::regex("\\.mp4\"\"$")));
            } else if (GetCommandNameFromPath(command) == "Trackdrop") {
                // Only a Trackdrop step that is last and not first sets this true. Any later
                // Trackdrop step overwrites it, so the value that is finally checked comes from
                // the last Trackdrop template seen.
                startsTrackdrop = n + 1 == templates.size() && n > 0;
                EXPECT_NE(std::string::npos, text.find("Trackdrop <%APP%> mp4 "));
                EXPECT_TRUE(wxFileExists(kMacOS + ShellProgram(command)))
                    << "Trackdrop is not where the template looks";
            }
        }
    }
    EXPECT_TRUE(startsTrackdrop) << "one preset ends with a step that starts Trackdrop";
    EXPECT_EQ((std::set<std::string>{"<%APP%>", "<%AppPath%>", "<%InputFile%>", "<%OutputFile%>", "<%Rescale%>",
                                     "<%Retouch%>", "<%Threads%>", "<%TimeStamp%>"}),
              placeholders);
}
