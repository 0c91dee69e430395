// The runner without a shell waits inside the running event loop: it answers as
// without one, also for children that write much to both streams, and a handler that
// runs during the wait can end the child.
#include "core/proc_launcher_base.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <string>

namespace {

struct WaitCase {
    const char* command;
    int code;
    wxString out, err;
};

wxString Numbers(int last)
{
    wxString lines;
    for (int n = 1; n <= last; ++n)
        lines << n << '\n';
    return lines;
}

}  // namespace

// The exit codes and lines of the toolkit's runner (the reference the runner is held
// to without a loop), here with the loop running. The toolkit's own runner cannot be
// asked inside the loop: its wait leaves the loop it runs in quitting.
TEST(SyncExecuteWXInTheEventLoop, AnswersAsTheToolkitsRunner)
{
    const WaitCase cases[] = {
        // More than a pipe holds on each stream, the error stream first.
        {"/bin/sh -c 'printf %0300000d 0 >&2; seq 1 40000; seq 1 20000 >&2'", 0, Numbers(40000),
         wxString('0', 300000) + Numbers(20000)},
        // The splitter takes a backslash's next character as it is: "\\r" reaches printf as "\r".
        {"/bin/sh -c 'printf \"a\\\\rb\\\\r\\\\nc\\\\n\\\\n\\\\rd\\\\r\"; printf \"e\\\\nf\" >&2'", 0, "a\nb\nc\n\n\nd\n",
         "e\nf\n"},
        {"/bin/sh -c 'echo partial; echo why >&2; exit 3'", 3, "", ""},
        {"/bin/sh -c 'kill -9 $$'", -9, "", ""},
        {"/no/such/program_q3", -1, "", ""},
    };
    for (const WaitCase& c : cases) {
        wxString out = "stale", err = "stale";
        EXPECT_EQ(ProcLauncherBase::SyncExecuteWX(c.command, out, err), c.code) << c.command;
        EXPECT_TRUE(out == c.out) << c.command << ": out " << out.Left(80).utf8_string();
        EXPECT_TRUE(err == c.err) << c.command << ": err " << err.Left(80).utf8_string();
    }
}

// Events go on during the wait; one of them ends the child, and the run returns with
// the child's end as a killed program's (its output dropped).
TEST(SyncExecuteWXInTheEventLoop, HandlerDuringTheWaitEndsTheChild)
{
    WaitedChild waited;
    bool handled = false;
    wxTheApp->CallAfter([&] {
        handled = true;
        waited.End();
    });
    wxString out, err;
    const wxLongLong start = wxGetLocalTimeMillis();
    EXPECT_EQ(ProcLauncherBase::SyncExecuteWX("/bin/sh -c 'echo started; exec sleep 30'", out, err, &waited), -9);
    EXPECT_TRUE(handled);
    EXPECT_LT(wxGetLocalTimeMillis() - start, 10000) << "the child ran to its end";
    EXPECT_EQ(out, "");
    waited.End();  // after the run: nothing left to end, nothing signalled
}
