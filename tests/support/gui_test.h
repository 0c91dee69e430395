// Helpers for tests that run inside the wx event loop (tests/gui, tests/e2e).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Runs the event loop until cond() is true or the deadline passes; returns cond().
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 10000);
// Handles pending events once.
void ProcessPendingEvents();
// The pause between two polls of a condition: handles pending events when an event
// loop runs on this thread, then sleeps a few milliseconds.
void PollPause();

// Clicks the button with the id inside the window, as the toolkit would (the event
// goes to the button and on to the window). Fails the test when there is none.
class wxWindow;
void ClickButton(wxWindow* window, int id);

// Whether the keyboard focus is on the window or inside it.
bool FocusIsIn(const wxWindow* window);
// Raises the window's top-level window and gives the window the keyboard focus;
// false when it did not get it.
bool FocusOn(wxWindow* window);
// Presses the key (a wxKeyCode or character) with the modifiers (wxMOD_SHIFT, ...) on
// the X server's keyboard, as a user would; it reaches the focused window.
void PressKey(int key, int modifiers = 0);

// Answers the next modal dialogs: each shown dialog is closed at once with the next
// queued return code (wxID_OK, wxID_YES, ...) and its message remembered. A queued
// wxID_NONE lets that dialog show for real. A dialog with no answer queued fails the
// running test and is closed with wxID_CANCEL.
void QueueModalAnswer(int returnCode);
// The same, with prepare(dialog) run first: it can fill the dialog's controls (the
// path of a folder dialog, say) before the answer closes it, or, with wxID_NONE,
// arrange (CallAfter) what the shown dialog is to receive.
class wxDialog;
void QueueModalAnswer(int returnCode, std::function<void(wxDialog*)> prepare);
// Messages (or titles) of the dialogs answered so far; cleared by ClearModalAnswers,
// which the harness runs after every test (tests/support/state_reset.h). A test calls
// it itself only between two phases of its own.
const std::vector<std::string>& AnsweredDialogs();
void ClearModalAnswers();  // also drops answers still queued
// How many queued answers no dialog has taken yet.
size_t QueuedModalAnswerCount();
// Installs the answering hook (done once by the GUI test programs' main).
void InstallModalAnswers();
