// The update check's pure rules: the request address, when the notice shows, and
// what a rule-file fetch leads to.
#include "app/update_check_rules.h"
#include "core/hosts.h"
#include "core/update_addresses.h"
#include "site/ServerDefinedParam.h"

#include <gtest/gtest.h>

TEST(UpdateRequestAddress, AppendsVersionAndProcessorToTheInterface)
{
    EXPECT_EQ(QUIRVEL_UPDATE_SCHEME "://" QUIRVEL_HOST_UPDATE "/quirvel/dl/quirvel3-update/?app=vqlix04m",
              UpdateURL);
    EXPECT_EQ(UpdateURL + "&ver=1_0_1&cpu=i386", UpdateRequestAddress("1_0_1", "i386"));
    EXPECT_EQ(QUIRVEL_UPDATE_SCHEME "://" QUIRVEL_HOST_UPDATE "/quirvel/dl/quirvel3-update/rules.txt", RulesURL);
}

TEST(UpdateNoticeDue, AskedOrAnotherVersionOrBuild)
{
    EXPECT_TRUE(UpdateNoticeDue(true, "1_0_1", "001", "1_0_1", "001"));
    EXPECT_FALSE(UpdateNoticeDue(false, "1_0_1", "001", "1_0_1", "001"));
    EXPECT_TRUE(UpdateNoticeDue(false, "1_0_1", "001", "1_0_2", "001"));
    EXPECT_TRUE(UpdateNoticeDue(false, "1_0_1", "001", "1_0_0", "001"));  // older counts too
    EXPECT_TRUE(UpdateNoticeDue(false, "1_0_1", "001", "1_0_1", "002"));
    EXPECT_TRUE(UpdateNoticeDue(false, "1_0_1", "001", "1_0_1", "001 "));  // exact text
}

TEST(RulesFetchOutcome, OnlyABodyFetchedWithSuccessReplacesTheRules)
{
    const struct {
        int status;
        bool body;
        RulesFetch outcome;
    } cases[] = {
        {0, true, RulesFetch::REPLACE},
        {0, false, RulesFetch::KEEP_SILENTLY},
        {22 << 8, false, RulesFetch::KEEP_SILENTLY},  // an HTTP error answer
        {7 << 8, false, RulesFetch::KEEP_AND_WARN},   // no connection
        {52 << 8, true, RulesFetch::KEEP_AND_WARN},   // empty reply
        {-1, false, RulesFetch::KEEP_AND_WARN},       // curl could not start
        {9, false, RulesFetch::KEEP_AND_WARN},        // killed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(c.outcome, RulesFetchOutcome(c.status, c.body));
    }
}

TEST(StartUpFetchLimits, EachFetchGetsWhatIsLeftOfTheCheck)
{
    const struct {
        long long elapsed;
        int total;
    } cases[] = {
        {0, 10},      // the first fetch may take the whole check
        {3400, 6},    // the next one what is left, in whole seconds
        {9500, 1},    // less than a second left: one second, so it fails as a timeout
        {25000, 1},   // past the end too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elapsed);
        const FetchLimits limits = StartUpFetchLimits(c.elapsed);
        EXPECT_EQ(c.total, limits.totalSeconds);
        EXPECT_EQ(START_UP_LIMITS.stallSpeed, limits.stallSpeed);
    }
    EXPECT_EQ(UPDATE_DESCRIPTION_MAX_BYTES, DescriptionFetchLimits(PAGE_LIMITS).maxBytes);
    EXPECT_EQ(PAGE_LIMITS.totalSeconds, DescriptionFetchLimits(PAGE_LIMITS).totalSeconds);
}
