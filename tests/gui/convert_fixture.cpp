/*
 * Helpers for the encoder-driver tests. MakeClip builds an FLV/MP3 clip from ffmpeg's lavfi test
 * sources. ConverterEvents records every menu-command event the FFmpegConverter posts and, on each
 * timer tick, asks the attached converter for its progress. RunStep clears the recorded events,
 * starts one conversion and waits for its exit event, so the count it waits on covers only that
 * step. ProbeStream turns ffprobe's name=value lines into a map, and ProcessesMentioning scans the
 * command lines under /proc.
 */
#include "tests/gui/convert_fixture.h"

#include "core/event_ids.h"
#include "core/process_runners.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <filesystem>
#include <unistd.h>

namespace convert_test {

void MakeClip(const std::string& path, int seconds, const std::string& size, int rate)
{
    // Test-pattern video of the given size and rate plus a 22050 Hz sine, cut to `seconds` by -t
    // and encoded as FLV video with mono MP3; -y overwrites an existing file and the path is
    // shell-quoted.
    const wxString command = wxString::Format(
        "/usr/bin/ffmpeg -v error -y -f lavfi -i testsrc=size=%s:rate=%d -f lavfi -i sine=sample_rate=22050 "
        "-t %d -c:v flv -q:v 5 -c:a libmp3lame -ac 1 %s",
        size, rate, seconds, ShellQuote(path));
    ASSERT_EQ(0, SyncExecute(command)) << path;
}

ConverterEvents::ConverterEvents()
{
    Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
        events.push_back({event.GetId(), event.GetString(), event.GetInt()});
        // Every event is kept, but only progress ticks with an attached converter add to
        // progressTexts and percents, so those two vectors hold one entry per tick, index for
        // index.
        if (event.GetId() != ID_FFMPEG_CONVERT_TIMER || !converter)
            return;
        double percent = 0;
        int seconds = 0;
        progressTexts.push_back(converter->GetConvertProgress(percent, seconds));
        percents.push_back(percent);
    });
}

int ConverterEvents::Count(int id) const
{
    int count = 0;
    for (const ConverterEvent& event : events)
        count += event.id == id;
    return count;
}

bool ConverterEvents::Completed() const
{
    return Count(ID_FFMPEG_CONVERT_COMPLETE) > 0;
}

bool RunStep(FFmpegConverter& driver, ConverterEvents& events, const ConvertParam& param, int timeoutMs)
{
    events.events.clear();
    // Execute receives a pointer to a local copy, so the caller's const param cannot be changed
    // through it.
    ConvertParam copy = param;
    driver.Execute(&copy);
    // False when no exit event arrives within timeoutMs.
    return WaitUntil([&] { return events.Count(ID_FFMPEG_CONVERT_EXIT) > 0; }, timeoutMs);
}

std::map<std::string, std::string> ProbeStream(const std::string& file, const std::string& stream)
{
    wxString out, err;
    SyncExecute("ffprobe -v error -select_streams " + stream + " -show_entries stream -of default=nw=1 " +
                    ShellQuote(file),
                out, err);
    std::map<std::string, std::string> entries;
    wxStringTokenizer lines(out, "\n", wxTOKEN_STRTOK);
    while (lines.HasMoreTokens()) {
        const wxString line = lines.GetNextToken();
        // Each line is split at its first '=', so a value holding '=' keeps it; a name that
        // repeats keeps its last value.
        entries[line.BeforeFirst('=').ToStdString()] = line.AfterFirst('=').ToStdString();
    }
    return entries;
}

int ProcessesMentioning(const std::string& text)
{
    int count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        // Only numeric /proc entries are processes; the test's own pid is skipped so that it is
        // never counted.
        if (name.find_first_not_of("0123456789") != std::string::npos || name == std::to_string(getpid()))
            continue;
        // cmdline is read raw, with NUL bytes between arguments, so the text is matched within a
        // single argument.
        std::string commandLine = ReadFile(entry.path().string() + "/cmdline");
        if (commandLine.find(text) != std::string::npos)
            ++count;
    }
    return count;
}

}  // namespace convert_test
