// The accessibility walker (tests/atspi/atspi_tree.cpp) run as a child on a program's
// windows: the program under test answers the bus from its own event loop meanwhile.
#pragma once

#include <string>

struct AccessibilityWalk {
    bool ended = false;  // within the deadline; a walker that did not is stopped
    int exitCode = -1;
    std::string tree;    // what it wrote into the output file
};

AccessibilityWalk WalkAccessibilityTree(int pid, const std::string& outputFile, int deadlineMs);
