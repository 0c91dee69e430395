// The lock and the local socket through which one program per bundle and user runs:
// both lie in a folder of the user's runtime folder that only the user can enter, so
// no other local user can take the lock or send an address. The lock is the kernel's
// (flock): a program that was killed leaves none behind. Nothing here is inherited by
// children. Main thread.
#pragma once

#include <string>

// "$XDG_RUNTIME_DIR/quirvel3-<uid>" (or under /tmp without it), made 0700 when absent;
// empty when it is not a folder of this user's that only the user can enter.
std::string PrivateInstanceFolder();

enum class LockAnswer { Taken, HeldByAnother, Failed };
// Takes the lock file at path for the life of the process, without waiting.
LockAnswer TakeInstanceLock(const std::string& path);

enum class SendAnswer { Sent, NoListener, Failed };
// Sends the message whole to the program listening at socketPath and hangs up,
// without waiting for it to read.
SendAnswer SendToInstance(const std::string& socketPath, const std::string& message);

// Listens at socketPath, replacing a socket left there (only the lock's holder may
// call it). A non-blocking descriptor, or -1.
int ListenForInstances(const std::string& socketPath);
// Takes the next waiting sender on the listening descriptor and reads what it sent,
// up to maxBytes + 1 bytes and for at most timeoutMs. False when none waits; a sender
// of another user is hung up on unread (an empty message).
bool ReceiveFromInstance(int listener, size_t maxBytes, int timeoutMs, std::string& message);
