/*
 * Checks the fake web site that the harness sends traffic to, and its flat JSON reader. The site
 * logs each request as a record of string fields. LastRequestTo picks the latest record for a
 * path, and the fixture empties the log before each test so that only that test's requests can
 * match.
 */
#include "tests/support/child_process.h"
#include "tests/support/fake_site.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

namespace {

// Keeps the last match while walking the whole log, so the latest of repeated requests wins; with
// no match it returns a default FakeRequest.
FakeRequest LastRequestTo(const std::string& path)
{
    FakeRequest last;
    for (const FakeRequest& r : FakeSite::Get().Requests())
        if (r["path"] == path)
            last = r;
    return last;
}

class FakeSiteHarness : public testing::Test {
protected:
    void SetUp() override { site.ClearLog(); }
    FakeSite& site = FakeSite::Get();
    ScratchBundle bundle;
};

TEST_F(FakeSiteHarness, ClientThatLeavesDuringMediaIsLoggedAsDisconnected)
{
    // A large body keeps the transfer running, so the record still reads done=false when it is
    // first seen.
    const int curl = StartProgram({"curl", "-s", "-o", "./temp-media", "https://www.quirvel.example/harness/media?size=8000000"});
    ASSERT_GT(curl, 0);
    ASSERT_TRUE(site.WaitForRequest("www.quirvel.example", "/harness/media"));
    EXPECT_EQ(LastRequestTo("/harness/media")["done"], "false");  // still being served
    StopProgram(curl);
    EXPECT_TRUE(WaitUntil([] { return LastRequestTo("/harness/media")["done"] == "true"; }));
    EXPECT_EQ(LastRequestTo("/harness/media")["disconnected"], "true");
}

TEST_F(FakeSiteHarness, UnknownHostsStillEndAtTheFakeServer)
{
    std::string output;
    EXPECT_EQ(RunProgram({"curl", "-s", "-o", "/dev/null", "-w", "%{http_code}", "http://www.unknown.example/x"}, &output), 0);
    EXPECT_EQ(output, "404");
    const FakeRequest request = LastRequestTo("/x");
    EXPECT_EQ(request["host"], "www.unknown.example");
    EXPECT_EQ(request["unhandled"], "true");
}

TEST(FlatJson, ReadsPlainValuesAndRejectsTheRest)
{
    std::map<std::string, std::string> v;
    ASSERT_TRUE(ParseFlatJson(R"({"a": "x\"y\\z\n", "n": 12, "t": true, "f": false, "z": null, "u": "\u00e9\ud83d\ude00"})", v));
    EXPECT_EQ(v["a"], "x\"y\\z\n");
    EXPECT_EQ(v["n"], "12");
    EXPECT_EQ(v["t"], "true");
    EXPECT_EQ(v["f"], "false");
    EXPECT_EQ(v["z"], "");
    EXPECT_EQ(v["u"], "\xc3\xa9\xf0\x9f\x98\x80");
    // Rejected in turn: empty text, an unclosed object, an unterminated string, an array value,
    // trailing text and a lone surrogate escape.
    for (const char* bad : {"", "{", R"({"a": "x)", R"({"a": [1]})", R"({"a": 1} x)", R"({"a": "\ud83d"})"}) {
        std::map<std::string, std::string> ignored;
        EXPECT_FALSE(ParseFlatJson(bad, ignored)) << bad;
    }
}

}  // namespace
