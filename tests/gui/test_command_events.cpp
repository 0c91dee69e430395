// postEventWithString reaches the main window (ID_FRMMAIN) through the
// event loop, and nothing when there is no such window.
#include "core/event_ids.h"
#include "core/proc_launcher_base.h"
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <vector>

namespace {

// One handled command event, copied into plain values in the handler so the test can check its id,
// string and int after the event itself is gone.
struct Received {
    int id;
    wxString text;
    int value;
};

// A frame standing in for the main window, recording the command events it handles.
class RecordingFrame : public wxFrame {
public:
    // The frame keeps a reference to the test's vector, so the vector must stay alive as long as
    // the frame can still receive events.
    RecordingFrame(int id, std::vector<Received>& events) : wxFrame(nullptr, id, wxS("main")), events(events)
    {
        // Only menu-selected command events are recorded; each one is appended in the order the
        // event loop delivers it.
        Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
            this->events.push_back({event.GetId(), event.GetString(), event.GetInt()});
        });
    }

private:
    std::vector<Received>& events;
};

bool MainWindowGone()
{
    return wxWindowBase::FindWindowById(ID_FRMMAIN) == nullptr;
}

}  // namespace

TEST(CommandEventsWindow, PostEventWithStringReachesTheMainWindow)
{
    std::vector<Received> mainEvents, otherEvents;
    // A second frame with a neighbouring id shows that the events go to the ID_FRMMAIN window
    // alone, not to whichever frame exists.
    auto* other = new RecordingFrame(ID_FRMMAIN + 1, otherEvents);
    auto* main = new RecordingFrame(ID_FRMMAIN, mainEvents);
    wxString address = wxS("http://www.youtube.com/watch?v=abc");
    postEventWithString(ID_YOUTUBE_CHECK_HD, address);
    // Changing the caller's string after the post must not change the first event's text, which is
    // still expected to be the original address.
    address = wxS("changed");
    postEventWithString(ID_YOUTUBE_CHECK_HD, wxS("second"));
    // Queued: the handler runs later, from the event loop.
    EXPECT_TRUE(mainEvents.empty());

    EXPECT_TRUE(WaitUntil([&] { return mainEvents.size() >= 2; }));
    ASSERT_EQ(mainEvents.size(), 2u);
    EXPECT_EQ(mainEvents[0].id, ID_YOUTUBE_CHECK_HD);
    EXPECT_EQ(mainEvents[0].text, wxS("http://www.youtube.com/watch?v=abc"));
    EXPECT_EQ(mainEvents[0].value, 0);
    EXPECT_EQ(mainEvents[1].text, wxS("second"));
    EXPECT_TRUE(otherEvents.empty());

    main->Destroy();
    other->Destroy();
    // Destroy only deletes the frames at idle time, so the test waits until the id lookup fails
    // and the next test starts without a main window.
    EXPECT_TRUE(WaitUntil(MainWindowGone));
}

TEST(CommandEventsWindow, NoMainWindowPostsNothing)
{
    std::vector<Received> otherEvents;
    auto* other = new RecordingFrame(ID_FRMMAIN + 1, otherEvents);
    ASSERT_TRUE(MainWindowGone());
    postEventWithString(ID_YOUTUBE_CHECK_HD, wxS("http://www.youtube.com/watch?v=abc"));
    // The queue is drained twice so that anything posted would already have reached the other
    // frame's handler before the check.
    ProcessPendingEvents();
    ProcessPendingEvents();
    EXPECT_TRUE(otherEvents.empty());
    other->Destroy();
    ProcessPendingEvents();
}
