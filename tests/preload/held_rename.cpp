// Preloaded into the program under test: a rename onto the file named by
// QUIRVEL_HELD_RENAME (the end of the target's path) is held for ever, after the file
// QUIRVEL_HELD_RENAME_MARK is made, so that a test can kill the program in the middle
// of a replacement. Every other rename goes through.
#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool IsHeld(const char* to)
{
    const char* held = std::getenv("QUIRVEL_HELD_RENAME");
    if (!held || !*held || !to)
        return false;
    const size_t length = std::strlen(to), heldLength = std::strlen(held);
    return length >= heldLength && std::strcmp(to + length - heldLength, held) == 0;
}

void Hold()
{
    if (const char* mark = std::getenv("QUIRVEL_HELD_RENAME_MARK")) {
        const int fd = ::open(mark, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0)
            ::close(fd);
    }
    for (;;)
        ::pause();
}

}  // namespace

extern "C" int rename(const char* from, const char* to)
{
    if (IsHeld(to))
        Hold();
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(::dlsym(RTLD_NEXT, "rename"));
    return real(from, to);
}

extern "C" int renameat(int fromDir, const char* from, int toDir, const char* to)
{
    if (IsHeld(to))
        Hold();
    using RenameAt = int (*)(int, const char*, int, const char*);
    static const RenameAt real = reinterpret_cast<RenameAt>(::dlsym(RTLD_NEXT, "renameat"));
    return real(fromDir, from, toDir, to);
}
