// The child-process primitives under every runner of both programs: a program or a
// command line ("sh -c") started, its two output pipes read to their end, its end
// waited for or looked at. Children are spawned (posix_spawn), never forked: copying
// the program's memory for every child costs more than the child itself. Plain POSIX,
// no toolkit: Trackdrop compiles this file in as it is.
// Call from one thread; the blocking calls block that thread.
#pragma once

#include <string>
#include <sys/types.h>

// Where a child's standard streams go: a descriptor each, -1 leaves one as it is.
// With ownGroup the child leads a process group of its own (set in the child and in
// the parent, so that a kill of the group right after the start cannot miss it).
struct ShellChildSetup {
    int in = -1;
    int out = -1;
    int err = -1;
    bool ownGroup = false;
};

// Starts program (looked up on PATH when it names no folder) with argv, argv[0]
// included and a null last. The child holds the descriptors 0 to 2 and no other.
// Every signal is at its default in the child but those this process ignores, which
// stay ignored; the signal mask is the caller's: as after a fork and exec. Result:
// the child's pid, or -1 when it cannot be started (the program missing or not
// executable included).
pid_t StartChild(const char* program, char* const argv[], const ShellChildSetup& setup);

// Starts "sh -c line" (bash run as "sh": it replaces itself with a lone command, as
// the platform's /bin/sh did). Result as StartChild.
pid_t StartShellChild(const char* line, const ShellChildSetup& setup);

// Runs the program with both output pipes read to their end, then waits for it;
// standard input is inherited. Each output, when asked for, gets the child's bytes
// as they came. Result: the raw wait status, -1 when the pipes or the child cannot be
// made.
int RunChild(const char* program, char* const argv[], std::string* out, std::string* err);

// RunChild in two halves, for a caller that waits in its own way: the child with its
// standard output and error into pipes of their own (the read ends close-on-exec),
// standard input inherited. pid -1 when the pipes or the child cannot be made; no
// pipe is left open then.
struct PipedChild {
    pid_t pid = -1;
    int out = -1;
    int err = -1;
};
PipedChild StartPipedChild(const char* program, char* const argv[]);
// One read from a pipe that is ready, appended to target when given; false once the
// pipe is at its end (or broken).
bool ReadFromPipe(int fd, std::string* target);
// Reads the pipes still open (-1 for one already read to its end) to their end,
// closes them and waits for the child: its raw wait status, -1 for a child that was
// not started.
int FinishPipedChild(PipedChild& child, std::string* out, std::string* err);

// RunChild of "sh -c line".
int RunShellChild(const char* line, std::string* out, std::string* err);

// Blocks until the child has ended and reaps it: its raw wait status, -1 when it is
// not our child.
int WaitForShellChild(pid_t child);

// Without waiting: true once the child has ended (reaped, status filled) or is no
// longer our child (status left as it is).
bool ShellChildEnded(pid_t child, int& status);

// Waits up to the deadline for the child's end without reaping it, so that whoever
// polls it still sees that end. True when it has ended, or is not our child.
bool AwaitShellChildEnd(pid_t child, int deadlineMs);

// Sends the signal to the child's whole process group (a group it leads).
void SignalShellChildGroup(pid_t child, int signal);
