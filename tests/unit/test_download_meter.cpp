// What the download child reads: curl's progress meter, the error-page test and how it ended.
#include "site/download_meter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>

namespace {

std::string FixtureBytes(const char* name)
{
    std::ifstream in(std::string(QUIRVEL_SOURCE_DIR "/tests/fixtures/site/") + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(DownloadMeter, ProgressIsTheFirstNumberOfTheLastLineHoldingOne)
{
    // A real meter: two header lines, then updates separated by CR, ending at 100.
    const std::string meter = FixtureBytes("curl_meter.txt");
    int progress = -1;
    ASSERT_TRUE(ParseDownloadProgress(MeterLines(meter), progress));
    EXPECT_EQ(progress, 100);

    // The meter as it stood while the transfer ran: cut after the 45 % update.
    const size_t cut = meter.find("\r100");
    ASSERT_NE(cut, std::string::npos);
    ASSERT_TRUE(ParseDownloadProgress(MeterLines(meter.substr(0, cut)), progress));
    EXPECT_EQ(progress, 45);

    ASSERT_TRUE(ParseDownloadProgress(MeterLines("  5 10k\r 12 10k\r\n\r   \rno digits\n"), progress));
    EXPECT_EQ(progress, 12);
}

TEST(DownloadMeter, NoNumberNoProgress)
{
    const std::string meter = FixtureBytes("curl_meter.txt");
    const std::string header = meter.substr(0, meter.find("\r"));
    int progress = 7;
    EXPECT_FALSE(ParseDownloadProgress(MeterLines(header), progress));
    EXPECT_FALSE(ParseDownloadProgress(MeterLines(""), progress));
    EXPECT_EQ(progress, 7);
}

TEST(DownloadMeter, ErrorPageWords)
{
    EXPECT_TRUE(IsErrorPageHead("<HTML><body>x</body></HTML>"));
    EXPECT_TRUE(IsErrorPageHead("403 FORBIDDEN"));
    EXPECT_TRUE(IsErrorPageHead("Not Found"));
    EXPECT_TRUE(IsErrorPageHead("an Error occurred"));
    const char flvHeader[] = "FLV\x01\x05\0\0\0\x09";  // with its NUL bytes
    EXPECT_FALSE(IsErrorPageHead(std::string(flvHeader, sizeof flvHeader - 1)));
}

TEST(DownloadMeter, AChildThatEndedWithAStatusIsAFailedDownload)
{
    const struct {
        bool cancelled;
        int waitStatus;
        DownloadEnd end;
    } cases[] = {
        {false, 0, DownloadEnd::FINISHED},
        {false, 18 << 8, DownloadEnd::FAILED},  // curl: the transfer was cut short
        {false, 7 << 8, DownloadEnd::FAILED},   // curl: no connection
        {false, SIGKILL, DownloadEnd::FAILED},  // killed from outside
        {false, -1, DownloadEnd::FAILED},       // not reaped by us: nothing vouches for the file
        {true, 0, DownloadEnd::CANCELLED},
        {true, SIGKILL, DownloadEnd::CANCELLED},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DownloadEndOf(c.cancelled, c.waitStatus), c.end) << c.cancelled << " " << c.waitStatus;
}
