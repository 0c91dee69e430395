#include "core/start_without_shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

extern char** environ;

bool StartWithoutShell(const std::vector<wxString>& argv)
{
    if (argv.empty())
        return false;
    std::vector<wxCharBuffer> words;
    for (const wxString& word : argv) {
        words.push_back(word.mb_str(wxConvLibc));
        if (!words.back().data())
            return false;  // no form in the C library's encoding
    }
    std::vector<char*> pointers;
    for (wxCharBuffer& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    pid_t child = 0;
    // glibc reports a failed exec here, so "started" means the program runs.
    const int failed = posix_spawn(&child, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0;
}
