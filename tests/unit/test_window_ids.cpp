// Every window's id list: the numbers the windows were made with, none twice in one
// window, all above the toolkit's own ids; and the toolkit's standard ids that some
// controls carry on purpose (the About item, the labels, the OK, Cancel, Close and
// Select-all buttons), which must stay the toolkit's.
#include "app/frmMain_ids.h"
#include "dialogs/dlgAbout_ids.h"
#include "dialogs/dlgDigestPhotoSetting_ids.h"
#include "dialogs/dlgErrors_ids.h"
#include "dialogs/dlgKeywordSearching_ids.h"
#include "dialogs/dlgLinks_ids.h"
#include "dialogs/dlgProxy_ids.h"
#include "dialogs/dlgUpdate_ids.h"
#include "dialogs/dlgVistaSetting_ids.h"
#include "dialogs/dlgYoutubeSetting_ids.h"
#include "dialogs/frmWait_ids.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Pairs each window's id arrays, taken from its id header, with the id sets the window is expected
// to use, and checks them in one test. Window copies a header's two fixed arrays into vectors
// beside the expected sets, AllWindows lists an entry for each window, and the test walks that
// list. Own ids must each appear once, be at least 10000 and above wxID_HIGHEST, and match the
// expected set exactly. Toolkit ids must have no repeats, match their expected set, and share no
// value with the own ids. Ids may repeat across windows: frmMain and dlgProxy both use 10000.
struct WindowIds {
    const char* window;
    std::vector<int> own;
    std::vector<int> toolkit;
    std::set<int> expectedOwn;
    std::set<int> expectedToolkit;
};

// N and M are deduced from the arrays' declared sizes, so every element is copied; a plain pointer
// argument would fail to deduce them and not compile.
template <size_t N, size_t M>
WindowIds Window(const char* name, const int (&own)[N], const int (&toolkit)[M], std::set<int> expectedOwn,
                 std::set<int> expectedToolkit)
{
    return WindowIds{name, std::vector<int>(own, own + N), std::vector<int>(toolkit, toolkit + M),
                     std::move(expectedOwn), std::move(expectedToolkit)};
}

std::vector<WindowIds> AllWindows()
{
    // The expected sets are written out by hand, so an id added to or removed from a header
    // without the same change here fails the test.
    return {
        Window("frmMain", frmMainIds, frmMainToolkitIds,
               {10000, 10001, 10002, 10003, 10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10019,
                10020, 10031, 10032, 10033, 10034, 10035, 10036, 10037, 10038, 10039, 10040, 10041, 10044,
                10046, 10047, 10049, 10050, 10051, 10052, 10053, 10054, 10055, 10056, 10057, 10059, 10063,
                10064, 10065, 10066, 10067, 10069, 10070, 10079, 10082, 10083, 10088, 10089, 10092},
               {5014, 5105}),
        Window("dlgErrors", dlgErrorsIds, dlgErrorsToolkitIds, {10043, 10084}, {5001, 5105}),
        Window("dlgKeywordSearching", dlgKeywordSearchingIds, dlgKeywordSearchingToolkitIds, {10045, 10048},
               {5105}),
        Window("dlgLinks", dlgLinksIds, dlgLinksToolkitIds, {10071, 10072, 10073, 10074, 10075, 10076},
               {5037, 5100, 5101, 5105}),
        Window("dlgUpdate", dlgUpdateIds, dlgUpdateToolkitIds, {10058, 10085, 10100}, {5100, 5105}),
        Window("frmWait", frmWaitIds, frmWaitToolkitIds, {10086, 10087}, {5105}),
        Window("dlgVistaSetting", dlgVistaSettingIds, dlgVistaSettingToolkitIds,
               {10007, 10026, 10027, 10028, 10029, 10030, 10042}, {5100, 5105}),
        Window("dlgYoutubeSetting", dlgYoutubeSettingIds, dlgYoutubeSettingToolkitIds,
               {10027, 10028, 10029, 10030, 10042, 10068}, {5100, 5105}),
        Window("dlgProxy", dlgProxyIds, dlgProxyToolkitIds,
               {10000, 10001, 10003, 10060, 10061, 10062, 10077, 10078, 10080, 10090, 10091, 10093, 10094},
               {5100, 5105}),
        Window("dlgDigestPhotoSetting", dlgDigestPhotoSettingIds, dlgDigestPhotoSettingToolkitIds,
               {10013, 10014, 10015, 10016, 10017, 10018, 10021, 10022, 10023, 10024, 10025}, {5105}),
        Window("dlgAbout", dlgAboutIds, dlgAboutToolkitIds, {10012}, {5100, 5105}),
    };
}

}  // namespace

TEST(WindowIds, EachWindowHasItsNumbersOnceAndAboveTheToolkit)
{
    for (const WindowIds& window : AllWindows()) {
        SCOPED_TRACE(window.window);
        std::set<int> own;
        for (int id : window.own) {
            EXPECT_GE(id, 10000) << id;
            EXPECT_GT(id, wxID_HIGHEST) << id;
            // insert returns false in .second for a value already in the set, which flags a repeat
            // within one window; the message names that id.
            EXPECT_TRUE(own.insert(id).second) << id << " twice";
        }
        EXPECT_EQ(window.expectedOwn, own);

        const std::set<int> toolkit(window.toolkit.begin(), window.toolkit.end());
        // Building a set drops repeats, so equal sizes mean the toolkit list held none.
        EXPECT_EQ(window.toolkit.size(), toolkit.size());
        EXPECT_EQ(window.expectedToolkit, toolkit);
        // For a set, count is 0 or 1; 1 would mean a toolkit id also appears among the window's
        // own ids.
        for (int id : toolkit)
            EXPECT_EQ(0u, own.count(id)) << id;
    }
}
