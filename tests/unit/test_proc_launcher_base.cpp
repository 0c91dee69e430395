// workers' command events, queued on their handler (no display needed:
// a plain event handler receives them; the window case is in tests/gui).
#include "core/event_ids.h"
#include "core/proc_launcher_base.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/event.h>

#include <vector>

namespace {

struct Received {
    int id;
    wxString text;
    int value;
};

class Recorder : public wxEvtHandler {
public:
    Recorder()
    {
        Bind(wxEVT_COMMAND_MENU_SELECTED, [this](wxCommandEvent& event) {
            events.push_back({event.GetId(), event.GetString(), event.GetInt()});
        });
    }
    std::vector<Received> events;
};

// Handles every queued event, as the event loop does (a handler's own
// ProcessPendingEvents handles one event per call).
void Deliver(wxEvtHandler& handler)
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    ASSERT_NE(app, nullptr);
    app->ProcessPendingEvents();
}

// Whether any handler of the program has an event waiting to be handled.
bool AnythingPending()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    return app != nullptr && app->HasPendingEvents();
}

class Worker : public ProcLauncherBase {
public:
    using ProcLauncherBase::ProcLauncherBase;
    void Cancel() override {}
};

}  // namespace

TEST(CommandEvents, QueuedAndHandledInPostingOrder)
{
    Recorder recorder;
    Worker worker(&recorder);
    worker.postEvent(ID_CURL_DOWNLOAD_MESSAGE, wxS("A title"), ProcLauncherBase::MESSAGE_TITLE);
    worker.postEvent(ID_FFMPEG_CONVERT_COMPLETE, wxS("out.mp4"), 2);
    worker.postEvent(ID_FFMPEG_CONVERT_EXIT, ProcLauncherBase::MESSAGE_STATUS);
    worker.postEvent(ID_CURL_DOWNLOAD_MESSAGE, wxS("About it"), ProcLauncherBase::MESSAGE_INFORMATION);
    // Queued only: no handler ran inside the poster's calls.
    EXPECT_TRUE(recorder.events.empty());

    Deliver(recorder);
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[0].id, ID_CURL_DOWNLOAD_MESSAGE);
    EXPECT_EQ(recorder.events[0].text, wxS("A title"));
    EXPECT_EQ(recorder.events[0].value, 1);
    EXPECT_EQ(recorder.events[1].id, ID_FFMPEG_CONVERT_COMPLETE);
    EXPECT_EQ(recorder.events[1].text, wxS("out.mp4"));
    EXPECT_EQ(recorder.events[1].value, 2);
    EXPECT_EQ(recorder.events[2].id, ID_FFMPEG_CONVERT_EXIT);
    EXPECT_EQ(recorder.events[2].text, wxString());
    EXPECT_EQ(recorder.events[2].value, 0);
    EXPECT_EQ(recorder.events[3].id, ID_CURL_DOWNLOAD_MESSAGE);
    EXPECT_EQ(recorder.events[3].value, 2);
}

TEST(CommandEvents, MinusOneStaysIntact)
{
    Recorder recorder;
    Worker worker(&recorder);
    worker.postEvent(ID_FFMPEG_CONVERT_COMPLETE, wxS("sm9"), -1);
    Deliver(recorder);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].value, -1);
    EXPECT_EQ(recorder.events[0].text, wxS("sm9"));
}

TEST(CommandEvents, TheStringIsACopy)
{
    Recorder recorder;
    Worker worker(&recorder);
    wxString text = wxS("\u52d5\u753b first");
    worker.postEvent(ID_CURL_DOWNLOAD_MESSAGE, text, ProcLauncherBase::MESSAGE_STATUS);
    text[0] = wxS('X');
    text += wxS(" changed");
    QueueCommandEvent(&recorder, ID_CURL_DOWNLOAD_START, text, 0);
    text.clear();
    Deliver(recorder);
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0].text, wxS("\u52d5\u753b first"));
    EXPECT_EQ(recorder.events[1].text, wxS("X\u753b first changed"));
}

TEST(CommandEvents, NullHandlerIsHarmless)
{
    // The probe sees a queued event.
    Recorder recorder;
    QueueCommandEvent(&recorder, ID_CURL_DOWNLOAD_ERROR, wxS("x"), 0);
    ASSERT_TRUE(AnythingPending());
    Deliver(recorder);
    ASSERT_FALSE(AnythingPending());

    Worker worker(nullptr);
    worker.postEvent(ID_CURL_DOWNLOAD_MESSAGE, wxS("x"), ProcLauncherBase::MESSAGE_STATUS);
    worker.postEvent(ID_FFMPEG_CONVERT_COMPLETE, wxS("x"), -1);
    worker.postEvent(ID_FFMPEG_CONVERT_EXIT, ProcLauncherBase::MESSAGE_STATUS);
    QueueCommandEvent(nullptr, ID_CURL_DOWNLOAD_ERROR, wxS("x"), 0);
    EXPECT_FALSE(AnythingPending());
}

TEST(CommandEvents, NoMainWindowIsHarmless)
{
    // No window exists in this program: nothing is queued anywhere, nothing fails.
    Recorder recorder;
    Deliver(recorder);
    ASSERT_FALSE(AnythingPending());
    postEventWithString(ID_YOUTUBE_CHECK_HD, wxS("http://example/watch?v=x"));
    EXPECT_FALSE(AnythingPending());
}
