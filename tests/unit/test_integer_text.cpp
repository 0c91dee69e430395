// The one reader of integers in texts: stored settings and result lists, server
// answers, scraped pages and encoder output all go through it.
#include "core/integer_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

TEST(IntegerText, LeadingIntegersSaturate)
{
    const struct {
        const char* text;
        long long value;
        size_t used;
    } cases[] = {
        {"42", 42, 2},
        {"  -7 views", -7, 4},
        {"\t+12", 12, 4},
        {"\n\r\v\f 5", 5, 6},  // the blanks the C library skips
        {"", 0, 0},
        {"x1", 0, 0},
        {"- 1", 0, 0},
        {"  +", 0, 0},
        {"9223372036854775807", LLONG_MAX, 19},
        {"9223372036854775808", LLONG_MAX, 19},
        {"99999999999999999999999999 pages", LLONG_MAX, 26},
        {"-9223372036854775807", -LLONG_MAX, 20},
        {"-9223372036854775808", LLONG_MIN, 20},
        {"-9223372036854775809", LLONG_MIN, 20},
        {"-99999999999999999999999999", LLONG_MIN, 27},
    };
    for (const auto& c : cases) {
        size_t used = 99;
        EXPECT_EQ(LeadingInteger(c.text, std::strlen(c.text), &used), c.value) << c.text;
        EXPECT_EQ(used, c.used) << c.text;
        EXPECT_EQ(LeadingInteger(wxString::FromUTF8(c.text)), c.value) << c.text;
    }
    EXPECT_EQ(LeadingInteger("123", 2), 12);  // only the length given is read
}

TEST(IntegerText, WholeIntegersHaveNothingAfterTheirDigits)
{
    const struct {
        const char* text;
        bool whole;
        long long value;
    } cases[] = {
        {"3", true, 3},          {" 12", true, 12}, {"-1", true, -1},
        {"+25", true, 25},       {"7abc", false, 0}, {"12 ", false, 0},
        {"", false, 0},          {"abc", false, 0}, {"-", false, 0},
        {"99999999999999999999", true, LLONG_MAX},
    };
    for (const auto& c : cases) {
        long long value = 0;
        EXPECT_EQ(WholeInteger(c.text, value), c.whole) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// A caller that keeps an int: the reader's value at the nearest end of an int's range.
TEST(IntegerText, IntsClampToTheirRange)
{
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"10", 10},          {"  3", 3},          {"7 pages", 7},
        {"", 0},             {"none", 0},         {"-2", -2},
        {"2147483647", INT_MAX}, {"2147483648", INT_MAX}, {"99999999999999", INT_MAX},
        {"-2147483648", INT_MIN}, {"-2147483649", INT_MIN}, {"-99999999999999999999", INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClampedInt(LeadingInteger(c.text)), c.value) << c.text;
}
