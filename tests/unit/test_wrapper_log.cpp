// The command wrapper's log as the polls read it: through a fresh copy, quietly.
#include "core/file_helpers.h"
#include "core/wrapper_log.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/log.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts every message the toolkit would show.
class CountingLog : public wxLog {
public:
    int count = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
};

}  // namespace

TEST(WrapperLog, ReadsACopyAndAFailedCopyShowsNothing)
{
    ScratchBundle bundle;
    ASSERT_TRUE(EnsureTempDir());
    EXPECT_EQ(WrapperLogPath(), wxS("./temp/_stderr.txt"));
    EXPECT_EQ(WrapperLogCopyPath(), wxS("./temp/_stderr_copy.txt"));

    CountingLog counter;
    wxLog* const previous = wxLog::SetActiveTarget(&counter);
    std::string bytes = "old";
    EXPECT_FALSE(ReadWrapperLogCopy(bytes)) << "no log yet";
    EXPECT_TRUE(bytes.empty());

    WriteFile("temp/_stderr.txt", "  5 100\r 12 100\n");
    ASSERT_EQ(::mkdir("temp/_stderr_copy.txt", 0700), 0);  // the copy cannot be written
    EXPECT_FALSE(ReadWrapperLogCopy(bytes));
    ASSERT_EQ(::rmdir("temp/_stderr_copy.txt"), 0);

    EXPECT_TRUE(ReadWrapperLogCopy(bytes));
    EXPECT_EQ(bytes, "  5 100\r 12 100\n");
    EXPECT_EQ(ReadFile("temp/_stderr_copy.txt"), bytes);
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(counter.count, 0);
}
