#include "tests/support/scratch_bundle.h"

#include "app/credential_store.h"
#include "app/settings_table.h"
#include "tests/support/fake_site.h"

#include <gtest/gtest.h>

#include <gio/gio.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Top of the stack of live bundles; each bundle keeps the one below it in outer.
ScratchBundle* innermost = nullptr;

// Unset so that the host's locale, proxies, XDG folders and desktop settings do not reach the
// test.
const char* const kUnsetVariables[] = {
    "LC_ALL", "LC_CTYPE", "LANGUAGE", "http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY",
    "ALL_PROXY", "all_proxy", "no_proxy", "NO_PROXY", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
    // A desktop named here would make xdg-open pick its own opener, not the one below.
    "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "BROWSER",
};

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    // A working directory that cannot be read gives an empty string, which the destructor takes as
    // nowhere to return to.
    return getcwd(buffer, sizeof buffer) ? buffer : "";
}

std::string OrEmpty(const char* text)
{
    return text ? text : "";
}

// A curlrc for tests that run without the fake sites: every address goes to a closed port.
void WriteClosedCurlrc(const std::string& home)
{
    WriteFile(home + "/.curlrc", "connect-to = \"::127.0.0.1:9\"\n");
}

// xdg-open (behind the browser launcher, the osascript and open stand-ins) finds
// its handlers in the scratch HOME: web addresses and PDF files go to a desktop entry
// that only appends its argument to a log. Nothing real opens during a test.
void WriteOpenerStandIn(const std::string& home, const std::string& logger, const std::string& log)
{
    std::error_code ignored;
    fs::create_directories(home + "/.config", ignored);
    fs::create_directories(home + "/.local/share/applications", ignored);
    // The log path sits inside single quotes in the script; each call appends one line holding the
    // first argument.
    WriteFile(logger, "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + log + "'\n");
    fs::permissions(logger, fs::perms::owner_all, ignored);
    WriteFile(home + "/.local/share/applications/quirvel-test-open.desktop",
              "[Desktop Entry]\nType=Application\nName=Test stand-in\nNoDisplay=true\nExec=" + logger +
                  " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;application/pdf;\n");
    WriteFile(home + "/.config/mimeapps.list",
              "[Default Applications]\nx-scheme-handler/http=quirvel-test-open.desktop\n"
              "x-scheme-handler/https=quirvel-test-open.desktop\napplication/pdf=quirvel-test-open.desktop\n");
}

// Whether a Secret Service already answers on the session bus. Asking the service
// itself would start one through the bus, ahead of the keyring daemon that the gui
// tests start for themselves.
bool SecretServiceRuns()
{
    // NameHasOwner only asks the bus daemon whether the name is taken, which does not activate the
    // service; a failed call leaves owned as FALSE.
    if (!SecretServiceStore::HasSessionBus())
        return false;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus)
        return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
        g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE, -1,
        nullptr, nullptr);
    gboolean owned = FALSE;
    if (reply) {
        g_variant_get(reply, "(b)", &owned);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return owned;
}

// The Secret Service outlives a test: a password that one test's window saved there
// when it closed must not log the next test's window in.
void ForgetSavedPasswords()
{
    // With no service running there is nothing to remove, and the check avoids starting one.
    if (!SecretServiceRuns())
        return;
    SecretServiceStore store;
    RemoveSavedPasswords(store);
}

}  // namespace

ScratchBundle::ScratchBundle(bool enter)
{
    // mkdtemp replaces the trailing XXXXXX in place, which gives each bundle a folder of its own.
    const fs::path scratchFolder = QUIRVEL_BINARY_DIR "/test-scratch";
    std::error_code error;
    fs::create_directories(scratchFolder, error);
    std::string pattern = (scratchFolder / "bundle-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "scratch bundle: cannot make a folder in " << scratchFolder;
        // root stays empty, so the destructor does nothing: neither the environment nor the
        // working directory has been changed yet.
        return;
    }
    root = pattern;
    macos = root + "/Quirvel3ForiPad.app/Contents/MacOS";
    home = root + "/home";

    // A staged bundle that does not exist is skipped without a failure; only an error from exists
    // or copy fails the test, and copy_symlinks keeps links as links.
    for (const char* bundle : {"Quirvel3ForiPad.app", "Trackdrop.app"}) {
        fs::path staged = fs::path(QUIRVEL_STAGED_ROOT) / bundle;
        error.clear();
        if (fs::exists(staged, error))
            fs::copy(staged, fs::path(root) / bundle, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
        if (error)
            ADD_FAILURE() << "scratch bundle: cannot copy " << staged << ": " << error.message();
    }
    fs::create_directories(home + "/Desktop", error);
    fs::create_directories(home + "/Music", error);
    WriteOpenerStandIn(home, root + "/xdg-open-logger", OpenerLog());

    SetVariable("HOME", home);
    SetVariable("CURL_HOME", home);
    SetVariable("LANG", "C.UTF-8");
    SetVariable("TZ", "Asia/Tokyo");
    // The bundle's platform folder comes first so that its programs shadow system programs of the
    // same name.
    SetVariable("PATH", macos + "/platform:" + OrEmpty(getenv("PATH")));
    SetVariable("QUIRVEL_PLATFORM_LOG", PlatformLog());
    SetVariable("QUIRVEL_ITUNES_LIBRARY", ITunesLibrary());
    SetVariable("QUIRVEL_SAFARI_STATE", SafariState());
    for (const char* name : kUnsetVariables)
        SetVariable(name, std::nullopt);
    // Makes the C library reread TZ after the change; the destructor does the same after restoring
    // it.
    tzset();

    // Written after HOME is set, into the scratch HOME, which CURL_HOME also names.
    if (FakeSite::IsRunning())
        FakeSite::Get().WriteCurlrc(home);
    else
        WriteClosedCurlrc(home);

    // Saved even when enter is false, so the destructor always returns to the directory that
    // construction found.
    savedCwd = CurrentDirectory();
    if (enter && chdir(macos.c_str()) != 0)
        ADD_FAILURE() << "scratch bundle: cannot enter " << macos;
    // Pushed last, so a construction that stopped early never becomes current.
    outer = innermost;
    innermost = this;
}

ScratchBundle::~ScratchBundle()
{
    if (root.empty())
        return;
    // Runs while the scratch environment is still in place.
    ForgetSavedPasswords();
    // This pop assumes bundles end in the reverse order of their construction, as scoped objects
    // do.
    innermost = outer;
    if (!savedCwd.empty() && chdir(savedCwd.c_str()) != 0)
        ADD_FAILURE() << "scratch bundle: cannot return to " << savedCwd;
    // Restored newest first, so a variable set to A and then to B ends with its value from before
    // A.
    for (auto it = savedEnvironment.rbegin(); it != savedEnvironment.rend(); ++it) {
        if (it->second)
            setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            unsetenv(it->first.c_str());
    }
    tzset();
    std::error_code ignored;
    fs::remove_all(root, ignored);
}

ScratchBundle* ScratchBundle::Current()
{
    return innermost;
}

// Records the value before the change, or nullopt for a variable that was unset, which the
// destructor then unsets again.
void ScratchBundle::SetVariable(const std::string& name, const std::optional<std::string>& value)
{
    const char* old = getenv(name.c_str());
    savedEnvironment.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}

// A missing file reads as an empty string; binary mode keeps the bytes as they are.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& content)
{
    // Truncates any existing file; a failed open or write fails the test without stopping it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    if (!out)
        ADD_FAILURE() << "cannot write " << path;
}

bool FileExists(const std::string& path)
{
    std::error_code ignored;
    return fs::exists(path, ignored);
}

std::vector<std::string> FilesBeside(const std::string& path)
{
    const fs::path file(path);
    const std::string prefix = file.filename().string() + ".";
    std::vector<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) == 0)
            names.push_back(name);
    }
    return names;
}

unsigned long long FileInode(const std::string& path)
{
    struct stat info;
    // Any stat failure gives 0.
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

mode_t ModeOf(const std::string& path)
{
    struct stat info{};
    // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}
