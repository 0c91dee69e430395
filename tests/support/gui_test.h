// Helpers for tests that run inside the wx event loop (tests/gui, tests/e2e).
#pragma once

#include <functional>
#include <vector>
#include <string>

// Runs the event loop until cond() is true or the deadline passes; returns cond().
bool WaitUntil(const std::function<bool()>& cond, int timeoutMs = 10000);
// Handles pending events once.
void ProcessPendingEvents();

// Answers the next modal dialogs: each shown dialog is closed at once with the next
// queued return code (wxID_OK, wxID_YES, ...) and its message remembered.
void QueueModalAnswer(int returnCode);
// Messages (or titles) of the dialogs answered so far; cleared by ClearModalAnswers.
const std::vector<std::string>& AnsweredDialogs();
void ClearModalAnswers();
