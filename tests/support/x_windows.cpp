#include "tests/support/x_windows.h"

#include "tests/support/child_process.h"

#include <algorithm>

namespace {

// One window id a line.
std::string VisibleWindowIds(int pid, const std::string& titlePattern)
{
    std::string ids;
    // --all: xdotool's default takes a window that meets either condition.
    RunProgram({"xdotool", "search", "--all", "--onlyvisible", "--pid", std::to_string(pid), "--name",
                "^" + titlePattern + "$"},
               &ids);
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
