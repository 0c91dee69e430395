// The settings file's text as it is cleaned before the toolkit reads it.
#include "core/config_file_cleaning.h"

#include <gtest/gtest.h>

TEST(ConfigFileCleaning, MalformedLinesRepeatedGroupsAndCarriageReturns)
{
    const struct {
        const char* name;
        const char* text;
        const char* cleaned;
    } cases[] = {
        {"clean file unchanged", "[param]\nA=1\nB=\n", "[param]\nA=1\nB=\n"},
        {"comments and blanks stay", "; note\n\n[param]\n# x\nA=1\n", "; note\n\n[param]\n# x\nA=1\n"},
        {"no last line end stays so", "[param]\nA=1", "[param]\nA=1"},
        {"empty text", "", ""},
        {"CR LF line ends", "[param]\r\nA=1\r\nB=2\r\n", "[param]\nA=1\nB=2\n"},
        {"stray CR inside a value", "[param]\nA=x\ry\n", "[param]\nA=xy\n"},
        {"empty key", "[param]\n=1\n = 2\nA=1\n", "[param]\nA=1\n"},
        {"line without =", "[param]\nnonsense\nA=1\n", "[param]\nA=1\n"},
        {"group without ]", "[param]\nA=1\n[broken\nB=2\n", "[param]\nA=1\nB=2\n"},
        {"repeated group merged", "[param]\nA=1\n[other]\nX=1\n[param]\nB=2\n",
         "[param]\nA=1\nB=2\n[other]\nX=1\n"},
        {"repeated group with blanks in its header", "[param]\nA=1\n[ param ]\nB=2\n", "[param]\nA=1\nB=2\n"},
        {"entries before any group stay first", "R=1\n[param]\nA=1\n", "R=1\n[param]\nA=1\n"},
        {"value with = and blanks", "[param]\nA = a=b c\n", "[param]\nA = a=b c\n"},
        {"Japanese value", "[param]\nDigestPostfix=動画\n", "[param]\nDigestPostfix=動画\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CleanConfigText(c.text), c.cleaned) << c.name;
}
