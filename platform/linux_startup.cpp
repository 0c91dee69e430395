/*
 * Prepares the process before the toolkit starts. It forces a UTF-8 character codeset into both
 * the locale and the environment. When the executable sits in a ".app/Contents/MacOS" folder and
 * is started from elsewhere, it moves the working directory to the folder holding the bundle and
 * reports the executable's path as the first argument. A "platform" folder beside the executable
 * goes first on PATH. The arguments after the first are kept in a function-local list that
 * StartArguments hands back later.
 */
#include "platform/linux_startup.h"

#include <cerrno>
#include <climits>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

wxString AppArgv0;

namespace {

wxArrayString& SavedArguments()
{
    // Function-local static: built on first use, so its construction does not depend on the
    // initialization order of other files.
    static wxArrayString arguments;
    return arguments;
}

bool CodesetIsUtf8()
{
    const char* codeset = nl_langinfo(CODESET);
    // Both spellings match case-insensitively, so "utf-8" and "UTF8" count; a null codeset counts
    // as not UTF-8.
    return codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "utf8") == 0);
}

std::string OwnExecutable()
{
    char path[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the length n; a failure
    // (-1) gives an empty path, which later skips both the chdir and the PATH change.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, n) : std::string();
}

std::string FolderOf(const std::string& path)
{
    // A path without a slash gives empty; "/Q.app" gives empty too (slash at position 0), which
    // FolderHoldingBundle turns into "/".
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool IsSameFolder(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    // Device and inode are compared, so different spellings of one folder (".", a symlink) match;
    // a failed stat counts as different.
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void PrependToPath(const std::string& folder)
{
    const char* path = getenv("PATH");
    // An unset or empty PATH becomes just the folder, not "folder:", whose empty entry would mean
    // the working directory.
    std::string value = path && *path ? folder + ":" + path : folder;
    setenv("PATH", value.c_str(), 1);
}

}  // namespace

void KeepUtf8Codeset()
{
    if (CodesetIsUtf8())
        return;
    // LC_ALL would hide LC_CTYPE from the children: its value becomes the default instead.
    if (const char* all = getenv("LC_ALL"); all && *all) {
        setenv("LANG", all, 1);
        unsetenv("LC_ALL");
        // Re-reads the environment now that LANG carries the former LC_ALL value.
        setlocale(LC_ALL, "");
    }
    setenv("LC_CTYPE", "C.UTF-8", 1);
    setlocale(LC_CTYPE, "C.UTF-8");
}

std::string FolderHoldingBundle(const std::string& exeFolder)
{
    static const std::string tail = "/Contents/MacOS";
    // Example: "/opt/Q.app/Contents/MacOS" gives bundle "/opt/Q.app" and holder "/opt". A folder
    // that is exactly "/Contents/MacOS" is rejected by the size test.
    if (exeFolder.size() <= tail.size() ||
        exeFolder.compare(exeFolder.size() - tail.size(), tail.size(), tail) != 0)
        return std::string();
    const std::string bundle = exeFolder.substr(0, exeFolder.size() - tail.size());
    if (bundle.size() < 4 || bundle.compare(bundle.size() - 4, 4, ".app") != 0)
        return std::string();
    std::string holder = FolderOf(bundle);
    return holder.empty() ? std::string("/") : holder;
}

std::string PrepareLinuxStart(int argc, char** argv)
{
    return PrepareLinuxStartFor(OwnExecutable(), argc, argv);
}

std::string PrepareLinuxStartFor(const std::string& exe, int argc, char** argv)
{
    // Must come first: it loads the environment's locale, so that KeepUtf8Codeset tests that
    // codeset and not the default "C".
    setlocale(LC_ALL, "");
    KeepUtf8Codeset();

    std::string first = argc > 0 && argv[0] ? argv[0] : "";
    const std::string exeFolder = FolderOf(exe);
    const std::string holder = FolderHoldingBundle(exeFolder);
    // Only a start from outside the executable's folder moves; when the chdir fails, first stays
    // argv[0].
    if (!holder.empty() && !IsSameFolder(".", exeFolder) && chdir(holder.c_str()) == 0)
        first = exe;
    if (!exeFolder.empty() && IsFolder(exeFolder + "/platform"))
        PrependToPath(exeFolder + "/platform");

    wxArrayString& saved = SavedArguments();
    // Cleared so that a second call replaces the saved arguments instead of appending to them.
    saved.clear();
    for (int i = 1; i < argc; ++i)
        saved.push_back(wxString(argv[i]));
    return first;
}

const wxArrayString& StartArguments()
{
    return SavedArguments();
}
