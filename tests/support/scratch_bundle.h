// A scratch copy of the staged bundles for one test: its own folder, HOME and
// CURL_HOME, LANG=C.UTF-8, TZ fixed, the bundle's platform/ first on PATH.
// While it lives, the working directory is the copy's Contents/MacOS (unless
// constructed with enter = false). The destructor restores all and removes the copy.
#pragma once

#include <string>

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

private:
    std::string root, macos, home, savedCwd;
};

// Small file helpers for tests.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool FileExists(const std::string& path);
