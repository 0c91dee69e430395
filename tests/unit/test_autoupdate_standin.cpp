// The AutoUpdate stand-in: once the program that started it has ended, it replaces
// the target by the downloaded file with the target's mode, and starts the program
// named by -exe.
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

TEST(AutoUpdateStandIn, ReplacesTheTargetKeepingItsModeOnceTheProgramHasEnded)
{
    ScratchBundle bundle;
    const std::string macos = bundle.MacOS();
    fs::create_directories(macos + "/temp");
    WriteFile(macos + "/tool", "#!/bin/sh\necho old > \"$0.ran\"\n");
    chmod((macos + "/tool").c_str(), 0755);
    WriteFile(macos + "/temp/tool.new", "#!/bin/sh\necho new > \"$0.ran\"\n");
    chmod((macos + "/temp/tool.new").c_str(), 0644);

    // The shell stands in for the program: it starts the tool and ends.
    ASSERT_EQ(0, RunProgram({"bash", "-c", "cd \"$1\" && ./AutoUpdate -old tool -new ./temp/tool.new -exe tool; true",
                             "sh", macos}));
    // The shell makes tool.ran before echo writes into it: wait for the whole line.
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(macos + "/tool.ran") == "new\n"; }, 10000));
    EXPECT_EQ("#!/bin/sh\necho new > \"$0.ran\"\n", ReadFile(macos + "/tool"));
    EXPECT_FALSE(FileExists(macos + "/temp/tool.new"));
    struct stat info = {};
    ASSERT_EQ(0, stat((macos + "/tool").c_str(), &info));
    EXPECT_EQ(0755u, info.st_mode & 07777);
}

TEST(AutoUpdateStandIn, RefusesAnyOtherArguments)
{
    ScratchBundle bundle;
    EXPECT_EQ(2, RunProgram({bundle.MacOS() + "/AutoUpdate", "-old", "a", "-new", "b"}));
    EXPECT_EQ(2, RunProgram({bundle.MacOS() + "/AutoUpdate", "-new", "b", "-old", "a", "-exe", "a"}));
}

TEST(AutoUpdateStandIn, NeverWritesThroughALink)
{
    ScratchBundle bundle;
    const std::string macos = bundle.MacOS(), outside = bundle.Root() + "/outside";
    fs::create_directories(macos + "/temp");
    fs::create_directories(outside);
    WriteFile(outside + "/file", "outside\n");
    fs::create_directory_symlink(outside, macos + "/linked");
    fs::create_symlink(outside + "/file", macos + "/file-link");
    WriteFile(macos + "/temp/a.new", "a\n");
    WriteFile(macos + "/temp/b.new", "b\n");

    ASSERT_EQ(0, RunProgram({"bash", "-c",
                             "cd \"$1\" && ./AutoUpdate -old linked/file -new ./temp/a.new -exe linked/file && "
                             "./AutoUpdate -old file-link -new ./temp/b.new -exe file-link; true",
                             "sh", macos}));
    ASSERT_TRUE(WaitUntil([&] {
        const std::string log = ReadFile(bundle.PlatformLog());
        return log.find("\"failed\"") != std::string::npos && log.find("\"replaced\"") != std::string::npos;
    }));
    EXPECT_EQ("outside\n", ReadFile(outside + "/file"));
    EXPECT_TRUE(FileExists(macos + "/temp/a.new"));  // the folder link stopped it
    EXPECT_FALSE(fs::is_symlink(macos + "/file-link"));  // the link itself was replaced
    EXPECT_EQ("b\n", ReadFile(macos + "/file-link"));
}
