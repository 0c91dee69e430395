// The polled child of one step.
#include "convert/FFmpegConverter.h"

#include "core/event_ids.h"

#include <wx/utils.h>

FFmpegProcess::FFmpegProcess(FFmpegConverter* owner, const wxString& command, TerminateHandler onTerminate)
    : owner(owner), onTerminate(onTerminate)
{
    Execute(command, 1000);
    started = pid > 0;
}

// A child killed by a cancel has ended by now: reaping it here keeps it from
// lingering as a zombie and spares the base a process listing.
FFmpegProcess::~FFmpegProcess()
{
    Stop();
    if (started)
        HasEnded();
}

bool FFmpegProcess::HasEnded()
{
    if (!ended && ChildHasEnded())
        ended = true;
    return ended;
}

bool FFmpegProcess::StillRuns()
{
    return started && !HasEnded();
}

void FFmpegProcess::Notify()
{
    if (HasEnded())
        WhenTerminated();
    else if (RunningReportDue())
        WhenRunning();
}

void FFmpegProcess::WhenRunning()
{
    owner->postEvent(ID_FFMPEG_CONVERT_TIMER, wxString(), 0);
}

void FFmpegProcess::WhenTerminated()
{
    (owner->*onTerminate)();
    wxMilliSleep(100);
    Stop();
}

void FFmpegProcess::Terminate()
{
    AsyncTimer::Terminate();
    if (AwaitChildEnd(KILLED_CHILD_END_MS))
        HasEnded();
}
