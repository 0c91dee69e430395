/*
 * Reads back the log that the scratch bundle's opener writes, one argument per line, and polls it
 * until an expected argument appears; each call reads the whole file anew, so nothing is cached
 * between calls.
 */
#include "tests/support/xdg_open_log.h"

#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <algorithm>
#include <sstream>

XdgOpenLog::XdgOpenLog(const ScratchBundle& bundle) : log(bundle.OpenerLog()) {}

std::vector<std::string> XdgOpenLog::Opened() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool XdgOpenLog::WaitForOpened(const std::string& argument, int timeoutMs) const
{
    return WaitUntil([&] {
        const std::vector<std::string> lines = Opened();
        return std::find(lines.begin(), lines.end(), argument) != lines.end();
    }, timeoutMs);
}
