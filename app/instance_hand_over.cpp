#include "app/instance_hand_over.h"

#include "app/frmMain.h"
#include "app/single_instance_rules.h"
#include "platform/instance_channel.h"

#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/filefn.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// The running program may itself be just starting (the lock taken, the socket not yet
// there) or ending (the socket closed, the lock not yet free).
constexpr auto ANSWER_WAIT = std::chrono::seconds(10);
constexpr int RETRY_MS = 50;
// A sender writes its whole message before it hangs up; one that stalls is cut off.
constexpr int READ_LIMIT_MS = 1000;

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
        for (const HandOver& handOver : pending)
            Deliver(handOver);
        pending.clear();
    }

    void OnReadWaiting() override
    {
        std::string message;
        while (ReceiveFromInstance(fd, MAX_HAND_OVER_BYTES, READ_LIMIT_MS, message)) {
            const HandOver handOver = ParseHandOver(message);
            if (!handOver.valid)
                continue;
            if (ready)
                Deliver(handOver);
            else
                pending.push_back(handOver);
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    const int fd;
    std::unique_ptr<wxEventLoopSource> source;
    wxWeakRef<frmMain> window;  // cleared when the window goes
    bool ready = false;
    std::vector<HandOver> pending;

    void Deliver(const HandOver& handOver)
    {
        if (window)
            window->TakeHandOver(handOver.address, handOver.title);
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
        if (lock == LockAnswer::Taken)
            Listen(base + ".sock");
        if (lock != LockAnswer::HeldByAnother)
            return StartRole::Alone;
        if (SendToInstance(base + ".sock", message) == SendAnswer::Sent)
            return StartRole::HandedOver;
        if (std::chrono::steady_clock::now() >= deadline)
            return StartRole::NoAnswer;
        wxMilliSleep(RETRY_MS);
    }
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
