// The runner without a shell waits inside the running event loop: it answers as
// without one, also for children that write much to both streams, and a handler that
// runs during the wait can end the child.
#include "core/proc_launcher_base.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace {

struct WaitCase {
    std::vector<wxString> words;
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
        {{"/bin/sh", "-c", "printf %0300000d 0 >&2; seq 1 40000; seq 1 20000 >&2"}, 0, Numbers(40000),
         wxString('0', 300000) + Numbers(20000)},
        // Lines end at CR, LF and CR LF.
        {{"/bin/sh", "-c", "printf \"a\\rb\\r\\nc\\n\\n\\rd\\r\"; printf \"e\\nf\" >&2"}, 0, "a\nb\nc\n\n\nd\n",
         "e\nf\n"},
        {{"/bin/sh", "-c", "echo partial; echo why >&2; exit 3"}, 3, "", ""},
        {{"/bin/sh", "-c", "kill -9 $$"}, -9, "", ""},
        {{"/no/such/program_q3"}, -1, "", ""},
    };
    for (const WaitCase& c : cases) {
        const std::string shown = c.words.back().utf8_string();
        wxString out = "stale", err = "stale";
        EXPECT_EQ(ProcLauncherBase::SyncExecuteWX(c.words, out, err), c.code) << shown;
        EXPECT_TRUE(out == c.out) << shown << ": out " << out.Left(80).utf8_string();
        EXPECT_TRUE(err == c.err) << shown << ": err " << err.Left(80).utf8_string();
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
    EXPECT_EQ(ProcLauncherBase::SyncExecuteWX({"/bin/sh", "-c", "echo started; exec sleep 30"}, out, err, &waited), -9);
    EXPECT_TRUE(handled);
    EXPECT_LT(wxGetLocalTimeMillis() - start, 10000) << "the child ran to its end";
    EXPECT_EQ(out, "");
    waited.End();  // after the run: nothing left to end, nothing signalled
}
