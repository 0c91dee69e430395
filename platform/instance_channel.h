// The lock and the local socket through which one program per bundle and user runs:
// both lie in a folder of the user's runtime folder that only the user can enter, so
// no other local user can take the lock or send an address. The lock is the kernel's
// (flock): a program that was killed leaves none behind. A start counts as handed over
// only once the running program has answered that it took it. Nothing here is
// inherited by children. Main thread.
#pragma once

#include <string>

// "$XDG_RUNTIME_DIR/quirvel3-<uid>" (or under /tmp without it), made 0700 when absent;
// empty when it is not a folder of this user's that only the user can enter.
std::string PrivateInstanceFolder();

enum class LockAnswer { Taken, HeldByAnother, Failed };
// Takes the lock file at path for the life of the process; with wait, once its holder
// has ended, else at once or not at all.
LockAnswer TakeInstanceLock(const std::string& path, bool wait = false);

enum class SendAnswer { Taken, NotTaken, NoListener, Failed };
// Sends the message whole to the program listening at socketPath, then waits up to
// timeoutMs for it to say that it took it. NotTaken: it hung up without, or kept silent.
SendAnswer SendToInstance(const std::string& socketPath, const std::string& message, int timeoutMs);

// A later start's connection, from its message to the answer; hung up when dropped
// unanswered, which tells the start that its message was not taken.
class InstanceSender {
public:
    InstanceSender() = default;
    explicit InstanceSender(int connection) : fd(connection) {}
    ~InstanceSender();
    InstanceSender(InstanceSender&& other) noexcept : fd(other.fd) { other.fd = -1; }
    InstanceSender& operator=(InstanceSender&& other) noexcept;
    InstanceSender(const InstanceSender&) = delete;
    InstanceSender& operator=(const InstanceSender&) = delete;

    // Says that the message was taken and hangs up; false when the start has stopped
    // waiting (it then goes on by itself, so the message must not be taken).
    bool Acknowledge();

private:
    int fd = -1;
};

// Listens at socketPath, replacing a socket left there (only the lock's holder may
// call it). A non-blocking descriptor, or -1.
int ListenForInstances(const std::string& socketPath);
// Takes the next waiting sender on the listening descriptor and reads what it sent,
// up to maxBytes + 1 bytes and for at most timeoutMs; sender is then its connection.
// False when none waits; a sender of another user is read nothing from (an empty
// message).
bool ReceiveFromInstance(int listener, size_t maxBytes, int timeoutMs, std::string& message,
                         InstanceSender& sender);
