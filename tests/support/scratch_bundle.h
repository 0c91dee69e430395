// A scratch copy of the staged bundles for one test: its own folder, HOME and
// CURL_HOME, LANG=C.UTF-8, TZ fixed, the bundle's platform/ first on PATH.
// While it lives, the working directory is the copy's Contents/MacOS (unless
// constructed with enter = false). The destructor restores all, removes the copy and
// forgets the passwords saved in the Secret Service.
// Also set: QUIRVEL_PLATFORM_LOG, QUIRVEL_ITUNES_LIBRARY and QUIRVEL_SAFARI_STATE point
// into the copy (the Safari folder is not created: Safari counts as not visible), the
// proxy variables, LC_ALL and the desktop's name are unset. xdg-open answers with a
// stand-in that only logs to OpenerLog(). The scratch HOME's .curlrc sends every host to
// the fake sites when they run, else to a closed port, so no test reaches the outside.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScratchBundle {
public:
    explicit ScratchBundle(bool enter = true);
    ~ScratchBundle();
    ScratchBundle(const ScratchBundle&) = delete;
    ScratchBundle& operator=(const ScratchBundle&) = delete;

    const std::string& Root() const { return root; }    // holds Quirvel3ForiPad.app and Trackdrop.app
    const std::string& MacOS() const { return macos; }  // .../Quirvel3ForiPad.app/Contents/MacOS
    const std::string& Home() const { return home; }    // HOME and CURL_HOME
    std::string Program() const { return macos + "/Quirvel3ForiPad"; }
    std::string PlatformLog() const { return root + "/platform.log"; }
    std::string ITunesLibrary() const { return root + "/itunes.m3u"; }
    std::string SafariState() const { return root + "/safari"; }
    std::string OpenerLog() const { return root + "/xdg-open.log"; }  // what xdg-open was asked to open

    // The innermost scratch bundle alive, or null.
    static ScratchBundle* Current();

private:
    std::string root, macos, home, savedCwd;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnvironment;
    ScratchBundle* outer = nullptr;

    void SetVariable(const std::string& name, const std::optional<std::string>& value);
};

// Small file helpers for tests.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);
// The names in path's folder that begin with its own name and a dot: what its saves
// left beside it.
std::vector<std::string> FilesBeside(const std::string& path);
// The file's inode number, 0 when there is no file: a file replaced whole gets a new one.
unsigned long long FileInode(const std::string& path);
// The file's permission bits; 0 when it is not there.
mode_t ModeOf(const std::string& path);
