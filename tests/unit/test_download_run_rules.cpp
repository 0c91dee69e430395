// The rules of a download run: the batch split, the watch addresses of marked search
// results, the file-name choice, the progress texts, where a downloader message goes,
// the temporary files of a download and the chain's record of its steps.
#include "app/download_run_rules.h"
#include "core/hosts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Strings(const wxArrayString& list)
{
    std::vector<std::string> out;
    for (const wxString& entry : list)
        out.push_back(entry.utf8_string());
    return out;
}

}  // namespace

TEST(DownloadRunRules, BatchListSplitsIntoNonEmptyLinesKeptAsTheyStand)
{
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"a\nb", {"a", "b"}},
        {"\na\n\n\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r\r", {"a", "b"}},
        {"  a \n\tb", {"  a ", "\tb"}},
        {" \n", {" "}},
        {"\r\n\n\r", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Strings(SplitBatchList(c.text)), c.entries) << c.text;
}

TEST(DownloadRunRules, RetrievalAddressesUseTheSitesWatchPages)
{
    EXPECT_EQ(RetrievalAddress(CurlParam::SITE_YOUTUBE, "yt-Clip_1"),
              wxString("http://" QUIRVEL_HOST_YOUTUBE "/watch?v=yt-Clip_1"));
    EXPECT_EQ(RetrievalAddress(CurlParam::SITE_NICOVIDEO, "sm9"), wxString("http://" QUIRVEL_HOST_NICO "/watch/sm9"));
    EXPECT_EQ(RetrievalAddress(0, "sm9"), "");
    EXPECT_EQ(RetrievalAddress(3, "sm9"), "");

    const wxArrayString marked = wxSplit("sm1,sm2", ',');
    EXPECT_EQ(Strings(RetrievalQueue(CurlParam::SITE_NICOVIDEO, marked)),
              (std::vector<std::string>{"http://" QUIRVEL_HOST_NICO "/watch/sm1",
                                        "http://" QUIRVEL_HOST_NICO "/watch/sm2"}));
    EXPECT_TRUE(RetrievalQueue(0, marked).empty());
}

TEST(DownloadRunRules, FileNameChoiceGivesTheJobsNameType)
{
    const struct {
        int position;
        CurlParam::FileNameType type;
    } cases[] = {
        {-1, CurlParam::NAME_TITLE},         {0, CurlParam::NAME_TITLE},
        {1, CurlParam::NAME_TITLE_NUMBERED}, {2, CurlParam::NAME_TITLE_ID},
        {3, CurlParam::NAME_VIDEO_ID},       {4, CurlParam::NAME_DATE_TIME},
        {5, CurlParam::NAME_TITLE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileNameTypeOf(c.position), c.type) << c.position;
}

TEST(DownloadRunRules, ProgressTextsNameTheFileWithoutItsFolder)
{
    EXPECT_EQ(DownloadProgressText(0, "/out/My clip.flv"), "Now 0 % downloaded...My clip.flv");
    EXPECT_EQ(DownloadProgressText(42, "/out/a.b/clip.tmp.mp4"), "Now 42 % downloaded...clip.tmp.mp4");
    EXPECT_EQ(DownloadProgressText(150, "clip.flv"), "Now 150 % downloaded...clip.flv");
    EXPECT_EQ(DownloadProgressText(-1, "/out/clip.flv"), "");
    EXPECT_EQ(DownloadProgressText(7, ""), "Now 7 % downloaded...");

    EXPECT_EQ(ConvertProgressText("42.5 % Converted...", "/out/clip.mp4"), "42.5 % Converted...clip.mp4");
    EXPECT_EQ(ConvertProgressText("", "/out/clip.mp4"), "clip.mp4");
}

TEST(DownloadRunRules, MessageTypeChoosesWhereTheTextGoes)
{
    const struct {
        int type;
        MessageTarget target;
    } cases[] = {
        {ProcLauncherBase::MESSAGE_STATUS, MessageTarget::STATUS_LINE},
        {ProcLauncherBase::MESSAGE_TITLE, MessageTarget::TITLE_LABELS},
        {ProcLauncherBase::MESSAGE_INFORMATION, MessageTarget::MOVIE_INFO},
        {3, MessageTarget::NOWHERE},
        {-1, MessageTarget::NOWHERE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageTargetOf(c.type), c.target) << c.type;
}

TEST(DownloadRunRules, TempFilesOfADownloadMatchTheirBaseNameLiterally)
{
    const struct {
        const char* name;
        const char* base;
        bool belongs;
    } cases[] = {
        {"sm9.flv", "sm9", true},
        {"sm9.", "sm9", true},
        {".hidden.txt", ".hidden", true},
        {"sm90.flv", "sm9", false},
        {"sm9", "sm9", false},
        {"xsm9.flv", "sm9", false},
        {"_stderr.txt", "", false},
        {".txt", "", false},
        {"ab.txt", "*", false},   // no wildcard: "*" is a name like any other
        {"*.txt", "*", true},
        {"s1.flv", "s?", false},
        {"sm1.flv", "sm[1]", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRunTempFile(c.name, c.base), c.belongs) << c.name << " / " << c.base;
}

TEST(DownloadRunRules, ChainRecordTellsAStepsEndFromTheChainsStart)
{
    ChainRecord record;
    wxString entry;
    bool encoder = true;
    EXPECT_FALSE(record.TakeStepEnd(entry, encoder)) << "the event that starts the chain ends no step";

    record.StepStarted("/out/clip.mp4", true);
    ASSERT_TRUE(record.TakeStepEnd(entry, encoder));
    EXPECT_EQ(entry, "/out/clip.mp4");
    EXPECT_TRUE(encoder);
    EXPECT_FALSE(record.TakeStepEnd(entry, encoder)) << "a step ends once";

    record.StepStarted("./Snap", false);
    ASSERT_TRUE(record.TakeStepEnd(entry, encoder));
    EXPECT_EQ(entry, "./Snap");
    EXPECT_FALSE(encoder);

    record.ConversionFailed();
    record.StepStarted("/out/clip.mp4", true);
    EXPECT_TRUE(record.HasConversionFailed());
    record.Reset();
    EXPECT_FALSE(record.HasConversionFailed());
    EXPECT_FALSE(record.TakeStepEnd(entry, encoder)) << "a cancelled step does not outlive the next entry";
}
