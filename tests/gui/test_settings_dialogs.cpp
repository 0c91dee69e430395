// The settings dialogs of the File menu, opened through the main window's handlers:
// each record copied in and back however the dialog closes, the flag slots, the
// choice positions, the reset buttons and PROXY rebuilt; a password to save kept or
// the loss said; and a look at each dialog.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "core/curl_common.h"
#include "core/platform_info.h"
#include "dialogs/dlgAbout.h"
#include "dialogs/dlgDigestPhotoSetting.h"
#include "dialogs/dlgLinks.h"
#include "dialogs/dlgProxy.h"
#include "dialogs/dlgVistaSetting.h"
#include "dialogs/dlgYoutubeSetting.h"
#include "dialogs/login_dialog.h"
#include "tests/support/child_process.h"
#include "tests/support/fake_main_window_link.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/window_layout.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/radiobox.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

// How the dialog under test ends: the answer of the modal hook (never shown), its
// close box, or its own button.
enum class Ending { Answered, CloseBox, Button };

// Queues the answer for the next dialog of type D: edit runs on it with the record
// copied in, then the dialog ends as asked (buttonId for Ending::Button).
template <typename D>
void QueueEdit(Ending ending, std::function<void(D*)> edit, int buttonId = wxID_OK)
{
    // For Ending::Answered the hook itself answers wxID_CANCEL, so the expectations after Menu
    // show that the record is copied back even from a cancelled dialog. The other endings pass
    // wxID_NONE so the dialog runs its own modal loop and is ended by the deferred step below.
    QueueModalAnswer(ending == Ending::Answered ? wxID_CANCEL : wxID_NONE, [=](wxDialog* dialog) {
        // The hook receives a plain wxDialog; the cast checks that the menu opened the expected
        // dialog type, and the title in the failure message names the one that came instead.
        D* typed = dynamic_cast<D*>(dialog);
        ASSERT_NE(typed, nullptr) << dialog->GetTitle();
        if (ending == Ending::Answered) {
            edit(typed);
            return;
        }
        // Deferred with CallAfter so the edit and the closing run from the event loop of the
        // dialog that is now modal, rather than before that loop has started.
        dialog->CallAfter([=] {
            edit(typed);
            // Close() sends the close event that the title-bar box would, so the dialog's close
            // handling runs instead of a button handler.
            if (ending == Ending::CloseBox)
                typed->Close();
            else
                ClickButton(typed, buttonId);
        });
    });
}

// Each test gets a fresh scratch bundle and a fresh main window, so records set by one test do not
// reach the next.
class SettingsDialogs : public testing::Test {
protected:
    // A member, so it is built before SetUp creates the frame and destroyed only after TearDown
    // has run.
    ScratchBundle bundle;
    frmMain* frame = nullptr;

    void SetUp() override
    {
        // No parent, so the frame is a top-level window and its deletion is deferred.
        frame = new frmMain(nullptr, ID_FRMMAIN);
    }
    void TearDown() override
    {
        // Destroy on a top-level window only schedules the deletion, and processing idle time lets
        // the deletion happen before the next test builds its own frame.
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    // Sends the same wxEVT_MENU command a click on the menu item would, through the frame's own
    // event handling, so the handler bound to that id runs with the frame as the event object.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
};

}  // namespace

// The six slots are checked in order as mail, mail box, password, password box, browser box and
// premium box. Only the exact text "1" ticks a box.
TEST_F(SettingsDialogs, NicoLoginCopiedBackHoweverClosed)
{
    for (Ending ending : {Ending::Answered, Ending::CloseBox, Ending::Button}) {
        // Reset on each pass, so every ending starts from the same record.
        frame->nicoLogin = {"me@example.test", "1", "pw", "true", " 1", "0"};
        QueueEdit<dlgVistaSetting>(ending, [](dlgVistaSetting* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "dlgVistaSetting");
            EXPECT_EQ(dialog->mailText->GetValue(), "me@example.test");
            EXPECT_EQ(dialog->passwordText->GetValue(), "pw");
            EXPECT_TRUE(dialog->passwordText->HasFlag(wxTE_PASSWORD));
            EXPECT_TRUE(dialog->saveMailCheck->GetValue());
            EXPECT_FALSE(dialog->savePasswordCheck->GetValue());  // "true" is not "1"
            EXPECT_FALSE(dialog->ieModeCheck->GetValue());
            // The browser box is hidden, yet the next block shows that its value still travels
            // between the record and the dialog.
            EXPECT_FALSE(dialog->ieModeCheck->IsShown());
            EXPECT_FALSE(dialog->premiumCheck->GetValue());
            // The surrounding spaces are expected back unchanged, so the mail is not trimmed on
            // the way into the record.
            dialog->mailText->SetValue(" new@example.test ");
            dialog->passwordText->SetValue("");
            dialog->saveMailCheck->SetValue(false);
            dialog->premiumCheck->SetValue(true);
        });
        Menu(ID_MENUITEM_NICO_LOGIN_SETTING);
        // Traced: the mail is kept with its spaces, the unticked mail box gives "0", the empty
        // password stays empty, "true" and " 1" loaded as unticked come back as "0", and the newly
        // ticked premium box gives "1".
        const NicoLoginRecord expected = {" new@example.test ", "0", "", "0", "0", "1"};
        // The ending is printed as a number, so a failure shows which of the three closings lost
        // the edits.
        EXPECT_EQ(frame->nicoLogin, expected) << int(ending);
    }
    // The browser flag the user cannot see survives a "1".
    frame->nicoLogin[NICO_USE_IE] = "1";
    QueueEdit<dlgVistaSetting>(Ending::Answered, [](dlgVistaSetting* dialog) {
        EXPECT_TRUE(dialog->ieModeCheck->GetValue());
    });
    // Calls the handler directly instead of going through a menu event; the Answered ending keeps
    // the record as it was copied in.
    frame->MenuitemVistaSetting();
    EXPECT_EQ(frame->nicoLogin[NICO_USE_IE], "1");
}

// The YouTube record has four slots: mail, mail box, password and password box.
TEST_F(SettingsDialogs, YouTubeLoginCopiedBackHoweverClosed)
{
    for (Ending ending : {Ending::Answered, Ending::CloseBox, Ending::Button}) {
        frame->youTubeLogin = {"tube", "0", "secret", "1"};
        QueueEdit<dlgYoutubeSetting>(ending, [](dlgYoutubeSetting* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "dlgYoutubeSetting");
            // The dialog is built with wxTAB_TRAVERSAL, which lets Tab move the focus between its
            // controls.
            EXPECT_TRUE(dialog->HasFlag(wxTAB_TRAVERSAL));
            EXPECT_EQ(dialog->mailText->GetValue(), "tube");
            EXPECT_EQ(dialog->passwordText->GetValue(), "secret");
            EXPECT_TRUE(dialog->passwordText->HasFlag(wxTE_PASSWORD));
            EXPECT_FALSE(dialog->saveMailCheck->GetValue());
            EXPECT_TRUE(dialog->savePasswordCheck->GetValue());
            // The hidden box has no member the test uses, so it is looked up by its id.
            auto* hidden = dynamic_cast<wxCheckBox*>(dialog->FindWindow(ID_CHECKBOX_YOUTUBE_IE_MODE));
            ASSERT_NE(hidden, nullptr);
            EXPECT_FALSE(hidden->IsShown());
            hidden->SetValue(true);  // changes nothing of the record
            dialog->passwordText->SetValue("new secret");
            dialog->saveMailCheck->SetValue(true);
        });
        Menu(ID_MENUITEM_YOUTUBE_LOGIN_SETTING);
        // The expected record is unchanged apart from the password and the mail box, so ticking
        // the hidden box adds no slot and alters none.
        const YouTubeLoginRecord expected = {"tube", "1", "new secret", "1"};
        EXPECT_EQ(frame->youTubeLogin, expected) << int(ending);
    }
}

namespace {

// A password whose "Save" box is ticked is saved as its login dialog closes. When no
// keyring can keep it (no session bus, or a bus without a Secret Service), the first
// such close of a run says so and every value of the dialog stays in the record.
const char* const kNotSaved = "The password could not be saved: no keyring is available.";

// The values QueueTypedLogin types into the four login fields, given in brace order: mail, its
// box, password, its box.
struct Typed {
    wxString mail;
    bool saveMail;
    wxString password;
    bool savePassword;
};

// Lets the next login dialog show for real, fills it and presses "Continue" with the
// keyboard, as a user would.
void QueueTypedLogin(const Typed& typed)
{
    // wxID_NONE lets the login dialog really show; the fill and the key press are deferred until
    // its loop runs.
    QueueModalAnswer(wxID_NONE, [typed](wxDialog* dialog) {
        dialog->CallAfter([dialog, typed] {
            // Both login menu items are driven through this one cast, so each of the two login
            // dialogs is expected to be a LoginSettingDialog.
            auto* login = dynamic_cast<LoginSettingDialog*>(dialog);
            ASSERT_NE(login, nullptr) << dialog->GetTitle();
            login->mailText->SetValue(typed.mail);
            login->saveMailCheck->SetValue(typed.saveMail);
            login->passwordText->SetValue(typed.password);
            login->savePasswordCheck->SetValue(typed.savePassword);
            // Return is sent only when the focus reached the "Continue" button; if it did not, the
            // wait below reports the failure.
            if (FocusOn(dialog->FindWindow(wxID_OK)))
                PressKey(WXK_RETURN);
            // If the dialog does not leave its modal state within the 5000 limit, it is ended by
            // hand, so that Menu returns and the test does not hang.
            if (!WaitUntil([dialog] { return !dialog->IsModal(); }, 5000)) {
                ADD_FAILURE() << "Return on \"Continue\" did not close the dialog";
                dialog->EndModal(wxID_CANCEL);
            }
        });
    });
}

// The login dialogs where a password is to be saved.
class PasswordSaving : public SettingsDialogs {
protected:
    // Where no keyring answers: a password without its box ticked says nothing, the
    // first ticked one says so once (answered with OK), later ones no more; all values stay.
    void ExpectSaidOnceWithValuesKept()
    {
        // Starts with no mail and no password and with both boxes unticked.
        frame->nicoLogin = {"", "0", "", "0", "0", "1"};
        // The password box is left unticked, so no message may appear; AnsweredDialogs stays
        // empty.
        QueueTypedLogin({"me@example.test", true, "not to keep", false});
        Menu(ID_MENUITEM_NICO_LOGIN_SETTING);
        EXPECT_TRUE(AnsweredDialogs().empty());

        // The order of the queue matters: the login dialog's hook comes first, then the OK answer
        // for the message that its close brings up.
        QueueTypedLogin({"me@example.test", true, "nico secret", true});
        QueueModalAnswer(wxID_OK);
        Menu(ID_MENUITEM_NICO_LOGIN_SETTING);
        EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{kNotSaved});
        // The password stays in the record with its box at "1" even though no keyring took it.
        const NicoLoginRecord nico = {"me@example.test", "1", "nico secret", "1", "0", "1"};
        EXPECT_EQ(frame->nicoLogin, nico);

        // Said once per run, whichever dialog comes next.
        QueueTypedLogin({"tube", false, "tube secret", true});
        // No answer is queued for a message here; the count check below shows that none came.
        Menu(ID_MENUITEM_YOUTUBE_LOGIN_SETTING);
        QueueTypedLogin({"me@example.test", true, "nico again", true});
        Menu(ID_MENUITEM_NICO_LOGIN_SETTING);
        EXPECT_EQ(AnsweredDialogs().size(), 1u);
        // The unticked mail box gives "0" while the mail itself is kept.
        const YouTubeLoginRecord tube = {"tube", "0", "tube secret", "1"};
        EXPECT_EQ(frame->youTubeLogin, tube);
        EXPECT_EQ(frame->nicoLogin[NICO_PASSWORD], "nico again");
    }
};

// Sets or unsets an environment variable until the end of the scope.
class ScopedVariable {
public:
    // The old value is copied into a std::string, because a later setenv may invalidate the
    // pointer that getenv returns.
    ScopedVariable(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
            saved = old;
        // A null value stands for "unset" rather than for an empty value.
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Restores the variable as it was before, which includes removing it when it was not set.
    ~ScopedVariable()
    {
        if (saved)
            setenv(name, saved->c_str(), 1);
        else
            unsetenv(name);
    }
    // Copying is deleted so that only one object ever restores the variable.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object; the callers pass string
    // literals.
    const char* name;
    std::optional<std::string> saved;
};

// A session bus of its own that starts no service, so no Secret Service is on it.
class BusWithoutServices {
public:
    // The socket path sits inside the given folder, so every bus gets its own address.
    explicit BusWithoutServices(const std::string& folder) : socket(folder + "/bus")
    {
        const std::string config = folder + "/bus.conf";
        // A session bus listening on the folder's socket, using EXTERNAL authentication and a
        // policy that allows every send, receive and name ownership. The config names no service
        // directory, so the bus has nothing to activate.
        WriteFile(config,
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>session</type><listen>unix:path=" + socket + "</listen>\n"
                  "<auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\"/>\n"
                  "<allow receive_sender=\"*\"/><allow own=\"*\"/></policy></busconfig>\n");
        // With --nofork the started process is the daemon itself, so the pid kept here is the one
        // StopProgram ends; the daemon's output goes to bus.log.
        pid = StartProgram({"dbus-daemon", "--nofork", "--config-file=" + config}, folder + "/bus.log");
    }
    ~BusWithoutServices() { StopProgram(pid); }
    BusWithoutServices(const BusWithoutServices&) = delete;
    BusWithoutServices& operator=(const BusWithoutServices&) = delete;

    // Ready only when the daemon started and its socket file has appeared, which shows that it is
    // listening.
    bool Listens() const { return pid > 0 && WaitUntil([this] { return FileExists(socket); }); }
    // In the form that DBUS_SESSION_BUS_ADDRESS takes.
    std::string Address() const { return "unix:path=" + socket; }

private:
    std::string socket;
    int pid = -1;
};

}  // namespace

// Needs a real session bus with a keyring on it, and is skipped when there is none.
TEST_F(PasswordSaving, WorkingKeyringTakesItAsTheDialogCloses)
{
    if (!SecretServiceStore::HasSessionBus())
        GTEST_SKIP() << "no session bus (run the tests inside dbus-run-session)";
    frame->youTubeLogin = {"", "0", "", "0"};
    QueueTypedLogin({"tube", true, "tube secret", true});
    Menu(ID_MENUITEM_YOUTUBE_LOGIN_SETTING);
    EXPECT_TRUE(AnsweredDialogs().empty());
    // The password is read back from the store under the same key the dialog saved it to.
    EXPECT_EQ(SecretServiceStore().Load("param/YoutubePass"), "tube secret");
}

TEST_F(PasswordSaving, WorkingKeyringTakesTheProxyAccountAsTheDialogCloses)
{
    if (!SecretServiceStore::HasSessionBus())
        GTEST_SKIP() << "no session bus (run the tests inside dbus-run-session)";
    // Slots are address, port, use box, the two unused slots and the HD box.
    frame->networkSettings.slots = {"10.0.0.1", "3128", "1", "", "", "1"};
    QueueEdit<dlgProxy>(Ending::Button, [](dlgProxy* dialog) { dialog->proxyAddressText->SetValue("alice:pw@10.0.0.1"); });
    Menu(ID_MENUITEM_PROXY);
    EXPECT_TRUE(AnsweredDialogs().empty());
    // Only the part before "@", "alice:pw", is stored as the account.
    EXPECT_EQ(SecretServiceStore().Load(PROXY_ACCOUNT_KEY), "alice:pw");
}

TEST_F(PasswordSaving, WithoutASessionBusTheProxyAccountIsSaidOnceAndKeptForTheRun)
{
    // Unsetting the variable leaves no session bus for this test; the old value comes back when
    // the test ends.
    ScopedVariable noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    frame->networkSettings.slots = {"10.0.0.1", "3128", "1", "", "", "1"};
    QueueEdit<dlgProxy>(Ending::Button, [](dlgProxy* dialog) { dialog->proxyAddressText->SetValue("alice:pw@10.0.0.1"); });
    QueueModalAnswer(wxID_OK);
    Menu(ID_MENUITEM_PROXY);
    EXPECT_EQ(AnsweredDialogs(), std::vector<std::string>{kNotSaved});
    EXPECT_EQ(frame->networkSettings[NET_PROXY_ADDR], "alice:pw@10.0.0.1");
    // PROXY is the address slot as stored, account included, followed by ":" and the port.
    EXPECT_EQ(PROXY, "alice:pw@10.0.0.1:3128");

    // Once per run, the login passwords included.
    QueueTypedLogin({"me@example.test", true, "nico secret", true});
    Menu(ID_MENUITEM_NICO_LOGIN_SETTING);
    // The later login that has its password box ticked adds no second message.
    EXPECT_EQ(AnsweredDialogs().size(), 1u);
}

TEST_F(PasswordSaving, WithoutASessionBusSaidOnceWithValuesKept)
{
    ScopedVariable noBus("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ExpectSaidOnceWithValuesKept();
}

// Run only by the test below, in a program of its own: the toolkit and the store keep
// the session bus that a program first connected to.
TEST_F(PasswordSaving, DISABLED_OnABusWithoutASecretServiceSaidOnceWithValuesKept)
{
    // Disabled, so a normal run skips it; only the child process started by the next test runs it.
    ExpectSaidOnceWithValuesKept();
}

// A plain TEST, so this process creates no frame itself; the window code runs only in the child.
TEST(PasswordSavingOnABus, WithoutASecretServiceSaidOnceWithValuesKept)
{
    ScratchBundle bundle;
    BusWithoutServices bus(bundle.Root());
    // When the daemon does not come up, its log is printed with the failure.
    ASSERT_TRUE(bus.Listens()) << ReadFile(bundle.Root() + "/bus.log");

    const std::string output = bundle.Root() + "/child.out";
    // The child is this same test program, found through /proc/self/exe and started with the bus
    // address in its environment. NO_AT_BRIDGE=1 keeps GTK's accessibility bridge from opening a
    // bus connection of its own. The filter selects only the disabled test, and the extra flag
    // lets it run.
    const int pid = StartProgram({"env", "DBUS_SESSION_BUS_ADDRESS=" + bus.Address(), "QUIRVEL_TEST_NO_KEYRING=1",
                                  "NO_AT_BRIDGE=1", std::filesystem::read_symlink("/proc/self/exe").string(),
                                  "--gtest_also_run_disabled_tests",
                                  "--gtest_filter=PasswordSaving.DISABLED_OnABusWithoutASecretService*"},
                                 output);
    int exitCode = -1;
    // When the child does not end within the 120000 limit it is stopped, and exitCode stays -1, so
    // the next check fails as well.
    if (!WaitForExit(pid, 120000, exitCode)) {
        StopProgram(pid);
        ADD_FAILURE() << "the test program on the bus did not end";
    }
    const std::string report = ReadFile(output);
    EXPECT_EQ(exitCode, 0) << report;
    // Requires exactly one passed test, so a filter that matched nothing, which also exits with 0,
    // does not pass.
    EXPECT_NE(report.find("[  PASSED  ] 1 test."), std::string::npos) << report;
}

TEST_F(SettingsDialogs, DigestListsPositionsAndComment)
{
    // The slots are width, height, rows position, columns position, format position, image-info
    // box, time-info box and comment.
    frame->digestSettings = {"abc", "90", "0", "300", "1", "yes", "1", "old"};
    QueueEdit<dlgDigestPhotoSetting>(Ending::Answered, [](dlgDigestPhotoSetting* dialog) {
        EXPECT_EQ(dialog->GetTitle(), "dlgDigestPhotoSetting");
        // The rows and columns lists hold the texts "1" to "100", so a stored position shows as
        // one more than itself.
        ASSERT_EQ(dialog->rowsChoice->GetCount(), 100u);
        EXPECT_EQ(dialog->colsChoice->GetString(99), "100");
        ASSERT_EQ(dialog->formatChoice->GetCount(), 2u);
        EXPECT_EQ(dialog->formatChoice->GetString(0), "JPEG");
        EXPECT_EQ(dialog->formatChoice->GetString(1), "BMP");
        EXPECT_EQ(dialog->widthText->GetValue(), "abc");
        EXPECT_EQ(dialog->rowsChoice->GetStringSelection(), "1");  // a stored "0"
        EXPECT_EQ(dialog->colsChoice->GetSelection(), 0);          // "300" is no position of the list
        EXPECT_EQ(dialog->formatChoice->GetStringSelection(), "BMP");
        EXPECT_FALSE(dialog->imageInfoCheck->GetValue());          // "yes" is not "1"
        EXPECT_TRUE(dialog->timeInfoCheck->GetValue());
        EXPECT_EQ(dialog->commentText->GetValue(), "old");
        // Selecting "5" is stored as its position, "4".
        dialog->rowsChoice->SetStringSelection("5");
        // The height is stored as typed, with no check that it is a number, just as "abc" came in
        // for the width.
        dialog->heightText->SetValue("wide");
        // Line 6 of the video-info file: control characters go, "/" stays.
        dialog->commentText->SetValue(wxString::FromUTF8("a\tb\x7f/c\x1b"));
    });
    Menu(ID_MENUITEM_DIGEST_PHOTO);
    // Traced: "abc" and "wide" stay as typed, rows "5" becomes "4", the columns fall back to
    // position "0", BMP stays "1", "yes" read as unticked comes back as "0", and in the comment
    // the tab, the DEL and the ESC each become "_".
    const DigestRecord expected = {"abc", "wide", "4", "0", "1", "0", "1", "a_b_/c_"};
    EXPECT_EQ(frame->digestSettings, expected);
}

TEST_F(SettingsDialogs, DigestResetThenCloseHoweverClosed)
{
    // Answered is left out because the reset has to be clicked in a dialog that is really shown.
    for (Ending ending : {Ending::CloseBox, Ending::Button}) {
        frame->digestSettings = {"1", "2", "9", "9", "1", "0", "0", "x"};
        QueueEdit<dlgDigestPhotoSetting>(ending, [ending](dlgDigestPhotoSetting* dialog) {
            if (ending == Ending::Button)
                ClickButton(dialog, ID_BUTTON_DIGEST_RESET);
            else
                dialog->widthText->SetValue("640");
        }, ID_BUTTON_DIGEST_CLOSE);
        Menu(ID_MENUITEM_DIGEST_PHOTO);
        // The reset puts in the defaults 160 by 120, position 4 for rows and columns, JPEG, image
        // info off, time info on and an empty comment. The close box keeps the typed width and
        // leaves every other slot as loaded.
        const DigestRecord expected = ending == Ending::Button
                                          ? DigestRecord{"160", "120", "4", "4", "0", "1", "1", ""}
                                          : DigestRecord{"640", "2", "9", "9", "1", "0", "0", "x"};
        EXPECT_EQ(frame->digestSettings, expected) << int(ending);
    }
}

TEST_F(SettingsDialogs, NetworkRecordAndProxyRebuilt)
{
    // Each case gives the stored slots, the box as the user leaves it, and the PROXY expected from
    // them.
    const struct {
        const char* address;
        const char* port;
        const char* use;
        bool check;  // the box as the user leaves it
        const char* proxy;
    } cases[] = {
        {"10.0.0.1", "3128", "1", true, "10.0.0.1:3128"},
        {"", "", "1", true, ":"},
        {"proxy.example", "", "0", true, "proxy.example:"},
        {"10.0.0.1", "3128", "1", false, ""},
    };
    for (const auto& c : cases) {
        // A fresh record, so the numeric fields of the previous case do not carry over.
        frame->networkSettings = NetworkRecord();
        frame->networkSettings.slots = {c.address, c.port, c.use, "keep3", "keep4", " 1"};
        // A position past the radio entries falls back to 0 in the dialog and comes back as 0.
        frame->networkSettings.rdoUpscale = 7;  // no such entry
        frame->networkSettings.sldSharp = 40;
        frame->networkSettings.sldGamma = 200;
        // The stored 3 selects the entry "4" and comes back unchanged as 3.
        frame->networkSettings.cmboThreads = 3;
        QueueEdit<dlgProxy>(Ending::Answered, [&c](dlgProxy* dialog) {
            EXPECT_EQ(dialog->GetTitle(), "dlgProxySetting");
            EXPECT_EQ(dialog->proxyCheck->GetValue(), wxString(c.use) == "1");
            EXPECT_EQ(dialog->proxyAddressText->IsEnabled(), wxString(c.use) == "1");
            EXPECT_EQ(dialog->proxyPortText->IsEnabled(), wxString(c.use) == "1");
            EXPECT_FALSE(dialog->youTubeHDCheck->GetValue());  // " 1" is not "1"
            EXPECT_EQ(dialog->upscaleRadio->GetSelection(), 0);
            EXPECT_EQ(dialog->sharpSlider->GetValue(), 40);
            EXPECT_EQ(dialog->sharpLabel->GetLabel(), "40");
            EXPECT_EQ(dialog->gammaSlider->GetValue(), 200);
            EXPECT_EQ(dialog->gammaLabel->GetLabel(), "200");
            EXPECT_EQ(dialog->threadsCombo->GetStringSelection(), "4");
            dialog->proxyCheck->SetValue(c.check);
            // SetValue on the box sends no event, so the event is sent by hand to run the handler
            // that enables or disables the address and port fields.
            wxCommandEvent toggled(wxEVT_CHECKBOX, ID_CHECKBOX_PROXY);
            dialog->proxyCheck->GetEventHandler()->ProcessEvent(toggled);
            EXPECT_EQ(dialog->proxyAddressText->IsEnabled(), c.check);
        });
        Menu(ID_MENUITEM_PROXY);
        const NetworkRecord& record = frame->networkSettings;
        EXPECT_EQ(record[NET_PROXY_ADDR], c.address);
        EXPECT_EQ(record[NET_PROXY_PORT], c.port);
        // The use slot follows the box at close and not the stored value; case three goes from "0"
        // to "1".
        EXPECT_EQ(record[NET_USE_PROXY], c.check ? "1" : "0");
        EXPECT_EQ(record[NET_UNUSED3], "keep3");
        EXPECT_EQ(record[NET_UNUSED4], "keep4");
        // " 1" loads as unticked and is written back as "0".
        EXPECT_EQ(record[NET_HD_CHECK], "0");
        EXPECT_EQ(record.rdoUpscale, 0);
        EXPECT_EQ(record.sldSharp, 40);
        EXPECT_EQ(record.sldGamma, 200);
        EXPECT_EQ(record.cmboThreads, 3);
        EXPECT_EQ(PROXY, c.proxy) << c.address << ":" << c.port;
    }
}

TEST_F(SettingsDialogs, NetworkSlidersResetsAndClosing)
{
    // Answered is left out because the buttons and the slider handler need a dialog that is really
    // shown.
    for (Ending ending : {Ending::CloseBox, Ending::Button}) {
        frame->networkSettings = NetworkRecord();
        frame->networkSettings.slots = {"h", "1", "1", "", "", "1"};
        frame->networkSettings.sldSharp = 90;
        frame->networkSettings.sldGamma = 10;
        frame->networkSettings.cmboThreads = 5;
        QueueEdit<dlgProxy>(ending, [ending](dlgProxy* dialog) {
            // The two browser boxes are hidden, while the HD box stays visible.
            EXPECT_FALSE(dialog->FindWindow(ID_CHECKBOX_IE_TOOLBAR_ICON)->IsShown());
            EXPECT_FALSE(dialog->FindWindow(ID_CHECKBOX_IE_EXT_MENU)->IsShown());
            EXPECT_TRUE(dialog->youTubeHDCheck->IsShown());
            EXPECT_TRUE(dialog->threadsCombo->HasFlag(wxCB_READONLY));
            // Moving the slider by code sends no event either, so the event carrying the new value
            // is sent by hand to update the number shown beside it.
            dialog->sharpSlider->SetValue(77);
            wxCommandEvent moved(wxEVT_SLIDER, ID_SLIDER_SHARP);
            moved.SetInt(77);
            dialog->sharpSlider->GetEventHandler()->ProcessEvent(moved);
            EXPECT_EQ(dialog->sharpLabel->GetLabel(), "77");
            // Only on the button ending are the two reset buttons clicked, giving sharpness 25,
            // gamma 128 and the threads entry "default", which is stored as 0.
            if (ending == Ending::Button) {
                ClickButton(dialog, ID_BUTTON_IMAGE_ENHANCE_RESET);
                ClickButton(dialog, ID_BUTTON_THREADS_RESET);
                EXPECT_EQ(dialog->sharpLabel->GetLabel(), "25");
                EXPECT_EQ(dialog->gammaLabel->GetLabel(), "128");
                EXPECT_EQ(dialog->threadsCombo->GetStringSelection(), "default");
            }
            dialog->youTubeHDCheck->SetValue(false);
        });
        Menu(ID_MENUITEM_PROXY);
        const NetworkRecord& record = frame->networkSettings;
        const bool reset = ending == Ending::Button;
        // The close box keeps the moved sharpness of 77 and the loaded gamma and threads.
        EXPECT_EQ(record.sldSharp, reset ? 25 : 77) << int(ending);
        EXPECT_EQ(record.sldGamma, reset ? 128 : 10);
        EXPECT_EQ(record.cmboThreads, reset ? 0 : 5);
        EXPECT_EQ(record[NET_HD_CHECK], "0");
        // The box was ticked with address "h" and port "1".
        EXPECT_EQ(PROXY, "h:1");
    }
}

TEST_F(SettingsDialogs, ProxyAccountWithANulIsRefusedAtCloseAndTheDialogStays)
{
    // The account part of the address holds "%00", the percent-encoded NUL byte.
    frame->networkSettings.slots = {"u:pa%00ss@10.0.0.1", "3128", "1", "", "", "1"};
    // Captured by reference; this is sound because the hook runs within the Menu call below, while
    // the variable is still alive.
    bool stayed = false;
    QueueModalAnswer(wxID_NONE, [&stayed](wxDialog* dialog) {
        dialog->CallAfter([dialog, &stayed] {
            auto* proxy = dynamic_cast<dlgProxy*>(dialog);
            ASSERT_NE(proxy, nullptr);
            QueueModalAnswer(wxID_OK);  // the message
            ClickButton(proxy, wxID_OK);
            // Read right after the first click: the OK that was refused leaves the dialog modal.
            stayed = proxy->IsModal();
            proxy->proxyAddressText->SetValue("u:pass@10.0.0.1");
            ClickButton(proxy, wxID_OK);
            // A fallback so the Menu call returns even when the fixed account does not close the
            // dialog.
            if (proxy->IsModal()) {
                ADD_FAILURE() << "a sendable account did not close the dialog";
                proxy->EndModal(wxID_CANCEL);
            }
        });
    });
    Menu(ID_MENUITEM_PROXY);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(AnsweredDialogs().size(), 1u);
    // The one message shown names the "%00" it refused.
    EXPECT_NE(AnsweredDialogs()[0].find("%00"), std::string::npos) << AnsweredDialogs()[0];
    EXPECT_EQ(frame->networkSettings[NET_PROXY_ADDR], "u:pass@10.0.0.1");
}

TEST(DialogScreenshots, ForALookByEye)
{
    // Each dialog is built directly with no parent, not through the frame's handlers.
    ScratchBundle bundle;  // the about box's logo comes from the working directory
    FakeMainWindowLink link;
    // The about box is given this version with build string "001" to show.
    AppVersion version(1, 0, 1);
    version.SetBuildString("001");
    const long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;
    auto* digest = new dlgDigestPhotoSetting(nullptr, ID_DLGDIGESTPHOTOSETTING, "dlgDigestPhotoSetting");
    // Filled by hand, since here no handler fills the lists before the dialog is shown.
    digest->FillLists();
    // Each dialog is paired with the name used for its picture file.
    const std::pair<wxDialog*, const char*> dialogs[] = {
        {new dlgVistaSetting(nullptr, ID_DLGVISTASETTING, "dlgVistaSetting"), "nico-login"},
        {new dlgYoutubeSetting(nullptr, ID_DLGYOUTUBESETTING, "dlgYoutubeSetting"), "youtube-login"},
        {digest, "digest-photo"},
        {new dlgProxy(nullptr, ID_DLGPROXY, "dlgProxySetting"), "network"},
        {new dlgLinks(nullptr, link, ID_DLGLINKS, "dlgLinks"), "links"},
        {new dlgAbout(nullptr, &version, ID_DLGABOUT, "Quirvel3", wxDefaultPosition, wxSize(600, 270), style), "about"},
    };
    // QUIRVEL_BINARY_DIR comes from the build; the folder is created when it is missing.
    const std::string folder = QUIRVEL_BINARY_DIR "/test-results";
    std::filesystem::create_directories(folder);
    for (const auto& [dialog, name] : dialogs) {
        dialog->Show();
        // The init-capture is needed because a structured binding cannot be captured by a lambda
        // before C++20. The screen is captured only once the dialog is on screen.
        ASSERT_TRUE(WaitUntil([dialog = dialog] { return dialog->IsShownOnScreen(); }));
        // Painted and its events processed before capture, so the picture shows the finished
        // layout.
        dialog->Update();
        ProcessPendingEvents();
        // The import tool takes the whole root window, so the picture holds whatever is on screen,
        // not only the dialog.
        EXPECT_EQ(RunProgram({"import", "-window", "root", folder + "/dialog-" + name + ".png"}), 0);
        // What the picture shows: every control inside its parent, none over another.
        EXPECT_EQ(LayoutFaults(dialog), std::vector<std::string>()) << name;
        // The dialog is destroyed and the events processed before the next dialog is shown.
        dialog->Destroy();
        ProcessPendingEvents();
    }
}

// Checks LayoutFaults itself against a hand-made layout with known faults.
TEST(DialogScreenshots, LayoutCheckSeesWhatALookWouldSee)
{
    auto* dialog = new wxDialog(nullptr, wxID_ANY, "layout", wxDefaultPosition, wxSize(300, 200));
    new wxStaticBox(dialog, wxID_ANY, "box", wxPoint(5, 5), wxSize(200, 100));  // frames what lies in it
    // A button fully inside the static box is not reported as an overlap with that box.
    new wxButton(dialog, 10001, "inside the box", wxPoint(15, 30), wxSize(120, 30));
    (new wxButton(dialog, 10002, "hidden", wxPoint(15, 30), wxSize(120, 30)))->Hide();
    dialog->Show();
    ASSERT_TRUE(WaitUntil([dialog] { return dialog->IsShownOnScreen(); }));
    // The hidden button lies exactly on the visible one and is not reported either.
    EXPECT_EQ(LayoutFaults(dialog), std::vector<std::string>());

    // Traced: 100..180 by 40..70 crosses the first button's 15..135 by 30..60, so the two overlap,
    // while the new button still lies inside the box.
    new wxButton(dialog, 10003, "over", wxPoint(100, 40), wxSize(80, 30));
    const wxSize client = dialog->GetClientSize();
    // Starts 20 pixels short of the right client edge and is 80 wide, so 60 pixels lie outside the
    // dialog.
    new wxButton(dialog, 10004, "out", wxPoint(client.x - 20, 10), wxSize(80, 30));
    const std::vector<std::string> faults = LayoutFaults(dialog);
    // Exactly these two faults are expected, the overlap before the outside one.
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_NE(faults[0].find("\"inside the box\" (15,30 120x30) overlaps wxButton 10003 \"over\""), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("wxButton 10004 \"out\""), std::string::npos) << faults[1];
    EXPECT_NE(faults[1].find("outside wxDialog"), std::string::npos) << faults[1];
    dialog->Destroy();
    ProcessPendingEvents();
}
