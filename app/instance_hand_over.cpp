#include "app/instance_hand_over.h"

#include "app/frmMain.h"
#include "app/single_instance_rules.h"
#include "platform/instance_channel.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// How long a later start waits for the running program's answer. That program may
// itself be just starting (the lock taken, the socket not yet there) or busy.
constexpr auto ANSWER_WAIT = std::chrono::seconds(10);
constexpr int RETRY_MS = 50;
// A sender writes its whole message before it hangs up; one that stalls is cut off.
constexpr int READ_LIMIT_MS = 1000;

struct Received {
    HandOver handOver;
    InstanceSender sender;  // waits for the answer until the window has taken it
};

class HandOverListener : public wxEventLoopSourceHandler {
public:
    explicit HandOverListener(int listener)
        : fd(listener), source(wxEventLoopBase::AddSourceForFD(listener, this, wxEVENT_SOURCE_INPUT)) {}
    ~HandOverListener() override
    {
        source.reset();
        close(fd);
    }

    void DeliverTo(frmMain* mainWindow)
    {
        window = mainWindow;
        ready = true;
        for (Received& received : pending)
            Deliver(received);
        pending.clear();
    }

    void OnReadWaiting() override
    {
        Received received;
        std::string message;
        while (ReceiveFromInstance(fd, MAX_HAND_OVER_BYTES, READ_LIMIT_MS, message, received.sender)) {
            received.handOver = ParseHandOver(message);
            if (!received.handOver.valid)
                continue;
            if (ready)
                Deliver(received);
            else
                pending.push_back(std::move(received));
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    const int fd;
    std::unique_ptr<wxEventLoopSource> source;
    wxWeakRef<frmMain> window;  // cleared when the window goes
    bool ready = false;
    std::vector<Received> pending;

    // A window that is closing takes nothing, and a start that no longer waits goes on
    // by itself: either way the start keeps its address.
    void Deliver(Received& received)
    {
        if (window && window->TakesHandOvers() && received.sender.Acknowledge())
            window->TakeHandOver(received.handOver.address, received.handOver.title);
    }
};

std::unique_ptr<HandOverListener>& Listener()
{
    static std::unique_ptr<HandOverListener> listener;
    return listener;
}

void Listen(const std::string& socketPath)
{
    const int fd = ListenForInstances(socketPath);
    if (fd < 0) {
        std::fputs("Quirvel3ForiPad: cannot listen for later starts; they will wait for this one to end.\n", stderr);
        return;
    }
    Listener() = std::make_unique<HandOverListener>(fd);
}

// This start runs the bundle's program: later starts hand over to it.
StartRole RunsAlone(LockAnswer lock, const std::string& base)
{
    if (lock == LockAnswer::Taken)
        Listen(base + ".sock");
    return StartRole::Alone;
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::max<long long>(0, left.count()));
}

}  // namespace

StartRole ClaimBundleInstance(const wxArrayString& arguments)
{
    const std::string folder = PrivateInstanceFolder();
    if (folder.empty()) {
        std::fputs("Quirvel3ForiPad: no private runtime folder; starts are not handed over.\n", stderr);
        return StartRole::Alone;
    }
    const std::string base = folder + "/" + InstanceName(wxGetCwd());
    const std::string message = HandOverMessage(arguments);
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_WAIT;
    for (;;) {
        const LockAnswer lock = TakeInstanceLock(base + ".lock");
        if (lock != LockAnswer::HeldByAnother)
            return RunsAlone(lock, base);
        const SendAnswer answer = SendToInstance(base + ".sock", message, MillisecondsUntil(deadline));
        if (answer == SendAnswer::Taken)
            return StartRole::HandedOver;
        if (answer == SendAnswer::NotTaken || MillisecondsUntil(deadline) == 0)
            break;
        wxMilliSleep(RETRY_MS);
    }
    // The running program is closing, or does not answer: this start is its own once
    // that one has ended.
    std::fputs("Quirvel3ForiPad: the running program did not take this start; it goes on when that one ends.\n",
               stderr);
    return RunsAlone(TakeInstanceLock(base + ".lock", true), base);
}

void DeliverHandOversTo(frmMain* window)
{
    if (Listener())
        Listener()->DeliverTo(window);
}

void StopListeningForHandOvers()
{
    Listener().reset();
}
