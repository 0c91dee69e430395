// What xdg-open was asked to open during a test: every scratch bundle makes the real
// xdg-open answer with a stand-in that only logs its argument (Needs DISPLAY: xdg-open
// tries handlers only then).
#pragma once

#include <string>
#include <vector>

class ScratchBundle;

class XdgOpenLog {
public:
    explicit XdgOpenLog(const ScratchBundle& bundle);

    // The arguments the stand-in was started with so far, one a start.
    std::vector<std::string> Opened() const;
    // Waits (with a deadline) until the stand-in was started with this argument.
    bool WaitForOpened(const std::string& argument, int timeoutMs = 10000) const;

private:
    std::string log;
};
