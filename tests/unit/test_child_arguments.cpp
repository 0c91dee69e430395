// A word of a command that the C library's encoding cannot hold fails the start, as a
// program that cannot be run does; it is never passed on as an empty argument.
#include "core/child_arguments.h"
#include "core/proc_launcher_base.h"
#include "core/process_runners.h"
#include "core/start_without_shell.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The plain C locale, whose encoding holds ASCII only.
class AsciiLocale {
public:
    AsciiLocale() : saved(setlocale(LC_CTYPE, nullptr)) { setlocale(LC_CTYPE, "C"); }
    ~AsciiLocale() { setlocale(LC_CTYPE, saved.c_str()); }

private:
    std::string saved;
};

}  // namespace

TEST(ChildArguments, WordWithoutTheLibraryFormFailsTheStart)
{
    const AsciiLocale ascii;
    const wxString word = wxString::FromUTF8("日本");
    EXPECT_FALSE(ChildArguments({"/bin/true", word}).IsOk());
    EXPECT_FALSE(StartWithoutShell({"/bin/true", word}));
    wxString out, err;
    EXPECT_EQ(ProcLauncherBase::SyncExecuteWX({"/bin/true", word}, out, err), -1);
    EXPECT_EQ(SyncExecute("/bin/true " + word), -1);

    // An empty word is a word like any other.
    EXPECT_TRUE(ChildArguments({"/bin/true", ""}).IsOk());
    EXPECT_TRUE(StartWithoutShell({"/bin/true", ""}));
    EXPECT_EQ(ProcLauncherBase::SyncExecuteWX({"/bin/sh", "-c", "exit \"$#\"", "sh", ""}, out, err), 1);
}
