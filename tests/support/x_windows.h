// The windows of a started program on the test display, seen through xdotool.
#pragma once

#include <string>

// The first visible window of the process whose whole title matches the pattern, or empty.
std::string VisibleWindow(int pid, const std::string& titlePattern);

// How many visible windows of the process have a whole title that matches the pattern.
int VisibleWindowCount(int pid, const std::string& titlePattern);
