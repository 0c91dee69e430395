#include "tests/support/x_windows.h"

#include "tests/support/child_process.h"

std::string VisibleWindow(int pid, const std::string& titlePattern)
{
    std::string ids;
    RunProgram({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid), "--name", "^" + titlePattern + "$"},
               &ids);
    return ids.substr(0, ids.find('\n'));
}
