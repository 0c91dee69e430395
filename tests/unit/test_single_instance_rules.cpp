#include "app/single_instance_rules.h"
#include "platform/instance_channel.h"

#include "tests/support/gui_test.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

wxArrayString Arguments(std::initializer_list<wxString> values)
{
    wxArrayString arguments;
    for (const wxString& value : values)
        arguments.push_back(value);
    return arguments;
}

TEST(SingleInstanceRules, TheNameIsTheSameForOneFolderAndFitsAFileName)
{
    const std::string name = InstanceName("/home/u/Apps/Quirvel3ForiPad.app/Contents/MacOS");
    EXPECT_EQ(name, InstanceName("/home/u/Apps/Quirvel3ForiPad.app/Contents/MacOS"));
    EXPECT_NE(name, InstanceName("/home/u/Other/Quirvel3ForiPad.app/Contents/MacOS"));
    EXPECT_NE(name, InstanceName("/home/u/Apps/Quirvel3ForiPad.app/Contents/MacOS/"));
    EXPECT_NE(InstanceName(wxString::FromUTF8("/home/u/\xe5\x8b\x95\xe7\x94\xbb")),
              InstanceName(wxString::FromUTF8("/home/u/\xe5\x8b\x95\xe7\x94\xbc")));
    EXPECT_LE(name.size(), 40u);
    EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"),
              std::string::npos)
        << name;
}

// What a start sends comes back as it was given; only exactly two arguments carry an entry.
TEST(SingleInstanceRules, AStartsArgumentsComeBackFromItsMessage)
{
    const wxString title = wxString::FromUTF8("\xe7\x8c\xab 'cat' \"$(x)\"\nline two");
    HandOver handOver = ParseHandOver(HandOverMessage(Arguments({"https://www.youtube.com/watch?v=a-b_c", title})));
    EXPECT_TRUE(handOver.valid);
    EXPECT_EQ(handOver.address, "https://www.youtube.com/watch?v=a-b_c");
    EXPECT_EQ(handOver.title, title);

    for (const wxArrayString& arguments : {Arguments({}), Arguments({"http://a.example/"}),
                                           Arguments({"http://a.example/", "t", "x"})}) {
        handOver = ParseHandOver(HandOverMessage(arguments));
        EXPECT_TRUE(handOver.valid) << arguments.size();
        EXPECT_TRUE(handOver.address.empty()) << arguments.size();
        EXPECT_TRUE(handOver.title.empty()) << arguments.size();
    }
    // Too long to hand over whole: the window only comes to the front.
    handOver = ParseHandOver(HandOverMessage(Arguments({"http://a.example/", wxString('t', MAX_HAND_OVER_BYTES)})));
    EXPECT_TRUE(handOver.valid);
    EXPECT_TRUE(handOver.address.empty());
}

struct ReceivedCase {
    const char* name;
    std::string message;
    bool valid;
    const char* address;  // what counts of it
};

class ReceivedMessages : public testing::TestWithParam<ReceivedCase> {};

TEST_P(ReceivedMessages, OnlyAWholeMessageWithAWebAddressCarriesAnEntry)
{
    const HandOver handOver = ParseHandOver(GetParam().message);
    EXPECT_EQ(handOver.valid, GetParam().valid);
    EXPECT_EQ(handOver.address, GetParam().address);
    if (handOver.address.empty()) {
        EXPECT_TRUE(handOver.title.empty());
    }
}

const std::string HEAD = "Quirvel3ForiPad start 1\0"s;

INSTANTIATE_TEST_SUITE_P(SingleInstanceRules, ReceivedMessages, testing::Values(
    ReceivedCase{"Entry", HEAD + "http://a.example/v\0T\0"s, true, "http://a.example/v"},
    ReceivedCase{"EmptyTitle", HEAD + "https://a.example/\0\0"s, true, "https://a.example/"},
    ReceivedCase{"FrontOnly", HEAD, true, ""},
    ReceivedCase{"FileAddress", HEAD + "file:///etc/passwd\0T\0"s, true, ""},
    ReceivedCase{"OptionAddress", HEAD + "-o/tmp/x\0T\0"s, true, ""},
    ReceivedCase{"UpperCaseScheme", HEAD + "HTTP://a.example/\0T\0"s, true, ""},
    ReceivedCase{"Empty", "", false, ""},
    ReceivedCase{"OtherProgram", "GET / HTTP/1.0\r\n\r\n", false, ""},
    ReceivedCase{"OtherVersion", "Quirvel3ForiPad start 2\0http://a.example/\0T\0"s, false, ""},
    ReceivedCase{"CutInTheTitle", HEAD + "http://a.example/\0Ti"s, false, ""},
    ReceivedCase{"OneField", HEAD + "http://a.example/\0"s, false, ""},
    ReceivedCase{"ThreeFields", HEAD + "http://a.example/\0T\0x\0"s, false, ""},
    ReceivedCase{"TooLong", HEAD + "http://a.example/\0"s + std::string(MAX_HAND_OVER_BYTES, 't') + '\0', false, ""}),
    [](const testing::TestParamInfo<ReceivedCase>& info) { return info.param.name; });

// Bytes that are not UTF-8 arrive as U+FFFD, as in every outside text: never as a
// character the toolkit cannot show (F4 90 80 80 would be U+110000), and never as the
// loss of the entry.
TEST(SingleInstanceRules, BytesThatAreNotUtf8ArriveAsReplacementCharacters)
{
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"Overlong", "\xc0\xaf"},
        {"OverlongThreeBytes", "\xe0\x80\xaf"},
        {"Surrogate", "\xed\xa0\x80"},
        {"PastUnicode", "\xf4\x90\x80\x80"},
        {"Truncated", "\xe3\x81"},
        {"LoneContinuation", "\x80"},
        {"NeverInUtf8", "\xff"},
    };
    for (const auto& c : cases) {
        const HandOver handOver =
            ParseHandOver(HEAD + "http://a.example/" + c.bytes + '\0' + "a" + c.bytes + "b" + '\0');
        EXPECT_TRUE(handOver.valid) << c.name;
        if (!handOver.address.StartsWith("http://a.example/") || !handOver.title.StartsWith("a") ||
            !handOver.title.EndsWith("b")) {
            ADD_FAILURE() << c.name << ": the entry was lost";
            continue;
        }
        const wxString bad = handOver.address.Mid(17) + handOver.title.Mid(1, handOver.title.length() - 2);
        EXPECT_FALSE(bad.empty()) << c.name;
        for (const wxUniChar ch : bad)
            EXPECT_EQ(ch.GetValue(), 0xFFFDu) << c.name;
    }
    const HandOver japanese = ParseHandOver(HEAD + "https://a.example/\0\xe5\x8b\x95\0"s);
    EXPECT_EQ(japanese.title, wxString(wxUniChar(0x52D5)));
}

// The runtime folder of another user's program, or one that others can enter, is not used.
TEST(InstanceChannel, ThePrivateFolderIsTheUsersAlone)
{
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    const std::string savedValue = saved ? saved : "";
    const std::string runtime = testing::TempDir() + "instance-runtime-" + std::to_string(getpid());
    std::filesystem::create_directories(runtime);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);

    const std::string folder = PrivateInstanceFolder();
    EXPECT_EQ(folder, runtime + "/quirvel3-" + std::to_string(getuid()));
    struct stat st {};
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    chmod(folder.c_str(), 0755);
    EXPECT_EQ(PrivateInstanceFolder(), "");
    std::filesystem::remove(folder);
    std::filesystem::create_directory_symlink(runtime, folder);
    EXPECT_EQ(PrivateInstanceFolder(), "");

    std::filesystem::remove_all(runtime);
    if (saved)
        setenv("XDG_RUNTIME_DIR", savedValue.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

// Through a real socket: the listener gets the message whole; a socket left by a program
// that ended answers no one and is replaced by the next listener.
TEST(InstanceChannel, AMessageArrivesWholeAndALeftSocketIsReplaced)
{
    const std::string folder = testing::TempDir() + "instance-channel-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string socketPath = folder + "/s.sock";
    EXPECT_EQ(SendToInstance(socketPath, "x", 0), SendAnswer::NoListener);

    int listener = ListenForInstances(socketPath);
    ASSERT_GE(listener, 0);
    close(listener);  // as a killed program leaves it
    EXPECT_EQ(SendToInstance(socketPath, "x", 0), SendAnswer::NoListener);

    listener = ListenForInstances(socketPath);
    ASSERT_GE(listener, 0);
    std::string received;
    InstanceSender sender;
    EXPECT_FALSE(ReceiveFromInstance(listener, 100, 1000, received, sender)) << "no sender waits yet";
    const std::string message = HEAD + std::string(20000, 'a') + '\0' + "b" + '\0';
    auto answer = std::async(std::launch::async, [&] { return SendToInstance(socketPath, message, 10000); });
    ASSERT_TRUE(WaitUntil([&] { return ReceiveFromInstance(listener, MAX_HAND_OVER_BYTES, 5000, received, sender); }));
    EXPECT_EQ(received, message);
    EXPECT_TRUE(sender.Acknowledge());
    EXPECT_EQ(answer.get(), SendAnswer::Taken);
    close(listener);
    std::filesystem::remove_all(folder);
}

// A start counts as handed over only when the running program says it took the
// message: not when it hangs up without, nor when it keeps silent past the wait; and a
// program that answers a start that stopped waiting learns it, so it does not take it.
TEST(InstanceChannel, OnlyAnAcknowledgedMessageIsTaken)
{
    const std::string folder = testing::TempDir() + "instance-answer-" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    const std::string socketPath = folder + "/s.sock";
    const int listener = ListenForInstances(socketPath);
    ASSERT_GE(listener, 0);
    std::string received;

    auto refused = std::async(std::launch::async, [&] { return SendToInstance(socketPath, HEAD, 10000); });
    {
        InstanceSender sender;
        ASSERT_TRUE(WaitUntil([&] { return ReceiveFromInstance(listener, MAX_HAND_OVER_BYTES, 5000, received, sender); }));
        EXPECT_EQ(received, HEAD);
    }  // hung up unanswered, as a closing window does
    EXPECT_EQ(refused.get(), SendAnswer::NotTaken);

    EXPECT_EQ(SendToInstance(socketPath, HEAD, 200), SendAnswer::NotTaken);  // waiting, never read
    InstanceSender late;
    ASSERT_TRUE(ReceiveFromInstance(listener, MAX_HAND_OVER_BYTES, 5000, received, late));
    EXPECT_EQ(received, HEAD);
    EXPECT_FALSE(late.Acknowledge()) << "the start has gone on by itself";
    EXPECT_FALSE(late.Acknowledge()) << "answered once";

    close(listener);
    std::filesystem::remove_all(folder);
}

// Whether the thread waits in flock (its system call, as the kernel shows it).
bool WaitsInFlock(pid_t thread)
{
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    std::string number;
    return syscall >> number && number == std::to_string(SYS_flock);
}

TEST(InstanceChannel, TheLockIsHeldUntilItsHolderEnds)
{
    const std::string lock = testing::TempDir() + "instance-lock-" + std::to_string(getpid());
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t holder = fork();
    if (holder == 0) {
        const bool taken = TakeInstanceLock(lock) == LockAnswer::Taken;
        (void)!write(ready[1], taken ? "1" : "0", 1);
        pause();
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    EXPECT_EQ(TakeInstanceLock(lock), LockAnswer::HeldByAnother);

    // A start that waits for the holder takes the lock once the holder has ended.
    std::atomic<pid_t> waiter{0};
    auto waited = std::async(std::launch::async, [&] {
        waiter = pid_t(syscall(SYS_gettid));
        return TakeInstanceLock(lock, true);
    });
    EXPECT_TRUE(WaitUntil([&] { return waiter != 0 && WaitsInFlock(waiter); }));
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(waited.get(), LockAnswer::Taken);  // and held by this test program from now on
    close(ready[0]);
    close(ready[1]);
    std::filesystem::remove(lock);
}

}  // namespace
