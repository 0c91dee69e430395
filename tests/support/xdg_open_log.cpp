#include "tests/support/xdg_open_log.h"

#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace fs = std::filesystem;

XdgOpenLog::XdgOpenLog(const ScratchBundle& bundle) : log(bundle.Root() + "/xdg-open.log")
{
    const std::string config = bundle.Root() + "/xdg-config";
    const std::string data = bundle.Root() + "/xdg-data";
    const std::string logger = bundle.Root() + "/xdg-open-logger";
    std::error_code ignored;
    fs::create_directories(config, ignored);
    fs::create_directories(data + "/applications", ignored);
    WriteFile(logger, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n");
    fs::permissions(logger, fs::perms::owner_all, ignored);
    WriteFile(data + "/applications/quirvel-test-open.desktop",
              "[Desktop Entry]\nType=Application\nName=Test stand-in\nNoDisplay=true\nExec=" + logger +
                  " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;application/pdf;\n");
    WriteFile(config + "/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=quirvel-test-open.desktop\n"
              "x-scheme-handler/https=quirvel-test-open.desktop\napplication/pdf=quirvel-test-open.desktop\n");
    for (const auto& [name, value] : {std::pair<const char*, std::string>{"XDG_CONFIG_HOME", config},
                                      {"XDG_DATA_HOME", data}}) {
        const char* old = getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name, value.c_str(), 1);
    }
    // A desktop named here would pick its own opener instead of the lists above.
    for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER"}) {
        const char* old = getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        unsetenv(name);
    }
}

XdgOpenLog::~XdgOpenLog()
{
    for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
}

std::vector<std::string> XdgOpenLog::Opened() const
{
    std::vector<std::string> lines;
    std::istringstream in(ReadFile(log));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

bool XdgOpenLog::WaitForOpened(const std::string& argument, int timeoutMs) const
{
    return WaitUntil([&] {
        const std::vector<std::string> lines = Opened();
        return std::find(lines.begin(), lines.end(), argument) != lines.end();
    }, timeoutMs);
}
