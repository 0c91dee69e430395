/*
 * Runs the accessibility walker on a process with a deadline, stops it when late, and returns its
 * exit state with whatever it wrote.
 */
#include "tests/support/accessibility_tree.h"

#include "tests/support/child_process.h"
#include "tests/support/scratch_bundle.h"

AccessibilityWalk WalkAccessibilityTree(int pid, const std::string& outputFile, int deadlineMs)
{
    AccessibilityWalk walk;
    const int walker = StartProgram({QUIRVEL_ATSPI_TREE, std::to_string(pid)}, outputFile);
    walk.ended = WaitForExit(walker, deadlineMs, walk.exitCode);
    if (!walk.ended)
        StopProgram(walker);
    walk.tree = ReadFile(outputFile);
    return walk;
}
