// Dialogs stand centred on the main window every time they open, also under a window
// manager, which maps a window in more steps than bare Xvfb (and so, at times, before
// the toolkit knows the window's size). The test runs a copy of this program on a
// display of its own with openbox managing it, so that no other test meets a window
// manager; there it opens every dialog ten times, the menu's ones by real keys.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "dialogs/dlgErrors.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/dlgUpdate.h"
#include "dialogs/dlgUpdate_ids.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/menu.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

// Set in the copy that runs on the managed display.
const char* const MANAGED_DISPLAY = "QUIRVEL_TEST_MANAGED_DISPLAY";
constexpr int OPENS = 10;
constexpr int TOLERANCE = 3;  // pixels

// A few GTK and GDK calls (already loaded by wx) read where the window manager put a
// window: its frame, title bar and borders included.
template <typename Function>
Function* Gtk(const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

struct GdkRectangle {
    int x, y, width, height;
};

bool FrameOnScreen(wxWindow* window, GdkRectangle& frame)
{
    void* gdkWindow = Gtk<void*(void*)>("gtk_widget_get_window")(window->m_widget);
    if (!gdkWindow || !Gtk<int(void*)>("gdk_window_is_viewable")(gdkWindow))
        return false;
    Gtk<void(void*, GdkRectangle*)>("gdk_window_get_frame_extents")(gdkWindow, &frame);
    return true;
}

std::string Describe(const GdkRectangle& r)
{
    std::ostringstream text;
    text << r.width << "x" << r.height << " at " << r.x << "," << r.y;
    return text.str();
}

// Waits until the window manager shows the window centred on the main window.
void ExpectCentredOnScreen(wxWindow* main, wxWindow* window, const std::string& what)
{
    GdkRectangle around{}, placed{};
    const bool centred = WaitUntil([&] {
        if (!FrameOnScreen(main, around) || !FrameOnScreen(window, placed))
            return false;
        const int dx = (placed.x + placed.width / 2) - (around.x + around.width / 2);
        const int dy = (placed.y + placed.height / 2) - (around.y + around.height / 2);
        return std::abs(dx) <= TOLERANCE && std::abs(dy) <= TOLERANCE;
    }, 5000);
    EXPECT_TRUE(centred) << what << ": " << Describe(placed) << " on the main window's " << Describe(around);
}

// The display's number that Xvfb writes on its first line of output, or -1.
int DisplayNumber(const std::string& output)
{
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](unsigned char c) { return std::isdigit(c); }))
            return std::stoi(line);
    return -1;
}

// A display of its own with openbox managing it, ended with the object.
class ManagedDisplay {
public:
    explicit ManagedDisplay(const std::string& folder)
    {
        const std::string output = folder + "/xvfb.txt";
        server = StartProgram({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, output);
        int number = -1;
        if (!WaitUntil([&] { return (number = DisplayNumber(ReadFile(output))) >= 0; }, 20000))
            return;
        name = ":" + std::to_string(number);
        manager = StartProgram({"env", "DISPLAY=" + name, "openbox"}, folder + "/openbox.txt");
        // openbox announces its desktops once it manages the screen.
        if (!WaitUntil([&] { return RunProgram({"env", "DISPLAY=" + name, "xdotool", "get_num_desktops"}) == 0; },
                       20000))
            name.clear();
    }
    ~ManagedDisplay()
    {
        StopProgram(manager);
        StopProgram(server);
    }
    ManagedDisplay(const ManagedDisplay&) = delete;
    ManagedDisplay& operator=(const ManagedDisplay&) = delete;

    std::string name;  // empty when it could not be made

private:
    int server = -1, manager = -1;
};

// Runs the running test again in a copy of this program on a managed display.
void RunOnManagedDisplay()
{
    ScratchBundle bundle;
    ASSERT_EQ(RunProgram({"sh", "-c", "command -v openbox"}), 0)
        << "openbox is missing: scripts/install-deps installs it";
    ManagedDisplay display(bundle.Root());
    ASSERT_FALSE(display.name.empty()) << ReadFile(bundle.Root() + "/xvfb.txt")
                                       << ReadFile(bundle.Root() + "/openbox.txt");
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string output = bundle.Root() + "/managed-run.txt";
    const int pid = StartProgram({"env", "DISPLAY=" + display.name, std::string(MANAGED_DISPLAY) + "=1",
                                  std::filesystem::read_symlink("/proc/self/exe").string(),
                                  std::string("--gtest_filter=") + test->test_suite_name() + "." + test->name()},
                                 output);
    int code = -1;
    ASSERT_TRUE(WaitForExit(pid, 600000, code)) << ReadFile(output);
    EXPECT_EQ(code, 0) << ReadFile(output);
}

// Opens a menu of the main window with Alt and its mnemonic, then the item by its own.
std::function<void()> MenuKeys(wxWindow* frame, char menu, char item)
{
    return [frame, menu, item] {
        bool opened = false;
        const auto noteOpen = [&opened](wxMenuEvent& event) {
            opened = true;
            event.Skip();
        };
        frame->Bind(wxEVT_MENU_OPEN, noteOpen);
        PressKey(menu, wxMOD_ALT);
        const bool shown = WaitUntil([&] { return opened; }, 5000);
        frame->Unbind(wxEVT_MENU_OPEN, noteOpen);
        ASSERT_TRUE(shown) << "the menu " << menu << " did not open";
        PressKey(item);
    };
}

void ShowModalAndDestroy(wxDialog* dialog)
{
    dialog->ShowModal();
    dialog->Destroy();
}

}  // namespace

TEST(DialogPlacement, EveryDialogOpensCentredUnderAWindowManager)
{
    if (!getenv(MANAGED_DISPLAY)) {
        RunOnManagedDisplay();
        return;
    }
    ScratchBundle bundle;
    frmMain* frame = OpenMainWindow();
    frame->Show();
    GdkRectangle mainFrame{};
    ASSERT_TRUE(WaitUntil([&] { return FrameOnScreen(frame, mainFrame) && frame->IsActive(); }));

    const auto errorList = [] {
        auto* dialog = new dlgErrors(nullptr, ID_DLGERRORS, "dlgErrors", wxDefaultPosition, wxSize(500, 400));
        dialog->ShowErrors(wxArrayString(1, "http://www.nicovideo.jp/watch/sm9"));
        ShowModalAndDestroy(dialog);
    };
    const auto updateNotice = [frame] {
        auto* notice = new dlgUpdate(frame, ID_DLGUPDATE, "dlgUpdate");
        notice->setMessages("1.0.1", "001", "1.0.2", "002", wxArrayString(1, "News"),
                            wxArrayString(1, "http://www.quirvel.example/news"));
        ShowModalAndDestroy(notice);
    };
    const std::pair<const char*, std::function<void()>> openings[] = {
        {"about box", MenuKeys(frame, 'h', 'a')},
        {"niconico login", MenuKeys(frame, 'f', 'n')},
        {"YouTube login", MenuKeys(frame, 'f', 'y')},
        {"digest photo settings", MenuKeys(frame, 'f', 'd')},
        {"proxy settings", MenuKeys(frame, 'f', 'p')},
        {"links picker", [frame] { ClickButton(frame, ID_BUTTON_ADD_LINKS_FROM_PAGE); }},
        {"error list", errorList},
        {"update notice", updateNotice},
    };
    for (const auto& [dialogName, open] : openings) {
        for (int i = 1; i <= OPENS; ++i) {
            const std::string what = std::string(dialogName) + ", open " + std::to_string(i);
            auto checked = std::make_shared<bool>(false);
            QueueModalAnswer(wxID_NONE, [frame, what, checked](wxDialog* dialog) {
                dialog->CallAfter([frame, what, checked, dialog] {
                    ExpectCentredOnScreen(frame, dialog, what);
                    *checked = true;
                    dialog->EndModal(wxID_CANCEL);
                });
            });
            open();
            ASSERT_TRUE(WaitUntil([checked] { return *checked; })) << what << " did not open";
            ASSERT_TRUE(WaitUntil([frame] { return frame->IsActive(); })) << what;
        }
    }

    // The search box lives as long as the main window: its first show.
    frame->searchBox->Show();
    ExpectCentredOnScreen(frame, frame->searchBox.get(), "search box");
    frame->searchBox->Hide();
    EXPECT_TRUE(AnsweredDialogs().empty());
    CloseMainWindow(frame);
}
