/*
 * Lets one running copy per user take messages from later starts. A start takes an exclusive flock
 * on a file. A start that finds the lock held connects to a Unix stream socket, sends its message,
 * shuts down its writing side and waits for a one-byte answer. The listener accepts without
 * blocking and reads only from a peer of the same user until hangup, limit or time. It keeps the
 * connection in an InstanceSender until Acknowledge sends the answer and closes it.
 */
#include "platform/instance_channel.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The folder exists (made now or before), is a real folder and is the user's alone.
bool IsPrivateFolder(const std::string& path)
{
    // An existing path is accepted here and checked below, where lstat sees a symlink or another
    // user's folder as it is.
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
           (st.st_mode & 077) == 0;
}

bool SocketAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // sun_path must also hold the terminating NUL, which is copied below.
    if (path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

int UnixSocket(int flags = 0)
{
    // CLOEXEC keeps the socket out of any child the program starts.
    return socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | flags, 0);
}

bool SendAll(int fd, const std::string& message)
{
    size_t sent = 0;
    while (sent < message.size()) {
        // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of a SIGPIPE.
        const ssize_t n = send(fd, message.data() + sent, message.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        // A send of zero bytes counts as failure, which keeps the loop from spinning.
        if (n <= 0)
            return false;
        sent += size_t(n);
    }
    return true;
}

bool FromThisUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid();
}

// The running program's answer to a message it took.
constexpr char TAKEN = 'T';

// Waits up to timeoutMs for one byte; 0 when none came.
char ReadAnswer(int fd, int timeoutMs)
{
    pollfd waiting{fd, POLLIN, 0};
    char answer = 0;
    while (poll(&waiting, 1, timeoutMs) < 0 && errno == EINTR) {
    }
    // A timeout, an error or a hangup without data all give 0, which never equals TAKEN.
    if ((waiting.revents & POLLIN) == 0 || read(fd, &answer, 1) != 1)
        return 0;
    return answer;
}

// Reads until the sender hangs up, the limit is passed or the time is up.
std::string ReadUntilEnd(int fd, size_t maxBytes, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string message;
    char buffer[4096];
    // One read may add up to 4096 bytes, so the result can exceed maxBytes by up to one buffer; a
    // size above maxBytes tells the caller the message was cut.
    while (message.size() <= maxBytes) {
        // The time left is recomputed each round, so all reads together wait at most timeoutMs.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd waiting{fd, POLLIN, 0};
        if (left <= 0 || poll(&waiting, 1, int(left)) <= 0)
            break;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            break;
        message.append(buffer, size_t(n));
    }
    return message;
}

}  // namespace

std::string PrivateInstanceFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string base = runtime && runtime[0] == '/' ? runtime : "/tmp";
    const std::string folder = base + "/quirvel3-" + std::to_string(getuid());
    return IsPrivateFolder(folder) ? folder : std::string();
}

LockAnswer TakeInstanceLock(const std::string& path, bool wait)
{
    // O_NOFOLLOW refuses a symlink placed at the lock's path.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return LockAnswer::Failed;
    int taken;
    while ((taken = flock(fd, wait ? LOCK_EX : LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (taken == 0)
        return LockAnswer::Taken;  // the descriptor stays open: the lock lasts as long as the process
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? LockAnswer::HeldByAnother : LockAnswer::Failed;
}

SendAnswer SendToInstance(const std::string& socketPath, const std::string& message, int timeoutMs)
{
    sockaddr_un address;
    if (!SocketAddress(socketPath, address))
        return SendAnswer::Failed;
    const int fd = UnixSocket();
    if (fd < 0)
        return SendAnswer::Failed;
    SendAnswer answer = SendAnswer::NotTaken;  // also when it hangs up before it has read all
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        answer = errno == ENOENT || errno == ECONNREFUSED ? SendAnswer::NoListener : SendAnswer::Failed;
    else if (SendAll(fd, message) && shutdown(fd, SHUT_WR) == 0 && ReadAnswer(fd, timeoutMs) == TAKEN)
        answer = SendAnswer::Taken;  // the shutdown ends the message
    close(fd);
    return answer;
}

InstanceSender::~InstanceSender()
{
    if (fd >= 0)
        close(fd);
}

InstanceSender& InstanceSender::operator=(InstanceSender&& other) noexcept
{
    if (this != &other) {
        if (fd >= 0)
            close(fd);
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

bool InstanceSender::Acknowledge()
{
    const bool told = fd >= 0 && send(fd, &TAKEN, 1, MSG_NOSIGNAL) == 1;
    *this = InstanceSender();
    return told;
}

int ListenForInstances(const std::string& socketPath)
{
    sockaddr_un address;
    if (!SocketAddress(socketPath, address))
        return -1;
    const int fd = UnixSocket(SOCK_NONBLOCK);
    if (fd < 0)
        return -1;
    // bind refuses a path that already exists.
    unlink(socketPath.c_str());  // left by a program that was killed
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

bool ReceiveFromInstance(int listener, size_t maxBytes, int timeoutMs, std::string& message,
                         InstanceSender& sender)
{
    // With no connection pending, the non-blocking listener makes accept fail, and the call
    // returns false.
    const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (fd < 0)
        return false;
    sender = InstanceSender(fd);
    // A peer of another user still yields true, with an empty message and its connection held by
    // sender.
    message = FromThisUser(fd) ? ReadUntilEnd(fd, maxBytes, timeoutMs) : std::string();
    return true;
}
