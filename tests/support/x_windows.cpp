#include "tests/support/x_windows.h"

#include "tests/support/child_process.h"

#include <algorithm>
#include <sstream>

namespace {

bool IsWindowId(const std::string& line)
{
    return !line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// One window id a line.
std::string VisibleWindowIds(int pid, const std::string& titlePattern)
{
    std::string output;
    // --all: xdotool's default takes a window that meets either condition.
    RunProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                "^" + titlePattern + "$"},
               &output);
    // The output holds xdotool's complaints too, such as a window that closed while the
    // search read it: those lines name no window.
    std::string ids;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (IsWindowId(line))
            ids += line + "\n";
    return ids;
}

}  // namespace

std::string VisibleWindow(int pid, const std::string& titlePattern)
{
    const std::string ids = VisibleWindowIds(pid, titlePattern);
    return ids.substr(0, ids.find('\n'));
}

int VisibleWindowCount(int pid, const std::string& titlePattern)
{
    const std::string ids = VisibleWindowIds(pid, titlePattern);
    return int(std::count(ids.begin(), ids.end(), '\n'));
}
