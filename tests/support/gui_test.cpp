/*
 * Drives wx GUI tests from inside the event loop. Polling helpers pump pending events between
 * short sleeps, and the input helpers send a button event or a simulated key. A modal-dialog hook
 * answers each shown dialog from a first-in-first-out queue of return codes and records the text
 * of the dialogs it answered. Tests queue answers before running the code that shows a dialog, and
 * InstallModalAnswers must have run for the hook to take them.
 */
#include "tests/support/gui_test.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <chrono>
#include <deque>

namespace {

// One queued answer; a null prepare is skipped.
struct QueuedAnswer {
    int returnCode;
    std::function<void(wxDialog*)> prepare;
};

// Shared by the hook and the public queue functions; answers are taken from the front, so dialogs
// get them in the order they were queued.
std::deque<QueuedAnswer> queuedAnswers;
// Texts of the dialogs the hook closed itself, unexpected ones included, in the order they came.
std::vector<std::string> answeredDialogs;

// A message dialog is recorded by its message, any other dialog by its title.
std::string DialogText(wxDialog* dialog)
{
    if (auto* message = dynamic_cast<wxMessageDialogBase*>(dialog))
        return message->GetMessage().utf8_string();
    return dialog->GetTitle().utf8_string();
}

class ModalAnswers : public wxModalDialogHook {
protected:
    // wx calls this before each modal dialog shows: a return code other than wxID_NONE closes the
    // dialog at once with that code, while wxID_NONE lets ShowModal go on normally.
    int Enter(wxDialog* dialog) override
    {
        std::string text = DialogText(dialog);
        if (queuedAnswers.empty()) {
            ADD_FAILURE() << "unexpected modal dialog: " << text;
            answeredDialogs.push_back(text);
            return wxID_CANCEL;
        }
        // Popped before prepare runs, so a nested dialog that prepare shows takes the next queued
        // answer, not this one.
        const QueuedAnswer queued = queuedAnswers.front();
        queuedAnswers.pop_front();
        if (queued.prepare)
            queued.prepare(dialog);
        const int answer = queued.returnCode;
        // A dialog allowed to show for real is not recorded as answered.
        if (answer != wxID_NONE)
            answeredDialogs.push_back(text);
        return answer;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

// At the deadline cond is checked once more, so a condition that became true during the last pause
// still counts; with timeoutMs 0 and a false cond, cond runs twice and no pause happens.
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!cond()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return cond();
        PollPause();
    }
    return true;
}

// Does nothing off the main thread or before an application object exists; with an active loop,
// YieldFor dispatches every event category, and otherwise the application's queue is processed
// directly.
void ProcessPendingEvents()
{
    // The unit tests' application is a console one, not a wxApp: no wxTheApp there.
    wxAppConsole* app = wxAppConsole::GetInstance();
    if (!app || !wxIsMainThread())
        return;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
        app->ProcessPendingEvents();
}

void PollPause()
{
    ProcessPendingEvents();
    wxMilliSleep(5);
}

// The event is processed synchronously through the button's handler chain, so its handlers have
// run when this returns; no real mouse input is involved.
void ClickButton(wxWindow* window, int id)
{
    wxWindow* button = window->FindWindow(id);
    if (!button) {
        ADD_FAILURE() << "no button " << id << " in " << window->GetName().utf8_string();
        return;
    }
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

bool FocusIsIn(const wxWindow* window)
{
    // Walks from the focused window up through its parents, so focus on any descendant counts.
    for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent())
        if (focus == window)
            return true;
    return false;
}

bool FocusOn(wxWindow* window)
{
    // Focus changes arrive through the event loop, hence the wait, which gives up after 5000 ms.
    wxGetTopLevelParent(window)->Raise();
    window->SetFocus();
    return WaitUntil([window] { return FocusIsIn(window); }, 5000);
}

void PressKey(int key, int modifiers)
{
    // Goes through the display server, so the key reaches whatever window really has the focus.
    wxUIActionSimulator keyboard;
    keyboard.Char(key, modifiers);
}

void QueueModalAnswer(int returnCode)
{
    queuedAnswers.push_back({returnCode, nullptr});
}

void QueueModalAnswer(int returnCode, std::function<void(wxDialog*)> prepare)
{
    queuedAnswers.push_back({returnCode, std::move(prepare)});
}

const std::vector<std::string>& AnsweredDialogs()
{
    return answeredDialogs;
}

void ClearModalAnswers()
{
    queuedAnswers.clear();
    answeredDialogs.clear();
}

size_t QueuedModalAnswerCount()
{
    return queuedAnswers.size();
}

// The hook is a function-local static, so it lives until the program exits.
void InstallModalAnswers()
{
    static ModalAnswers hook;
    hook.Register();
}
