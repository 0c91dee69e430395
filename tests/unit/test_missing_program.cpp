// Naming the program that a fetch could not start: the statuses that say so, the
// programs of a line (the starter and what it starts), and real runs whose starter
// or command is missing, under the shell, prlimit and the command wrapper.
#include "core/missing_program.h"
#include "core/process_runners.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const wxString CONNECTION_FAILED = wxS("Connection Failed. Check proxy. Try again: 32512");

}  // namespace

TEST(MissingProgram, OnlyTheStatusesOfAProgramNotStartedCount)
{
    const struct {
        int status;
        bool notStarted;
    } cases[] = {
        {127 << 8, true},   // not found (shell, prlimit, the wrapper)
        {126 << 8, true},   // there but not executable
        {-1, true},         // the child did not start
        {0, false},
        {7 << 8, false},    // curl: no connection
        {28 << 8, false},   // curl: timed out
        {9, false},         // killed
        {127, false},       // a signal number, not an exit status
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        EXPECT_EQ(c.notStarted, ProgramNotStarted(c.status));
    }
}

TEST(MissingProgram, TheFirstMissingProgramOfTheStartersAndTheirCommand)
{
    const wxString wrapper = wxS("/usr/bin/java -Dfile.encoding=UTF-8 -classpath cores_macosx CommandConvStderr ");
    const struct {
        const char* line;
        const char* missing;
    } cases[] = {
        {"/usr/bin/prlimit --core=0 --fsize=5 /usr/bin/curl  -A \"Mozilla/5.0\" -g 'http://a/'", ""},
        {"/nowhere/prlimit --core=0 --fsize=5 /usr/bin/curl -g 'http://a/'", "/nowhere/prlimit"},
        {"/usr/bin/prlimit --core=0 --fsize=5 /nowhere/curl -g 'http://a/'", "/nowhere/curl"},
        {"/usr/bin/prlimit --core=0 quirvel-absent-tool -g", "quirvel-absent-tool"},  // a bare name: PATH
        {"curl -g 'http://a/'", ""},
        {"/usr/bin/curl /nowhere/file", ""},  // the arguments of a program are not programs
        {"/etc/passwd -g", "/etc/passwd"},    // not executable
        {"/usr/bin", "/usr/bin"},             // a folder
        {"", ""},
        // Read as the shell reads them: quotes go, a quoted blank ends no word.
        {"'/usr/bin/prlimit' --core=0 \"/nowhere/curl\" -g", "/nowhere/curl"},
        {"/usr/bin/java -classpath 'a folder' CommandConvStderr /nowhere/curl -g", "/nowhere/curl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(wxString(c.missing), MissingProgram(c.line));
    }
    EXPECT_EQ(wxString(), MissingProgram(wrapper + "/usr/bin/prlimit --core=0 /usr/bin/curl -g x"));
    EXPECT_EQ(wxS("/nowhere/curl"), MissingProgram(wrapper + "/usr/bin/prlimit --core=0 /nowhere/curl -g x"));
    EXPECT_EQ(wxS("/nowhere/java"), MissingProgram("/nowhere/java -cp cores_macosx CommandConvStderr /usr/bin/curl"));
}

TEST(MissingProgram, TheMessageGainsALineOnlyWhenAProgramIsMissing)
{
    const wxString missing = wxS("/nowhere/prlimit --core=0 /usr/bin/curl -g x");
    EXPECT_EQ(CONNECTION_FAILED + wxS("\nMissing program: /nowhere/prlimit"),
              NameMissingProgram(CONNECTION_FAILED, 127 << 8, missing));
    EXPECT_EQ(CONNECTION_FAILED, NameMissingProgram(CONNECTION_FAILED, 7 << 8, missing));
    // Not started, but every program is there (the wrapper's script could not be written).
    EXPECT_EQ(CONNECTION_FAILED, NameMissingProgram(CONNECTION_FAILED, -1, wxS("/usr/bin/curl -g x")));
}

TEST(MissingProgram, RealRunsWithAMissingStarterOrCommand)
{
    ScratchBundle bundle;  // the wrapper runs from the bundle's folder
    mkdir("temp", 0700);
    const struct {
        const char* line;
        const char* missing;
    } cases[] = {
        {"/nowhere/prlimit --core=0 --fsize=1048577 /usr/bin/curl -g http://127.0.0.1:9/", "/nowhere/prlimit"},
        {"/usr/bin/prlimit --core=0 --fsize=1048577 /nowhere/curl -g http://127.0.0.1:9/", "/nowhere/curl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const wxString named = wxString(wxS("x\nMissing program: ")) + c.missing;
        const int shell = SyncExecute(c.line);
        EXPECT_EQ(127 << 8, shell);
        EXPECT_EQ(named, NameMissingProgram(wxS("x"), shell, c.line));
        const int wrapped = SyncExecuteUsingJava(c.line);
        EXPECT_EQ(127 << 8, wrapped);
        EXPECT_EQ(named, NameMissingProgram(wxS("x"), wrapped, JavaWrapperLine(c.line)));
    }
}
