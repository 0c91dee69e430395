// The update notice and the self-update against the fake update server and a key
// pair made at test time: the notice's rows and buttons, "Details", a good signed
// update that starts ./AutoUpdate once per file and ends the program, and every
// refused update, which starts nothing.
#include "core/file_helpers.h"
#include "core/wrapper_log.h"
#include "dialogs/dlgUpdate.h"
#include "dialogs/dlgUpdate_ids.h"
#include "tests/gui/update_server_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/update_signing.h"
#include "tests/support/x_windows.h"
#include "tests/support/xdg_open_log.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The platform log's entries of one tool, each as a map.
std::vector<std::map<std::string, std::string>> LoggedBy(const ScratchBundle& bundle, const std::string& tool)
{
    std::vector<std::map<std::string, std::string>> entries;
    std::istringstream log(ReadFile(bundle.PlatformLog()));
    for (std::string line; std::getline(log, line);) {
        std::map<std::string, std::string> entry;
        if (line.find("\"args\": [") != std::string::npos) {  // keep the flat values only
            const size_t start = line.find("\"args\": ["), end = line.find(']', start);
            entry["args"] = line.substr(start + 9, end - start - 9);
            line.erase(start, end - start + 3);
        }
        std::map<std::string, std::string> flat;
        if (ParseFlatJson(line, flat) && flat["tool"] == tool) {
            flat.insert(entry.begin(), entry.end());
            entries.push_back(flat);
        }
    }
    return entries;
}

wxArrayString Texts(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

class UpdateNoticeTest : public UpdateServerTest {
protected:
    std::unique_ptr<dlgUpdate> notice;

    dlgUpdate* Notice(const std::string& latestVersion, const std::string& latestBuild,
                      const std::vector<UpdateItem>& items = {}, const wxArrayString& messages = {},
                      const wxArrayString& urls = {})
    {
        notice = std::make_unique<dlgUpdate>(nullptr, ID_DLGUPDATE, "dlgUpdate");
        wxArrayString addresses, names;
        for (const UpdateItem& item : items) {
            addresses.Add(wxString::FromUTF8(item.url));
            names.Add(wxString::FromUTF8(item.name));
        }
        notice->setLatestBuildInfo(addresses, names);
        notice->setMessages("1_0_1", "001", wxString::FromUTF8(latestVersion), wxString::FromUTF8(latestBuild),
                            messages, urls);
        return notice.get();
    }

    wxButton* Details(int row) { return dynamic_cast<wxButton*>(notice->FindWindow(ID_BUTTON_WEB + row)); }

    void Click(int id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(notice.get());
        notice->ProcessWindowEvent(click);
    }
};

}  // namespace

TEST_F(UpdateNoticeTest, ThreeMessagesWithTheirDetailsButtons)
{
    const XdgOpenLog opened(bundle);

    Notice("1_0_1", "001", {}, Texts({"first", "second &Mnemonic", "third"}),
           Texts({"http://www.quirvel.example/1", "", "http://www.quirvel.example/3"}));
    EXPECT_EQ(6, int(notice->messageGrid->GetItemCount()));
    EXPECT_TRUE(Details(0)->IsShown());
    EXPECT_FALSE(Details(1)->IsShown());
    EXPECT_TRUE(Details(2)->IsShown());
    EXPECT_FALSE(notice->autoUpdateButton->IsShown());
    EXPECT_FALSE(notice->updateNotice->IsShown());
    EXPECT_EQ("1_0_1", notice->latestVersionLabel->GetLabelText());

    Click(ID_BUTTON_WEB + 2);
    EXPECT_TRUE(opened.WaitForOpened("http://www.quirvel.example/3"));
    EXPECT_EQ(opened.Opened(), std::vector<std::string>{"http://www.quirvel.example/3"});

    Notice("1_0_1", "002");  // only the build differs
    EXPECT_TRUE(notice->autoUpdateButton->IsShown());
    EXPECT_TRUE(notice->updateNotice->IsShown());
    EXPECT_EQ(0, int(notice->messageGrid->GetItemCount()));
}

TEST_F(UpdateNoticeTest, ALongMessageIsShownCutWithItsDetailsUnchanged)
{
    const XdgOpenLog opened(bundle);
    const wxString message = wxString('m', 200000);
    Notice("1_0_1", "001", {}, wxArrayString(1, &message), Texts({"http://www.quirvel.example/long"}));
    auto* shown = dynamic_cast<wxTextCtrl*>(notice->messageGrid->GetItem(size_t(0))->GetWindow());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetValue(), wxString('m', 999) + wxString::FromUTF8("\u2026"));
    ASSERT_NE(Details(0), nullptr);
    EXPECT_TRUE(Details(0)->IsShown());
    Click(ID_BUTTON_WEB);
    EXPECT_TRUE(opened.WaitForOpened("http://www.quirvel.example/long"));
}

namespace {

// A signed update of two files served by the fake update server.
class SelfUpdateTest : public UpdateNoticeTest {
protected:
    SigningKey key{bundle.Root()};
    std::vector<std::pair<std::string, std::string>> files = {
        {"Resources---notes.txt.new", "notes of 1.0.2\n"},
        {"cores_macosx---tool.new", "#!/bin/sh\necho tool 1.0.2\n"},
    };
    std::string version = "1_0_2", build = "002";

    void SetUp() override
    {
        EnsureTempDir();  // the main window would have made it
        WriteFile(bundle.MacOS() + "/update-key.pem", key.PublicKeyPem());
    }

    void TearDown() override
    {
        // The tools wait for this test program to end: they are ended here.
        for (auto& entry : LoggedBy(bundle, "AutoUpdate"))
            kill(std::stoi(entry["pid"]), SIGTERM);
    }

    void Publish(const SigningKey& signer)
    {
        const std::string manifest = ManifestText(version, build, files);
        Serve("manifest.txt", manifest);
        Serve("manifest.txt.sig", signer.Sign(manifest));
        for (const auto& [name, content] : files)
            Serve(name, content);
    }

    std::vector<UpdateItem> Items() const
    {
        std::vector<UpdateItem> items;
        for (const auto& file : files)
            items.push_back({ServedAddress(file.first), file.first});
        return items;
    }

    // Runs "Execute auto update" answered Yes; a refusal is answered too. The boxes'
    // parents are kept in boxParents.
    void Execute(const std::vector<UpdateItem>& items, bool refused)
    {
        Notice(version, build, items);
        if (openNotice)
            notice->Show();  // a box stands on a window only when it is on screen
        boxParents.clear();
        const auto noteParent = [this](wxDialog* box) { boxParents.push_back(box->GetParent()); };
        QueueModalAnswer(wxID_YES, noteParent);
        if (refused)
            QueueModalAnswer(wxID_OK, noteParent);
        Click(ID_BUTTON_AUTOUPDATE);
    }
    bool openNotice = false;
    std::vector<wxWindow*> boxParents;

    // Every request for a build file, answered or not.
    std::vector<FakeRequest> BuildFileRequests() const
    {
        std::vector<FakeRequest> found;
        for (const FakeRequest& request : site.Requests())
            for (const auto& file : files)
                if (request["update_file"] == file.first || request["path"].find(file.first) != std::string::npos)
                    found.push_back(request);
        return found;
    }

    // The files left in ./temp/ besides the command wrapper's error output.
    std::vector<std::string> TempFiles() const
    {
        std::vector<std::string> names;
        const auto isLog = [](const fs::path& file) {
            return file.filename() == fs::path(WrapperLogPath().utf8_string()).filename() ||
                   file.filename() == fs::path(SyncWrapperLogPath().utf8_string()).filename();
        };
        for (const auto& entry : fs::directory_iterator(bundle.MacOS() + "/temp"))
            if (!isLog(entry.path()))
                names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

}  // namespace

TEST_F(SelfUpdateTest, AGoodSignedUpdateStartsAutoUpdateForEachFileAndEnds)
{
    Publish(key);
    Execute(Items(), false);
    EXPECT_EQ(0, exitStatus);
    EXPECT_EQ((std::vector<std::string>{"Execute auto update?"}), AnsweredDialogs());
    ASSERT_TRUE(WaitUntil([&] { return LoggedBy(bundle, "AutoUpdate").size() == 2; }));
    std::set<std::string> started;
    for (auto& entry : LoggedBy(bundle, "AutoUpdate"))
        started.insert(entry["args"]);
    EXPECT_EQ((std::set<std::string>{
                  "\"-old\", \"Resources/notes.txt\", \"-new\", \"./temp/Resources---notes.txt.new\", \"-exe\", "
                  "\"Resources/notes.txt\"",
                  "\"-old\", \"cores_macosx/tool\", \"-new\", \"./temp/cores_macosx---tool.new\", \"-exe\", "
                  "\"cores_macosx/tool\""}),
              started);
    EXPECT_EQ("notes of 1.0.2\n", ReadFile(bundle.MacOS() + "/temp/Resources---notes.txt.new"));
}

TEST_F(SelfUpdateTest, EveryRefusedUpdateStartsNothingAndLeavesNoFile)
{
    SigningKey other(bundle.Root());
    const struct {
        const char* name;
        std::function<void(std::vector<UpdateItem>&)> change;
        bool failedDownload = false;  // then the earlier files of the run stay, as after any failed download
        bool fetchesBuildFiles = false;  // false: refused on the manifest, before any build file
    } cases[] = {
        {"a flipped byte",
         [this](std::vector<UpdateItem>&) { Serve(files[1].first, "#!/bin/sh\necho tool 1.0.3\n"); }, false, true},
        {"another key", [&](std::vector<UpdateItem>&) { Publish(other); }},
        {"an older build",
         [this](std::vector<UpdateItem>&) {
             build = "000";
             Publish(key);
         }},
        {"another build than the description's",
         [this](std::vector<UpdateItem>&) {
             build = "003";
             Publish(key);
             build = "002";
         }},
        {"a name the manifest lacks",
         [this](std::vector<UpdateItem>& items) {
             Serve("Snap.new", "x");
             items.push_back({ServedAddress("Snap.new"), "Snap.new"});
         }},
        {"a path outside the bundle",
         [this](std::vector<UpdateItem>& items) {
             files[0].first = "..---..---..---outside.new";
             Publish(key);
             items = Items();
         }},
        {"a target through a link out of the bundle",
         [this](std::vector<UpdateItem>& items) {
             fs::create_directories(bundle.Root() + "/outside");
             fs::create_directory_symlink(bundle.Root() + "/outside", bundle.MacOS() + "/linked");
             files[0].first = "linked---notes.txt.new";
             Publish(key);
             items = Items();
         }},
        {"two names with one target",
         [this](std::vector<UpdateItem>& items) {
             files[0].first = "cores_macosx---tool";
             Publish(key);
             items = Items();
         }},
        // The error page is larger than the file: cut, a failed download.
        {"a 404 page", [this](std::vector<UpdateItem>&) { fs::remove(served + "/" + files[0].first); }, true, true},
        {"a file address",
         [this](std::vector<UpdateItem>& items) { items[0].url = "file://" + served + "/" + files[0].first; },
         true},
        {"an address kept as empty", [this](std::vector<UpdateItem>& items) { items[0].url = ""; }, true},
        {"no manifest", [this](std::vector<UpdateItem>&) { fs::remove(served + "/manifest.txt"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        files = {{"Resources---notes.txt.new", "notes of 1.0.2\n"}, {"cores_macosx---tool.new", "#!/bin/sh\necho tool 1.0.2\n"}};
        build = "002";
        WriteFile(bundle.MacOS() + "/update-key.pem", key.PublicKeyPem());
        Publish(key);
        std::vector<UpdateItem> items = Items();
        c.change(items);
        ClearModalAnswers();
        site.ClearLog();
        Execute(items, true);
        EXPECT_EQ(c.fetchesBuildFiles, !BuildFileRequests().empty());
        EXPECT_EQ(-1, exitStatus);
        EXPECT_EQ((std::vector<std::string>{"Execute auto update?", "auto update cancelled."}), AnsweredDialogs());
        EXPECT_TRUE(LoggedBy(bundle, "AutoUpdate").empty());
        const std::vector<std::string> left = {"_update-manifest.sig", "_update-manifest.txt"};
        EXPECT_EQ(c.failedDownload ? left : std::vector<std::string>(), TempFiles());
        for (const std::string& name : TempFiles())
            fs::remove(bundle.MacOS() + "/temp/" + name);
    }
    EXPECT_TRUE(fs::is_empty(bundle.Root() + "/outside"));
}

TEST_F(SelfUpdateTest, ASecondDownloadThatFailsKeepsTheFirstFileAndStartsNothing)
{
    Publish(key);
    Serve(files[1].first + ".drop", "");
    openNotice = true;
    Execute(Items(), true);
    EXPECT_EQ(-1, exitStatus);
    EXPECT_EQ((std::vector<std::string>{"Execute auto update?", "auto update cancelled."}), AnsweredDialogs());
    // Both boxes stand on the open notice.
    EXPECT_EQ((std::vector<wxWindow*>{notice.get(), notice.get()}), boxParents);
    EXPECT_TRUE(LoggedBy(bundle, "AutoUpdate").empty());
    EXPECT_TRUE(FileExists(bundle.MacOS() + "/temp/" + files[0].first));
    EXPECT_FALSE(FileExists(bundle.MacOS() + "/temp/" + files[1].first));
}

TEST_F(SelfUpdateTest, AnswerNoDownloadsNothing)
{
    Publish(key);
    Notice(version, build, Items());
    QueueModalAnswer(wxID_NO);
    Click(ID_BUTTON_AUTOUPDATE);
    EXPECT_EQ(-1, exitStatus);
    EXPECT_TRUE(RequestsFor("manifest.txt").empty());
}

TEST_F(SelfUpdateTest, WithoutAKeyTheButtonIsOffNothingIsFetchedAndTheNoticeSaysWhy)
{
    const wxString why = "This build cannot install updates: it has no update key.";
    Publish(key);
    Notice(version, build, Items());
    EXPECT_EQ(nullptr, notice->FindWindowByLabel(why));
    EXPECT_TRUE(notice->autoUpdateButton->IsEnabled());

    fs::remove(bundle.MacOS() + "/update-key.pem");
    Notice(version, build, Items());
    ASSERT_NE(nullptr, notice->FindWindowByLabel(why));
    EXPECT_TRUE(notice->FindWindowByLabel(why)->IsShown());
    EXPECT_TRUE(notice->autoUpdateButton->IsShown());
    EXPECT_FALSE(notice->autoUpdateButton->IsEnabled());
    // A click that reaches the handler all the same asks nothing and fetches nothing.
    notice->Show();
    wxWindow* parent = nullptr;
    QueueModalAnswer(wxID_OK, [&parent](wxDialog* box) { parent = box->GetParent(); });
    Click(ID_BUTTON_AUTOUPDATE);
    EXPECT_EQ(std::vector<std::string>{"auto update cancelled."}, AnsweredDialogs());
    EXPECT_EQ(notice.get(), parent);
    EXPECT_TRUE(RequestsFor("manifest.txt").empty());
    EXPECT_TRUE(BuildFileRequests().empty());
    EXPECT_EQ(-1, exitStatus);
}

TEST_F(SelfUpdateTest, AFileLargerThanItsManifestSaysIsCutAndRefused)
{
    const std::string larger(4 << 20, 'x');  // more than the connection's buffers hold
    for (const bool announced : {false, true}) {
        SCOPED_TRACE(announced ? "with its length" : "without its length");
        Publish(key);
        Serve(files[1].first, files[1].second + larger);
        if (announced)
            fs::remove(served + "/" + files[1].first + ".chunked");
        else
            Serve(files[1].first + ".chunked", "");
        ClearModalAnswers();
        site.ClearLog();
        Execute(Items(), true);
        EXPECT_EQ(-1, exitStatus);
        EXPECT_EQ((std::vector<std::string>{"Execute auto update?", "auto update cancelled."}), AnsweredDialogs());
        EXPECT_TRUE(LoggedBy(bundle, "AutoUpdate").empty());
        EXPECT_FALSE(FileExists(bundle.MacOS() + "/temp/" + files[1].first));
        if (!announced) {  // curl stopped reading it, one byte past the size
            ASSERT_TRUE(WaitUntil([&] { return RequestsFor(files[1].first).size() == 1; }));
            EXPECT_EQ("true", RequestsFor(files[1].first)[0]["disconnected"]);
        }
    }
}

// The page fetches' 180 s cap would cut this file; a build file has only its size
// and a stall limit.
TEST_F(SelfUpdateTest, AFileSlowerThanThePageCapStillInstalls)
{
    files[1].second = "#!/bin/sh\n" + std::string(185 * 20480, '#') + "\n";  // about 185 s at 20 KB/s
    Publish(key);
    Serve(files[1].first + ".slow", "");
    Execute(Items(), false);
    EXPECT_EQ(0, exitStatus);
    ASSERT_TRUE(WaitUntil([&] { return LoggedBy(bundle, "AutoUpdate").size() == 2; }));
    EXPECT_EQ(files[1].second, ReadFile(bundle.MacOS() + "/temp/" + files[1].first));
}

namespace {

struct Pixels {
    long dark = -1, all = -1;  // -1: no such window on screen
};

// The top-level window with the title as the display shows it now: how many of its
// pixels are dark, of all.
Pixels PixelsOnScreen(const std::string& titlePattern, const std::string& folder)
{
    const std::string window = VisibleWindow(getpid(), titlePattern);
    const std::string shot = folder + "/busy-notice.png";
    std::string counts;
    if (window.empty() || RunProgram({"import", "-window", window, shot}) != 0 ||
        RunProgram({"convert", shot, "-colorspace", "Gray", "-threshold", "50%", "-format",
                    "%[fx:round(w*h*(1-mean))] %[fx:w*h]", "info:"}, &counts) != 0)
        return {};
    Pixels pixels;
    std::istringstream(counts) >> pixels.dark >> pixels.all;
    return pixels;
}

}  // namespace

// The toolkit draws a window only once the display has mapped and exposed it; the
// download blocks the event loop, so the text must be drawn before it starts.
TEST_F(SelfUpdateTest, TheBusyNoticeShowsItsTextWhileTheDownloadIsHeld)
{
    Publish(key);
    Serve("manifest.txt.hold", "");
    Pixels seen;  // written by the watcher only, read after it has ended
    std::thread watcher([&] {
        const auto held = [&] {
            for (const FakeRequest& request : site.Requests())
                if (request["path"].size() >= 13 && request["path"].rfind("/manifest.txt") == request["path"].size() - 13)
                    return true;
            return false;
        };
        for (int waited = 0; waited < 20000 && !held(); waited += 20)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (held())
            seen = PixelsOnScreen("(frmWait|Please Wait)", bundle.Root());
        site.Release("update/manifest.txt");
    });
    Execute(Items(), false);
    watcher.join();
    // "Wait a moment, please." in dark letters on the light frame: hundreds of dark
    // pixels; a frame not drawn yet is dark all over.
    EXPECT_GT(seen.dark, 100);
    EXPECT_LT(seen.dark, seen.all / 4);
    EXPECT_EQ(0, exitStatus);
}
