/*
 * A gtest listener, appended once by each program's main, puts shared program state back after
 * every test and fails a test that left modal answers queued.
 */
#include "tests/support/state_reset.h"

#include "app/SyncSafari.h"
#include "core/curl_common.h"
#include "site/CurlDownloader.h"
#include "tests/support/gui_test.h"

void StateReset::OnTestEnd(const testing::TestInfo& test)
{
    // Counted before ClearModalAnswers, which drops them.
    const size_t unused = QueuedModalAnswerCount();
    if (unused > 0)
        ADD_FAILURE() << test.test_suite_name() << "." << test.name() << " left " << unused
                      << " queued modal answer(s) unused";
    ClearModalAnswers();
    PROXY.clear();
    isFirstYoutubeConfirm = true;
    SyncSafari::lastSafariTitle.clear();
}

void InstallStateReset()
{
    testing::UnitTest::GetInstance()->listeners().Append(new StateReset);
}
