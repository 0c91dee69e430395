// The main window's small commands: the manual through open, the maker's pages
// through the browser launcher (xdg-open answers with a logging stand-in), the
// output folder dialog, the about box, quitting with the settings written, and a
// caption through the English catalog.
#include "app/QuirvelApp.h"
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/maker_addresses.h"
#include "core/config_store.h"
#include "core/platform_info.h"
#include "dialogs/dlgAbout.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/xdg_open_log.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/dirdlg.h>
#include <wx/fileconf.h>
#include <wx/generic/statbmpg.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <dlfcn.h>
#include <memory>

namespace {

// The folder dialog is GTK's own: its choice is read when GTK reports the answer, so
// the test selects a folder in it and answers through GTK (already loaded by wx).
template <typename Function>
Function* Gtk(const char* name)
{
    // Looks the symbol up by name in the libraries already loaded into the process, then casts it
    // to the type given as the template argument. The caller must supply the function's real
    // signature.
    return reinterpret_cast<Function*>(dlsym(RTLD_DEFAULT, name));
}

// GTK's own response codes for accept and cancel, passed to gtk_dialog_response.
constexpr int GTK_RESPONSE_ACCEPT = -3;
constexpr int GTK_RESPONSE_CANCEL = -6;

// Shows the folder dialog for real, moves it to folder and confirms it there.
void ChooseFolderInGtk(wxDialog* dialog, const std::string& folder)
{
    // Deferred until the dialog's modal loop is running, so its GTK widget exists and is shown.
    // GTK applies the new folder asynchronously, so the code polls until the chooser reports it,
    // freeing each returned string, and only then accepts.
    dialog->CallAfter([dialog, folder] {
        // The wxGTK member that holds the dialog's native GTK widget.
        void* widget = dialog->m_widget;
        Gtk<int(void*, const char*)>("gtk_file_chooser_set_current_folder")(widget, folder.c_str());
        EXPECT_TRUE(WaitUntil([&] {
            char* current = Gtk<char*(void*)>("gtk_file_chooser_get_current_folder")(widget);
            const bool there = current && folder == current;
            Gtk<void(void*)>("g_free")(current);
            return there;
        }, 5000));
        Gtk<void(void*, int)>("gtk_dialog_response")(widget, GTK_RESPONSE_ACCEPT);
    });
}

// Sends a command event through the window's own handlers, as a menu pick or button click would,
// without going through the screen.
void Command(wxWindow* window, wxEventType type, int id)
{
    wxCommandEvent event(type, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

class MenuCommands : public testing::Test {
protected:
    ScratchBundle bundle;
    // Built from bundle, so it has to be declared after it; members are initialised in declaration
    // order.
    XdgOpenLog opened{bundle};
    frmMain* frame = nullptr;

    void SetUp() override
    {
        frame = new frmMain(nullptr, ID_FRMMAIN);
    }
    // Skipped when a test has already closed the window and cleared frame. ProcessIdle lets the
    // scheduled deletion run before the next test.
    void TearDown() override
    {
        if (frame)
            frame->Destroy();
        wxTheApp->ProcessIdle();
    }
};

}  // namespace

TEST_F(MenuCommands, ManualGoesThroughOpen)
{
    Command(frame, wxEVT_MENU, ID_MENUITEM_MANUAL);
    EXPECT_TRUE(opened.WaitForOpened("manual-ipad-mac.pdf"));
    EXPECT_NE(ReadFile(bundle.PlatformLog()).find("\"file\": \"manual-ipad-mac.pdf\""), std::string::npos)
        << ReadFile(bundle.PlatformLog());
    // The manual is expected next to the program, and its first five bytes must be the PDF
    // signature.
    EXPECT_TRUE(FileExists(bundle.MacOS() + "/manual-ipad-mac.pdf"));
    EXPECT_EQ(ReadFile(bundle.MacOS() + "/manual-ipad-mac.pdf").substr(0, 5), "%PDF-");
}

TEST_F(MenuCommands, SupportAndPluginPagesOpenInTheBrowser)
{
    EXPECT_EQ(SUPPORT_URL, "http://www.quirvel.example/support/product.htm?k=vqlix04m");
    EXPECT_EQ(FIREFOX_PLUGIN_URL, "http://update.quirvel.example/quirvel/dl/quirvel3-update/firefox");

    // Disables the window's controls as during a run; both commands must still reach the browser
    // launcher.
    frame->EnableGUI(false);  // both work during a run
    Command(frame, wxEVT_MENU, ID_MENUITEM_SUPPORT);
    EXPECT_TRUE(opened.WaitForOpened(SUPPORT_URL.utf8_string()));
    Command(frame, wxEVT_MENU, ID_MENUITEM_FIREFOX_INSTALL);
    EXPECT_TRUE(opened.WaitForOpened(FIREFOX_PLUGIN_URL.utf8_string()));
}

TEST_F(MenuCommands, FolderDialogChoiceKeptAndCancelChangesNothing)
{
    frame->outputFolderText->SetValue("/typed/folder");
    wxString startPath = "unset";
    // The first dialog is left to run and is answered through GTK, so the chosen folder comes back
    // the way it would for a user.
    QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
        auto* folders = dynamic_cast<wxDirDialog*>(dialog);
        ASSERT_NE(folders, nullptr);
        startPath = folders->GetPath();
        EXPECT_EQ(folders->GetMessage(), "Local folder for data save.");
        EXPECT_EQ(folders->GetParent(), frame);
        ChooseFolderInGtk(folders, bundle.Home());
    });
    Command(frame->folderButton, wxEVT_BUTTON, ID_BUTTON_FOLDER_SELECT);
    // Here "/typed/folder" does not exist, so the dialog starts with an empty path.
    EXPECT_EQ(startPath, "");  // a folder that does not exist is not offered
    EXPECT_EQ(frame->outputFolderText->GetValue(), wxString::FromUTF8(bundle.Home()));

    QueueModalAnswer(wxID_CANCEL, [&](wxDialog* dialog) {
        startPath = dynamic_cast<wxDirDialog*>(dialog)->GetPath();
        // The path set inside the cancelled dialog must not reach the text field.
        dynamic_cast<wxDirDialog*>(dialog)->SetPath("/somewhere/else");
    });
    Command(frame->folderButton, wxEVT_BUTTON, ID_BUTTON_FOLDER_SELECT);
    EXPECT_EQ(startPath, "");
    EXPECT_EQ(frame->outputFolderText->GetValue(), wxString::FromUTF8(bundle.Home()));
    EXPECT_EQ(AnsweredDialogs().size(), 1u);  // the cancelled one; the first was shown for real
}

TEST_F(MenuCommands, FolderDialogOpensInTheOutputFolder)
{
    // The bundle's root does exist, so the dialog should open there. The handler reads the folder
    // the GTK chooser is showing, then cancels, which leaves the field unchanged.
    frame->outputFolderText->SetValue(wxString::FromUTF8(bundle.Root()));
    std::string shownIn;
    QueueModalAnswer(wxID_NONE, [&shownIn](wxDialog* dialog) {
        dialog->CallAfter([&shownIn, dialog] {
            void* widget = dialog->m_widget;
            WaitUntil([&] {
                char* current = Gtk<char*(void*)>("gtk_file_chooser_get_current_folder")(widget);
                shownIn = current ? current : "";
                Gtk<void(void*)>("g_free")(current);
                return !shownIn.empty();
            }, 5000);
            Gtk<void(void*, int)>("gtk_dialog_response")(widget, GTK_RESPONSE_CANCEL);
        });
    });
    Command(frame->folderButton, wxEVT_BUTTON, ID_BUTTON_FOLDER_SELECT);
    EXPECT_EQ(shownIn, bundle.Root());
    EXPECT_EQ(frame->outputFolderText->GetValue(), wxString::FromUTF8(bundle.Root()));
}

TEST_F(MenuCommands, QuitClosesTheWindowAndWritesTheSettings)
{
    frame->outputFolderText->SetValue("/chosen/at/quit");
    // Quit schedules the window's deletion, and ProcessIdle carries it out. frame is cleared so
    // TearDown does not destroy the window a second time.
    Command(frame, wxEVT_MENU, ID_MENUITEM_QUIT);
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxWindow::FindWindowById(ID_FRMMAIN), nullptr);
    frame = nullptr;
    // Read back from the stored settings. "param/DestFolder" holds the output folder as it was at
    // quit.
    std::unique_ptr<wxFileConfig> stored(OpenSettingsStore());
    EXPECT_EQ(stored->Read("param/DestFolder", ""), "/chosen/at/quit");
}

TEST_F(MenuCommands, AboutBoxShowsTheVersionAndTheIPadLogo)
{
    // Builds "001" and an empty build. The label is the version, two spaces, "build " and the
    // build string, so the empty case ends in "build ".
    for (const char* build : {"001", ""}) {
        frame->versionInfo->SetBuildString(build);
        QueueModalAnswer(wxID_NONE, [&](wxDialog* dialog) {
            auto* about = dynamic_cast<dlgAbout*>(dialog);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->GetParent(), nullptr);
            EXPECT_EQ(about->GetId(), ID_DLGABOUT);
            EXPECT_EQ(about->GetTitle(), "Quirvel3");
            EXPECT_EQ(about->version, frame->versionInfo.get());
            EXPECT_EQ(about->versionLabel->GetLabel(), wxString("1.0.1  build ") + build);
            EXPECT_EQ(about->productLabel->GetLabel(), "Quirvel3 for iPad Ver.");
            EXPECT_TRUE(about->iPadBitmap->IsShown());
            EXPECT_TRUE(about->iPadBitmap->GetBitmap().IsOk());
            for (wxWindow* hidden : {about->logoBitmap, about->iPodBitmap, about->pspBitmap})
                EXPECT_FALSE(hidden->IsShown());
            // Clicks OK once the modal loop is running, closing the box as a user would.
            about->CallAfter([about] { ClickButton(about, wxID_OK); });
        });
        Command(frame, wxEVT_MENU, ID_MENUITEM_ABOUT);
    }
    // Every queued answer was used by a dialog that actually opened.
    EXPECT_TRUE(AnsweredDialogs().empty());
}

TEST_F(MenuCommands, AboutBoxOpensWithoutItsPicture)
{
    // With the picture gone, the box must still open, showing its bitmap control with an invalid
    // bitmap.
    ASSERT_EQ(remove((bundle.MacOS() + "/QuirveliPad128.png").c_str()), 0);
    // The program's log shows a pop-up for each error; here any message would count.
    struct CountingLog : wxLog {
        int messages = 0;
        void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++messages; }
    };
    auto* counting = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(counting);
    QueueModalAnswer(wxID_OK, [](wxDialog* dialog) {
        auto* about = dynamic_cast<dlgAbout*>(dialog);
        ASSERT_NE(about, nullptr);
        EXPECT_FALSE(about->iPadBitmap->GetBitmap().IsOk());
        EXPECT_TRUE(about->iPadBitmap->IsShown());
    });
    Command(frame, wxEVT_MENU, ID_MENUITEM_ABOUT);
    // Buffered records are flushed before the count is read. Restoring the previous target hands
    // back the counting log, which is deleted here.
    wxLog::FlushActive();
    EXPECT_EQ(counting->messages, 0);
    delete wxLog::SetActiveTarget(previous);
}

TEST_F(MenuCommands, CaptionsReadAsWordsThroughTheEnglishCatalog)
{
    ASSERT_TRUE(FileExists(bundle.MacOS() + "/en/LC_MESSAGES/Quirvel.mo"));
    wxLocale locale;
    // Loads the English catalog from the bundle into this local locale for the rest of the test.
    SetUpLocale(locale);
    // A dialog's key name is translated into words. Text that already reads as English maps to
    // itself.
    EXPECT_EQ(wxGetTranslation("dlgErrors"), "Download Errors");
    EXPECT_EQ(wxGetTranslation("Save"), "Save");  // every other text stays as written
    wxString caption;
    QueueModalAnswer(wxID_OK, [&](wxDialog* dialog) { caption = dialog->GetTitle(); });
    Command(frame, wxEVT_MENU, ID_MENUITEM_DIGEST_PHOTO);
    EXPECT_EQ(caption, "Digest Photo Settings");
    QueueModalAnswer(wxID_OK, [&](wxDialog* dialog) { caption = dialog->GetTitle(); });
    Command(frame, wxEVT_MENU, ID_MENUITEM_PROXY);
    EXPECT_EQ(caption, "Network and Encoder Settings");
}
