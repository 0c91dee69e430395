// Makes the real xdg-open answer with a logging stand-in: while the object lives,
// XDG_CONFIG_HOME and XDG_DATA_HOME point into the scratch bundle, whose mimeapps.list
// sends web addresses and PDF files to a desktop entry that only appends its argument
// to a log. Nothing real opens. Needs DISPLAY (xdg-open tries handlers only then).
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScratchBundle;

class XdgOpenLog {
public:
    explicit XdgOpenLog(const ScratchBundle& bundle);
    ~XdgOpenLog();
    XdgOpenLog(const XdgOpenLog&) = delete;
    XdgOpenLog& operator=(const XdgOpenLog&) = delete;

    // The arguments the stand-in was started with so far, one a start.
    std::vector<std::string> Opened() const;
    // Waits (with a deadline) until the stand-in was started with this argument.
    bool WaitForOpened(const std::string& argument, int timeoutMs = 10000) const;

private:
    std::string log;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};
