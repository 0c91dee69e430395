// Starting and watching outside programs from tests, without a shell.
#pragma once

#include <string>
#include <vector>

// Runs argv[0] (looked up on PATH) to its end; stdout and stderr go to *output when
// given. Returns the exit code, 128 + signal when killed, -1 when it cannot start.
int RunProgram(const std::vector<std::string>& argv, std::string* output = nullptr);

// Starts argv[0] without waiting, in workingDirectory when given; stdout and stderr go
// to outputFile (or /dev/null). Returns the pid, -1 when it cannot start. The child
// gets SIGTERM when the thread that started it ends (start it from the main thread).
int StartProgram(const std::vector<std::string>& argv, const std::string& outputFile = "",
                 const std::string& workingDirectory = "");
// Waits (with a deadline) for a started child to end; fills its exit code as
// RunProgram does. False when it still runs at the deadline.
bool WaitForExit(int pid, int timeoutMs, int& exitCode);
// Ends a started child (SIGTERM, then SIGKILL) and reaps it.
void StopProgram(int pid);
// The working directory of a running process, empty when it cannot be read.
std::string ProcessCwd(int pid);
