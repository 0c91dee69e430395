// What a desktop user expects of every window of the program, under Xvfb: every
// control named on the accessibility bus (read back through the bus by a walker of
// its own), labels that fit their text, Escape and the close box doing what the
// dialog's closing button does, its default button, dialogs and message boxes centred
// on the main window, and English words under a non-English locale.
#include "app/QuirvelApp.h"
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "core/message_box.h"
#include "dialogs/dlgDigestPhotoSetting.h"
#include "dialogs/dlgErrors.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/dlgLinks.h"
#include "dialogs/dlgUpdate.h"
#include "dialogs/dlgUpdate_ids.h"
#include "tests/support/accessibility_tree.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include <clocale>
#include <libintl.h>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// One line of the walker's output below a window: how deep it sits (1 for a direct child), its
// role and its accessible name.
struct BusObject {
    int depth;
    std::string role, name;
};

struct BusWindow {
    std::string role, title;
    std::vector<BusObject> objects;
};

// Each line is split on tabs and padded to three fields, so a short line reads as empty fields. A
// "window" line opens a new entry and any other line attaches to the latest window. Lines before
// the first window are dropped, and a depth that is not a number reads as 0.
std::vector<BusWindow> ParseTree(const std::string& text)
{
    std::vector<BusWindow> windows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> fields;
        std::istringstream columns(line);
        std::string field;
        while (std::getline(columns, field, '\t'))
            fields.push_back(field);
        fields.resize(3);
        if (fields[0] == "window")
            windows.push_back({fields[1], fields[2], {}});
        else if (!windows.empty())
            windows.back().objects.push_back({std::atoi(fields[0].c_str()), fields[1], fields[2]});
    }
    return windows;
}

// This program's windows as the accessibility bus shows them. The walker runs as a
// child while the event loop answers the bus.
std::vector<BusWindow> AccessibilityTree()
{
    const AccessibilityWalk walk =
        WalkAccessibilityTree(getpid(), ScratchBundle::Current()->Root() + "/atspi-tree.txt", 30000);
    EXPECT_TRUE(walk.ended) << "the accessibility walker did not end";
    EXPECT_EQ(walk.exitCode, 0) << walk.tree;
    return ParseTree(walk.tree);
}

const BusWindow* FindBusWindow(const std::vector<BusWindow>& windows, const wxString& title)
{
    // When several windows share a title, the last one listed is the one returned.
    const BusWindow* found = nullptr;
    for (const BusWindow& window : windows)
        if (window.title == title.utf8_string())
            found = &window;
    return found;
}

bool IsNamedKind(const std::string& role)
{
    return role == "push button" || role == "text" || role == "password text" || role == "slider" ||
           role == "combo box";
}

// No push button, text field, slider or choice without a name; no two controls of
// one window with the same name (an editable combo box's own entry shares its name).
void ExpectNamedControls(const BusWindow& window)
{
    std::map<std::string, int> names;
    std::vector<std::string> parents;
    for (const BusObject& object : window.objects) {
        // parents[i] holds the role of the ancestor at depth i+1. Resizing first drops the deeper
        // levels left by an earlier sibling. For example, a combo box at depth 2 and its entry at
        // depth 3 give parents[1] == "combo box", so the entry is not counted as a second control
        // with that name.
        parents.resize(object.depth);
        parents[object.depth - 1] = object.role;
        const bool comboEntry = object.depth > 1 && parents[object.depth - 2] == "combo box";
        if (IsNamedKind(object.role)) {
            EXPECT_FALSE(object.name.empty()) << "a " << object.role << " without a name in " << window.title;
        }
        // Check boxes and radio buttons may be unnamed, but when they do have a name it must not
        // repeat one already used in the window.
        const bool counted = IsNamedKind(object.role) || object.role == "check box" || object.role == "radio button";
        if (counted && !comboEntry && !object.name.empty())
            ++names[object.name];
    }
    for (const auto& [name, count] : names)
        EXPECT_EQ(count, 1) << "\"" << name << "\" names " << count << " controls in " << window.title;
}

// A label as wide as its text at least, whatever width the layout asked for.
void ExpectLabelsFit(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->IsShown()) {
            EXPECT_GE(label->GetSize().x, label->GetBestSize().x) << "cut: " << label->GetLabel().utf8_string();
        }
        // The recursion stops at top-level children, so a dialog owned by this window is checked
        // only when it is passed in itself.
        if (!child->IsTopLevel())
            ExpectLabelsFit(child);
    }
}

void ExpectWindowConventions(wxTopLevelWindow* window)
{
    // Pending events are handled first so that showing and layout have settled before the walker
    // reads the bus.
    ProcessPendingEvents();
    const std::vector<BusWindow> tree = AccessibilityTree();
    const BusWindow* shown = FindBusWindow(tree, window->GetTitle());
    ASSERT_NE(shown, nullptr) << "not on the accessibility bus: " << window->GetTitle().utf8_string();
    // More than one object below the window shows that its controls, and not just a bare frame,
    // reached the bus.
    EXPECT_GT(shown->objects.size(), 1u);
    ExpectNamedControls(*shown);
    ExpectLabelsFit(window);
}

void Command(wxWindow* window, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

// Runs open(), which shows a modal dialog, and check(dialog) while it is on screen;
// then ends the dialog.
void WhileModal(const std::function<void()>& open, const std::function<void(wxDialog*)>& check)
{
    bool checked = false;
    // The answer callback runs as the dialog opens. CallAfter delays the check until the dialog's
    // modal loop is running, and EndModal then lets open() return. checked proves the callback
    // really ran.
    QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
        dialog->CallAfter([&, dialog] {
            check(dialog);
            checked = true;
            dialog->EndModal(wxID_CANCEL);
        });
    });
    open();
    EXPECT_TRUE(checked);
}

void PressEscape(wxDialog* dialog)
{
    // A dialog sees a key first as wxEVT_CHAR_HOOK, so sending Escape this way goes through the
    // dialog's own key handling, as a real key press would.
    wxKeyEvent escape(wxEVT_CHAR_HOOK);
    escape.m_keyCode = WXK_ESCAPE;
    escape.SetEventObject(dialog);
    dialog->ProcessWindowEvent(escape);
}

// The close box of the title bar: the toolkit closes the window without forcing it.
void PressCloseBox(wxDialog* dialog)
{
    dialog->Close();
}

wxPoint Centre(const wxRect& rect)
{
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

void ExpectCentredOn(const wxRect& around, wxTopLevelWindow* window)
{
    // A 2-pixel tolerance allows for halving odd widths and heights. For example, a width of 761
    // gives a centre offset of 380.
    const wxPoint expected = Centre(around), actual = Centre(window->GetScreenRect());
    EXPECT_NEAR(actual.x, expected.x, 2) << window->GetTitle().utf8_string();
    EXPECT_NEAR(actual.y, expected.y, 2) << window->GetTitle().utf8_string();
}

class DesktopConventions : public testing::Test {
protected:
    void SetUp() override
    {
        frame = OpenMainWindow();
        // A fixed position and size give the centring checks a known rectangle for the main
        // window.
        frame->SetSize(40, 30, 760, 600);
        frame->Show();
        ProcessPendingEvents();
    }
    void TearDown() override
    {
        CloseMainWindow(frame);
    }

    ScratchBundle bundle;
    frmMain* frame = nullptr;
};

}  // namespace

TEST_F(DesktopConventions, EveryWindowNamesItsControlsAndFitsItsLabels)
{
    ExpectWindowConventions(frame);

    frame->searchBox->Show();
    ExpectWindowConventions(frame->searchBox.get());
    frame->searchBox->Hide();

    // Each of these menu commands opens a modal dialog, which is checked while it is on screen and
    // then cancelled.
    for (const int menu : std::initializer_list<int>{ID_MENUITEM_NICO_LOGIN_SETTING, ID_MENUITEM_YOUTUBE_LOGIN_SETTING, ID_MENUITEM_DIGEST_PHOTO,
                           ID_MENUITEM_PROXY, ID_MENUITEM_ABOUT})
        WhileModal([&] { Command(frame, menu); }, [](wxDialog* dialog) { ExpectWindowConventions(dialog); });
    WhileModal([&] { ClickButton(frame, ID_BUTTON_ADD_LINKS_FROM_PAGE); },
               [](wxDialog* dialog) { ExpectWindowConventions(dialog); });

    // The error list is created without a parent and shown non-modally, so it is checked like any
    // other open window and then destroyed.
    auto* errors = new dlgErrors(nullptr, ID_DLGERRORS, "dlgErrors", wxDefaultPosition, wxSize(500, 400),
                                 wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxRESIZE_BORDER);
    errors->ShowErrors(wxArrayString(1, "http://www.nicovideo.jp/watch/sm9"));
    errors->Show();
    ExpectWindowConventions(errors);
    errors->Destroy();

    auto* notice = new dlgUpdate(frame, ID_DLGUPDATE, "dlgUpdate");
    wxArrayString messages, urls;
    messages.Add("First news");
    messages.Add("Second news");
    urls.Add("http://www.quirvel.example/one");
    urls.Add("http://www.quirvel.example/two");
    notice->setMessages("1.0.1", "001", "1.0.2", "002", messages, urls);
    notice->Show();
    ExpectWindowConventions(notice);
    notice->Destroy();
}

TEST_F(DesktopConventions, EscapeAndTheCloseBoxPressTheClosingButton)
{
    struct Case {
        const char* dialog;
        std::function<void()> open;
        // The expected results are 0 for the error list and the digest settings, and wxID_CANCEL
        // for the links picker.
        int closingCode;  // what the dialog's closing button ends its run with
        int defaultId;
    };
    int answer = -1;
    const auto run = [&answer](wxDialog* dialog) {
        answer = dialog->ShowModal();
        dialog->Destroy();
    };
    const Case cases[] = {
        {"error list", [&] { run(new dlgErrors(nullptr, ID_DLGERRORS, "dlgErrors")); }, 0, wxID_CLOSE},
        {"digest photo settings",
         [&] {
             auto* dialog = new dlgDigestPhotoSetting(nullptr, ID_DLGDIGESTPHOTOSETTING, "dlgDigestPhotoSetting");
             dialog->FillLists();
             run(dialog);
         },
         0, ID_BUTTON_DIGEST_CLOSE},
        {"links picker", [&] { run(new dlgLinks(nullptr, *frame, ID_DLGLINKS, "dlgLinks")); }, wxID_CANCEL,
         ID_BUTTON_LINKS_UPDATE},
    };
    for (const Case& c : cases) {
        // Each dialog is opened twice, once for Escape and once for the close box, and both must
        // end with the same code.
        for (const auto& press : {PressEscape, PressCloseBox}) {
            SCOPED_TRACE(c.dialog);
            int defaultId = wxID_NONE;
            // Both results are reset on every pass, so a value left over from the previous pass
            // cannot make this one succeed.
            answer = -1;
            QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
                // The default button is read as the dialog opens, before the press, and it must
                // match the button that the case lists.
                if (wxWindow* item = dialog->GetDefaultItem())
                    defaultId = item->GetId();
                dialog->CallAfter([dialog, press] { press(dialog); });
            });
            c.open();
            EXPECT_EQ(answer, c.closingCode);
            EXPECT_EQ(defaultId, c.defaultId);
        }
    }
}

TEST_F(DesktopConventions, DialogsAndMessageBoxesStandOnTheMainWindow)
{
    auto* errors = new dlgErrors(nullptr, ID_DLGERRORS, "dlgErrors");
    errors->Show();
    ProcessPendingEvents();
    ExpectCentredOn(frame->GetScreenRect(), errors);
    errors->Hide();

    frame->searchBox->Show();
    ExpectCentredOn(frame->GetScreenRect(), frame->searchBox.get());
    frame->searchBox->Hide();

    struct Seen {
        wxString title;
        wxWindow* parent;
    } seen{};
    const auto remember = [&seen](wxDialog* dialog) { seen = {dialog->GetTitle(), dialog->GetParent()}; };
    QueueModalAnswer(wxID_OK, remember);
    ShowMessageBox("Error: No output folder", "Message", wxOK);
    // A generic caption such as "Message" is replaced by the program's name, and a message box
    // shown while the main window is up takes that window as its parent.
    EXPECT_EQ(seen.title, ProgramName());
    EXPECT_EQ(seen.title, "Quirvel3 for iPad");
    EXPECT_EQ(seen.parent, frame);
    QueueModalAnswer(wxID_YES, remember);
    EXPECT_EQ(ShowMessageBox("Execute auto update?", "Execute auto update", wxYES_NO), wxYES);
    EXPECT_EQ(seen.title, "Execute auto update");  // a caption of its own stays

    // Before the main window shows (the start-up's update notice): the screen.
    frame->Hide();
    // With the main window hidden, a message box has no parent, and a parentless dialog is centred
    // on the first display's client area instead.
    QueueModalAnswer(wxID_OK, remember);
    ShowMessageBox("auto update cancelled.", wxMessageBoxCaptionStr, wxOK);
    EXPECT_EQ(seen.title, "Quirvel3 for iPad");
    EXPECT_EQ(seen.parent, nullptr);
    errors->Show();
    ProcessPendingEvents();
    ExpectCentredOn(wxDisplay(0u).GetClientArea(), errors);
    errors->Destroy();
}

TEST(EnglishWords, UnderAJapaneseLocaleCaptionsAreWordsAndDatesStayJapanese)
{
    ScratchBundle bundle;
    // This line only checks that the Japanese locale exists. The locale is then put back to
    // C.UTF-8, so that SetUpLocale, reading LANG and LANGUAGE, is what sets it again.
    ASSERT_NE(setlocale(LC_ALL, "ja_JP.UTF-8"), nullptr)
        << "no Japanese locale here: scripts/install-deps generates ja_JP.UTF-8 with localedef";
    setlocale(LC_ALL, "C.UTF-8");
    setenv("LANG", "ja_JP.UTF-8", 1);  // the scratch bundle puts LANG back
    setenv("LANGUAGE", "ja", 1);
    {
        wxLocale locale;
        SetUpLocale(locale);
        // Dates and times still follow the Japanese locale even though the words are English.
        EXPECT_EQ(std::string(setlocale(LC_TIME, nullptr)).rfind("ja_JP", 0), 0u);
        // GTK's own button labels (message boxes, stock buttons) in English too.
        for (const char* label : {"_Yes", "_No", "_Close", "_OK", "_Cancel"})
            EXPECT_STREQ(dgettext("gtk30", label), label);
        const std::pair<const char*, const char*> captions[] = {
            {"dlgErrors", "Download Errors"},
            {"dlgUpdate", "Update"},
            {"frmWait", "Please Wait"},
            {"dlgLinks", "Add Links from Page"},
            {"dlgVistaSetting", "NicoNico-Douga Login Settings"},
            {"dlgYoutubeSetting", "YouTube Login Settings"},
            {"dlgDigestPhotoSetting", "Digest Photo Settings"},
            {"dlgProxySetting", "Network and Encoder Settings"},
        };
        // Each key is translated into its English caption, and the same captions must appear on
        // dialogs opened from the menus.
        for (const auto& [key, words] : captions)
            EXPECT_EQ(wxGetTranslation(key), words);

        frmMain* frame = OpenMainWindow();
        const std::pair<int, const char*> menus[] = {{ID_MENUITEM_NICO_LOGIN_SETTING, "NicoNico-Douga Login Settings"},
                                                     {ID_MENUITEM_PROXY, "Network and Encoder Settings"}};
        for (const auto& [menu, words] : menus) {
            wxString caption;
            QueueModalAnswer(wxID_OK, [&caption](wxDialog* dialog) { caption = dialog->GetTitle(); });
            Command(frame, menu);
            EXPECT_EQ(caption, words);
        }
        EXPECT_EQ(frame->GetTitle(), "Quirvel3 for iPad");
        CloseMainWindow(frame);
    }
    // LANGUAGE is cleared here, since the scratch bundle restores only LANG.
    unsetenv("LANGUAGE");
}
