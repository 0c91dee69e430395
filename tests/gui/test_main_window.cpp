// The real main window under Xvfb, in a scratch bundle: its controls, the handlers
// of its own layout, what it keeps across a restart (settings file and Secret
// Service), the locator file, the start arguments, the clean-up of ./temp/ and the
// erasing of every setting.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "core/config_store.h"
#include "core/curl_common.h"
#include "core/exit_hook.h"
#include "core/event_ids.h"
#include "core/proc_launcher_base.h"
#include "core/text_helpers.h"
#include "platform/linux_startup.h"
#include "site/CurlDownloader.h"
#include "site/CurlParam.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test.h"
#include "tests/support/proxy_guard.h"
#include "tests/support/scratch_bundle.h"
#include "tests/support/window_layout.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/generic/statbmpg.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <cstdlib>
#include <stdlib.h>
#include <filesystem>
#include <memory>
#include <set>

namespace fs = std::filesystem;

namespace {

int exitStatus = -1;

void RecordExit(int status)
{
    exitStatus = status;
}

std::string Utf8(const wxString& text)
{
    return text.utf8_string();
}

// Every descendant of a window of type T.
template <typename T>
void Collect(wxWindow* window, std::vector<T*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* typed = dynamic_cast<T*>(child))
            found.push_back(typed);
        Collect(child, found);
    }
}

template <typename T>
std::set<std::string> LabelsOf(wxWindow* window)
{
    std::vector<T*> controls;
    Collect(window, controls);
    std::set<std::string> labels;
    for (T* control : controls)
        labels.insert(Utf8(control->GetLabelText()));
    return labels;
}

std::vector<std::string> EntriesOf(const wxChoice* choice)
{
    std::vector<std::string> entries;
    for (unsigned i = 0; i < choice->GetCount(); ++i)
        entries.push_back(Utf8(choice->GetString(i)));
    return entries;
}

void Click(wxWindow* control, wxEventType type, int selection = 0)
{
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(selection);
    control->ProcessWindowEvent(event);
}

void StartWith(std::vector<std::string> argv)
{
    std::vector<char*> pointers;
    for (std::string& argument : argv)
        pointers.push_back(argument.data());
    PrepareLinuxStart(int(pointers.size()), pointers.data());
}

void Menu(wxFrame* frame, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
}

class MainWindowTest : public testing::Test {
protected:
    ScratchBundle bundle;
    frmMain* frame = nullptr;

    void SetUp() override
    {
        WriteFile(bundle.MacOS() + "/cores_macosx/Transcoding-ipad.ini",
                  ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/Transcoding-ipad.ini"));
        AppArgv0 = bundle.Program();
        exitStatus = -1;
        SetExitHook(RecordExit);
    }

    void TearDown() override
    {
        Close();
        SetExitHook(nullptr);
        StartWith({bundle.Program()});
    }

    frmMain* Open()
    {
        frame = new frmMain(nullptr, ID_FRMMAIN);
        return frame;
    }

    void Close()
    {
        if (!frame)
            return;
        frame->Destroy();
        wxTheApp->ProcessIdle();  // deletes the frame now: its destructor saves
        EXPECT_EQ(wxWindow::FindWindowById(ID_FRMMAIN), nullptr);
        frame = nullptr;
    }

    frmMain* Restart()
    {
        Close();
        return Open();
    }

    // The settings file as the next start will read it.
    std::unique_ptr<wxFileConfig> StoredSettings() { return std::unique_ptr<wxFileConfig>(OpenSettingsStore()); }

    void StoreSetting(const wxString& key, const wxString& value)
    {
        auto config = StoredSettings();
        config->Write(key, value);
    }
};

}  // namespace

TEST_F(MainWindowTest, FirstStartShowsTheDefaults)
{
    Open();
    EXPECT_EQ(Config != nullptr, true);
    EXPECT_EQ(frame->GetTitle(), "Quirvel3 for iPad");
    EXPECT_EQ(frame->outputFolderText->GetValue(), wxString(bundle.Home() + "/Desktop"));
    EXPECT_EQ(frame->outputFormatChoice->GetSelection(), 2);
    EXPECT_EQ(frame->fileNameChoice->GetSelection(), 0);
    EXPECT_EQ(frame->youTubeQualityChoice->GetStringSelection(), "YouTubeMP4");
    EXPECT_EQ(frame->mainNotebook->GetSelection(), 0);
    EXPECT_TRUE(frame->keepAspectCheck->GetValue());
    EXPECT_TRUE(frame->saveFlvCheck->GetValue());
    EXPECT_FALSE(frame->imageEnhanceCheck->GetValue());
    EXPECT_FALSE(frame->digestPhotoCheck->GetValue());
    EXPECT_FALSE(frame->simpleSyncCheck->GetValue());
    EXPECT_FALSE(frame->batchSyncCheck->GetValue());
    const DigestRecord digest = {"160", "120", "4", "4", "0", "1", "1", ""};
    EXPECT_EQ(frame->digestSettings, digest);
    EXPECT_EQ(frame->networkSettings.sldSharp, 25);
    EXPECT_EQ(frame->networkSettings.sldGamma, 128);
    EXPECT_EQ(frame->networkSettings.rdoUpscale, 1);
    EXPECT_EQ(frame->networkSettings.cmboThreads, 0);
    EXPECT_EQ(PROXY, "");

    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->iPadLogoBitmap->IsShown());
    EXPECT_FALSE(frame->logoBitmap->IsShown());
    EXPECT_FALSE(frame->pspLogoBitmap->IsShown());
    EXPECT_FALSE(frame->iPodLogoBitmap->IsShown());
    EXPECT_FALSE(frame->hdMark->IsShown());
    EXPECT_EQ(frame->searchSite, 1);  // no stored results: YouTube
    EXPECT_EQ(frame->GetDefaultItem(), frame->recButton);
    EXPECT_TRUE(frame->recButton->IsEnabled());
    EXPECT_FALSE(frame->stopButton->IsEnabled());
    EXPECT_TRUE(frame->saveFlvCheck->IsEnabled());  // not the first preset
    EXPECT_TRUE(wxDirExists("./temp"));
    EXPECT_TRUE(wxDirExists("./data"));
    EXPECT_EQ(fs::status("./temp").permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(MainWindowTest, ControlsCarryTheirIdsLabelsAndTips)
{
    Open();
    struct Control {
        wxWindow* window;
        int id;
        const char* label;  // empty: a picture or a text
        const char* tip;
    };
    const Control controls[] = {
        {frame->mainNotebook, 10000, "", ""},
        {frame->addLinksButton, 10079, "Add links from page", "Add links from page"},
        {frame->logoBitmap, 10065, "", ""},
        {frame->pspLogoBitmap, 10007, "", ""},
        {frame->iPodLogoBitmap, 10066, "", ""},
        {frame->iPadLogoBitmap, 10089, "", ""},
        {frame->simpleTitleLabel, wxID_STATIC, "Contents Title", ""},
        {frame->simpleUrlText, 10031, "", ""},
        {frame->FindWindow(10036), 10036, "Syn", "Syn"},
        {frame->simpleSyncCheck, 10010, "Sync Browser", "Sync Browser"},
        {frame->movieInfoText, 10033, "", ""},
        {frame->batchTitleLabel, wxID_STATIC, "Contents Title", ""},
        {frame->batchUrlText, 10035, "", ""},
        {frame->batchSyncButton, 10032, "Syn", "Syn"},
        {frame->batchSyncCheck, 10011, "Sync Browser", "Sync Browser"},
        {frame->addBatchButton, 10037, "Add batch download list", "Add batch download list"},
        {frame->batchList, 10083, "", ""},
        {frame->clearButton, 10039, "Clear", "Clear"},
        {frame->searchWordsCombo, 10038, "", ""},
        {frame->spaceChoice, 10008, "", ""},
        {frame->nicoSearchButton, 10041, "NicoNico-Douga", "Search for NicoNico-Douga"},
        {frame->nicoSiteMark, wxID_STATIC, "", ""},
        {frame->youTubeSearchButton, 10057, "YouTube", "Search for YouTube"},
        {frame->youTubeSiteMark, wxID_STATIC, "", ""},
        {frame->sortChoice, 10046, "", ""},
        {frame->batchSelectChoice, 10047, "", ""},
        {frame->hitsLabel, wxID_STATIC, "0 Hits", ""},
        {frame->thumbnailBitmap, 10059, "", ""},
        {frame->resultGrid, 10044, "", ""},
        {frame->outputFolderText, 10049, "", ""},
        {frame->folderButton, 10050, "", "Select Folder"},
        {frame->playButton, 10064, "", "Play"},
        {frame->outputFormatChoice, 10051, "", ""},
        {frame->fileNameChoice, 10052, "", ""},
        {frame->hdMark, wxID_STATIC, "", ""},
        {frame->youTubeQualityChoice, 10070, "", ""},
        {frame->stopButton, 10055, "", "Stop"},
        {frame->recButton, 10056, "", "Rec Start"},
        {frame->saveFlvCheck, 10053, "Save FLV", "Save FLV"},
        {frame->keepAspectCheck, 10082, "Keep Aspect", "Keep Aspect"},
        {frame->imageEnhanceCheck, 10092, "Image Enhance", "Image Enhance (for H264)"},
        {frame->digestPhotoCheck, 10054, "Digest photo", "Digest photo"},
        {frame->statusBar, 10069, "", ""},
    };
    for (const Control& c : controls) {
        ASSERT_NE(c.window, nullptr) << c.id << " " << c.label;
        EXPECT_EQ(c.window->GetId(), c.id) << c.label;
        if (*c.label) {
            EXPECT_EQ(wxControl::RemoveMnemonics(c.window->GetLabel()), c.label);
        }
        EXPECT_EQ(c.window->GetToolTipText(), c.tip) << c.id;
    }
    EXPECT_EQ(frame->iPadLogoBitmap->GetSize(), wxSize(344, 32));
    EXPECT_EQ(frame->hdMark->GetBitmap().GetSize(), wxSize(20, 11));
    EXPECT_TRUE(frame->stopButton->GetBitmapDisabled().IsOk());
    EXPECT_TRUE(frame->recButton->GetBitmapDisabled().IsOk());
    EXPECT_EQ(frame->statusBar->GetFieldsCount(), 1);
    EXPECT_EQ(frame->GetStatusBar(), frame->statusBar);

    // Texts with a literal "&" show it as it is.
    const std::set<std::string> texts = LabelsOf<wxStaticText>(frame);
    for (const char* text : {"Movie URL    Click [ Sync Browser] Button or Drag & Drop text", "Retrieval words",
                             "Space", "Sort", "Batch DL Select",
                             "Retrieval Result ( Colmun Click = Select, Duble Click = Watch )", "Output Folder",
                             "Output Format", "File name format", "YouTube download"})
        EXPECT_EQ(texts.count(text), 1u) << text;
    const std::set<std::string> boxes = LabelsOf<wxStaticBox>(frame);
    EXPECT_EQ(boxes.count("Movie Information"), 1u);
    EXPECT_EQ(boxes.count("Batch download list   D&D to add, Del key to remove"), 1u);

    ASSERT_EQ(frame->mainNotebook->GetPageCount(), 3u);
    const int panels[] = {10020, 10034, 10040};
    const char* tabs[] = {"Simple Download", "Batch Download", "Retrieval Download"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->mainNotebook->GetPage(i)->GetId(), panels[i]);
        EXPECT_EQ(frame->mainNotebook->GetPageText(i), tabs[i]);
    }
}

TEST_F(MainWindowTest, MenusHoldTheirItems)
{
    Open();
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    EXPECT_EQ(bar->GetMenu(0), frame->fileMenu);
    EXPECT_EQ(bar->GetMenu(1), frame->helpMenu);
    EXPECT_EQ(bar->GetMenuLabel(0), "&File");
    EXPECT_EQ(bar->GetMenuLabel(1), "&Help");

    struct Item {
        wxMenu* menu;
        int id;  // wxID_SEPARATOR for a separator
        const char* label;
    };
    const Item items[] = {
        {frame->fileMenu, 10067, "&Youtube Login setting"},  {frame->fileMenu, 10003, "&Nico Login setting"},
        {frame->fileMenu, wxID_SEPARATOR, ""},               {frame->fileMenu, 10002, "&Digest photo setting"},
        {frame->fileMenu, 10063, "&Proxy Setting"},          {frame->fileMenu, wxID_SEPARATOR, ""},
        {frame->fileMenu, 10088, "&Firefox Plugin Install"}, {frame->fileMenu, 10001, "&Initialize Setting"},
        {frame->fileMenu, wxID_SEPARATOR, ""},               {frame->fileMenu, 10004, "&Quit"},
        {frame->helpMenu, 10005, "&Manual"},                 {frame->helpMenu, 10009, "&Support"},
        {frame->helpMenu, 10006, "&Update"},                 {frame->helpMenu, wxID_ABOUT, "&About"},
    };
    size_t index[2] = {0, 0};
    for (const Item& item : items) {
        const int m = item.menu == frame->fileMenu ? 0 : 1;
        wxMenuItem* shown = item.menu->FindItemByPosition(index[m]++);
        EXPECT_EQ(shown->GetId(), item.id) << item.label;
        if (item.id == wxID_SEPARATOR)
            continue;
        EXPECT_EQ(shown->GetItemLabel(), item.label);
        if (item.id != wxID_ABOUT) {  // the toolkit gives its standard ids a help text of its own
            EXPECT_EQ(shown->GetHelp(), "");
        }
        EXPECT_EQ(shown->GetAccel(), nullptr) << item.label;
    }
    EXPECT_EQ(frame->fileMenu->GetMenuItemCount(), index[0]);
    EXPECT_EQ(frame->helpMenu->GetMenuItemCount(), index[1]);
}

TEST_F(MainWindowTest, ChoicesAndGridStartAsBuilt)
{
    Open();
    EXPECT_EQ(EntriesOf(frame->outputFormatChoice),
              (std::vector<std::string>{"Original file", "iPad H.264", "iPad H.264 (high quality)"}));
    EXPECT_EQ(EntriesOf(frame->fileNameChoice),
              (std::vector<std::string>{"Video Title", "Video Title (n)", "Video Title (id)", "VideoID", "DateTime"}));
    EXPECT_EQ(EntriesOf(frame->youTubeQualityChoice),
              (std::vector<std::string>{"YouTubeFLV", "YouTubeMP4", "YouTubeHD", "YouTubeFULLHD"}));
    EXPECT_EQ(EntriesOf(frame->spaceChoice), (std::vector<std::string>{"default", "AND", "OR"}));
    EXPECT_EQ(EntriesOf(frame->sortChoice),
              (std::vector<std::string>{"DL ASC", "DL DESC", "DATE ASC", "DATE DESC", "REF ASC", "REF DESC",
                                        "SEC ASC", "SEC DESC", "TITLE ASC", "TITLE DESC"}));

    const std::vector<std::string> select = EntriesOf(frame->batchSelectChoice);
    ASSERT_EQ(select.size(), 111u);
    EXPECT_EQ(select[0], "select nothing");
    EXPECT_EQ(select[1], "select 1 hits high rank");
    EXPECT_EQ(select[4], "select 10 hits high rank");
    EXPECT_EQ(select[10], "select 1000 hits high rank");
    EXPECT_EQ(select[11], "select 1% high rank");
    EXPECT_EQ(select[109], "select 99% high rank");
    EXPECT_EQ(select[110], "select all");

    wxGrid* grid = frame->resultGrid;
    EXPECT_EQ(grid->GetNumberRows(), 0);
    EXPECT_EQ(grid->GetNumberCols(), 6);
    EXPECT_EQ(grid->GetRowLabelSize(), 0);
    EXPECT_EQ(grid->GetColLabelSize(), 24);
    EXPECT_EQ(grid->GetSelectionMode(), wxGrid::wxGridSelectRows);
    EXPECT_EQ(grid->GetMinSize(), wxSize(620, 200));
    const char* labels[] = {"DL", "Date", "REF", "SEC", "Movie Title", "Movie DESC"};
    const int widths[] = {10, 80, 60, 60, 500, 1500};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(grid->GetColLabelValue(i), labels[i]);
        EXPECT_GE(grid->GetColSize(i), widths[i]) << labels[i];  // at least as specified
    }
}

TEST_F(MainWindowTest, EnableGUIFollowsTheRunAndTheFirstPreset)
{
    Open();
    wxWindow* const runLocked[] = {frame->outputFolderText, frame->folderButton,    frame->outputFormatChoice,
                                   frame->fileNameChoice,   frame->youTubeQualityChoice, frame->digestPhotoCheck,
                                   frame->recButton};
    wxWindow* const firstPresetLocked[] = {frame->saveFlvCheck, frame->keepAspectCheck, frame->imageEnhanceCheck};

    frame->outputFormatChoice->SetSelection(0);
    frame->saveFlvCheck->SetValue(false);
    frame->movieInfoText->SetValue("title and description");
    frame->EnableGUI(false);
    for (wxWindow* control : runLocked)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    for (wxWindow* control : firstPresetLocked)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    EXPECT_TRUE(frame->saveFlvCheck->GetValue());
    EXPECT_EQ(frame->movieInfoText->GetValue(), "");
    EXPECT_TRUE(frame->simpleUrlText->IsEnabled());  // untouched during a run
    EXPECT_TRUE(frame->batchList->IsEnabled());
    EXPECT_TRUE(frame->playButton->IsEnabled());

    frame->EnableGUI(true);
    for (wxWindow* control : runLocked)
        EXPECT_TRUE(control->IsEnabled()) << control->GetId();
    for (wxWindow* control : firstPresetLocked)
        EXPECT_FALSE(control->IsEnabled()) << control->GetId();
    EXPECT_FALSE(frame->stopButton->IsEnabled());

    frame->outputFormatChoice->SetSelection(2);
    frame->saveFlvCheck->SetValue(false);
    frame->movieInfoText->SetValue("kept");
    frame->EnableGUI(true);
    for (wxWindow* control : firstPresetLocked)
        EXPECT_TRUE(control->IsEnabled()) << control->GetId();
    EXPECT_FALSE(frame->saveFlvCheck->GetValue());
    EXPECT_EQ(frame->movieInfoText->GetValue(), "kept");
}

TEST_F(MainWindowTest, ChoosingAPresetLocksOrUnlocksItsOptions)
{
    Open();
    frame->saveFlvCheck->SetValue(false);
    frame->outputFormatChoice->SetSelection(0);
    Click(frame->outputFormatChoice, wxEVT_CHOICE, 0);
    EXPECT_TRUE(frame->saveFlvCheck->GetValue());
    EXPECT_FALSE(frame->saveFlvCheck->IsEnabled());
    EXPECT_FALSE(frame->keepAspectCheck->IsEnabled());
    EXPECT_FALSE(frame->imageEnhanceCheck->IsEnabled());

    frame->outputFormatChoice->SetSelection(2);
    Click(frame->outputFormatChoice, wxEVT_CHOICE, 2);
    EXPECT_TRUE(frame->saveFlvCheck->GetValue());  // leaving the first preset keeps the tick
    EXPECT_TRUE(frame->saveFlvCheck->IsEnabled());
    EXPECT_TRUE(frame->keepAspectCheck->IsEnabled());
    EXPECT_TRUE(frame->imageEnhanceCheck->IsEnabled());
}

TEST_F(MainWindowTest, PageChangeMovesTheDefaultButton)
{
    Open();
    frame->ShowHDMark(true);
    frame->mainNotebook->SetSelection(2);
    EXPECT_FALSE(frame->hdMark->IsShown());
    EXPECT_EQ(frame->GetDefaultItem(), frame->youTubeSearchButton);

    frame->searchSite = 2;  // after a niconico search
    frame->mainNotebook->SetSelection(0);
    EXPECT_EQ(frame->GetDefaultItem(), frame->recButton);
    frame->mainNotebook->SetSelection(2);
    EXPECT_EQ(frame->GetDefaultItem(), frame->nicoSearchButton);
    frame->mainNotebook->SetSelection(1);
    EXPECT_EQ(frame->GetDefaultItem(), frame->recButton);

    frame->searchSite = 0;  // no known site: the default button stays
    frame->mainNotebook->SetSelection(2);
    EXPECT_EQ(frame->GetDefaultItem(), frame->recButton);
}

TEST_F(MainWindowTest, ResizeHidesTheThumbnailOnlyOnTheSearchPage)
{
    Open();
    auto resize = [this] {
        wxSizeEvent event(frame->GetSize(), frame->GetId());
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    frame->thumbnailBitmap->Show();
    for (int page : {0, 1}) {
        frame->mainNotebook->SetSelection(page);
        resize();
        EXPECT_TRUE(frame->thumbnailBitmap->IsShown()) << page;
    }
    frame->mainNotebook->SetSelection(2);
    resize();
    EXPECT_FALSE(frame->thumbnailBitmap->IsShown());
}

TEST_F(MainWindowTest, StatusTextsFillTheStatusFieldAndTitle)
{
    Open();
    frame->ShowStatus("Downloading: 42%");
    EXPECT_EQ(frame->statusBar->GetStatusText(0), "Downloading: 42%");
    EXPECT_EQ(frame->GetTitle(), "Downloading: 42%");
    frame->SetStatusField0("wait a minute.");
    EXPECT_EQ(frame->statusBar->GetStatusText(0), "wait a minute.");
    EXPECT_EQ(frame->GetTitle(), "Downloading: 42%");
    frame->ShowStatus("");
    EXPECT_EQ(frame->statusBar->GetStatusText(0), "");
    EXPECT_EQ(frame->GetTitle(), "");
}

TEST_F(MainWindowTest, ClearButtonEmptiesTheBatchList)
{
    Open();
    frame->batchList->SetValue("http://www.youtube.com/watch?v=a\nhttp://www.youtube.com/watch?v=b\n");
    Click(frame->clearButton, wxEVT_BUTTON);
    EXPECT_EQ(frame->batchList->GetValue(), "");
}

TEST_F(MainWindowTest, PicturesComeByTheirExactNames)
{
    Open();
    EXPECT_TRUE(frame->GetBitmapResource("hd.png").IsOk());
    EXPECT_TRUE(frame->GetBitmapResource("QuirveliPadLogo.png").IsOk());
    EXPECT_FALSE(frame->GetBitmapResource("HD.png").IsOk());
    EXPECT_FALSE(frame->GetBitmapResource("Transcoding-ipad.ini").IsOk());
    EXPECT_FALSE(frame->GetIconResource("hd.png").IsOk());
    // The thumbnail's release reaches the window through its own route.
    EXPECT_TRUE(frame->thumbnailBitmap->Disconnect(ID_BITMAP_THUMBNAIL, wxEVT_LEFT_UP,
                                                   wxMouseEventHandler(frmMain::OnLeftUp), nullptr, frame));
}

TEST_F(MainWindowTest, WorkersReachTheWindowThroughItsLink)
{
    Open();
    MainWindowLink* link = frame;
    // Both downloaders are handed the window, the search's too, whose events go to its box.
    EXPECT_EQ(&frame->downloader->MainWindow(), link);
    EXPECT_EQ(&frame->searchDownloader->MainWindow(), link);
    EXPECT_EQ(link->GetOutputFormatSelection(), 2);
    EXPECT_EQ(link->GetYouTubeQualitySelection(), 1);
    EXPECT_TRUE(link->IsKeepAspectChecked());
    EXPECT_TRUE(link->UseYouTubeHDCheck());
    frame->networkSettings[NET_HD_CHECK] = "0";
    EXPECT_FALSE(link->UseYouTubeHDCheck());

    link->SetCurrentInputFile("/out/a.flv");
    link->SetCurrentOutputFile("/out/a.mp4");
    EXPECT_EQ(frame->currentInputFile, "/out/a.flv");
    EXPECT_EQ(frame->currentOutputFile, "/out/a.mp4");
    link->AddToErrorList("http://www.youtube.com/watch?v=a");
    link->AddToErrorList("/out/b.flv");
    link->AddToErrorList("http://www.youtube.com/watch?v=a");
    EXPECT_EQ(frame->errorList.size(), 2u);
    link->ShowHDMark(true);
    EXPECT_TRUE(frame->hdMark->IsShown());
    link->EnableStopButton(true);
    EXPECT_TRUE(frame->stopButton->IsEnabled());
    link->ShowStatus("Can not download HD movie.");
    EXPECT_EQ(frame->GetTitle(), "Can not download HD movie.");
}

TEST_F(MainWindowTest, DialogsReachTheWindowThroughItsLink)
{
    Open();
    MainWindowLink* link = frame;
    EXPECT_EQ(&link->GetNicoLogin(), &frame->nicoLogin);
    EXPECT_EQ(&link->GetYouTubeLogin(), &frame->youTubeLogin);
    EXPECT_EQ(&link->GetServerParams(), frame->serverParams.get());

    // The batch page, with what its page change does: Rec is the default button again.
    frame->mainNotebook->SetSelection(CurlParam::MODE_RETRIEVAL);
    ASSERT_EQ(frame->GetDefaultItem(), frame->youTubeSearchButton);
    link->SelectMainPage(CurlParam::MODE_BATCH);
    EXPECT_EQ(frame->mainNotebook->GetSelection(), CurlParam::MODE_BATCH);
    EXPECT_EQ(frame->GetDefaultItem(), frame->recButton);

    // Queued, and handled later in the order of queuing.
    link->PostCommandEvent(ID_CURL_DOWNLOAD_MESSAGE, "first", 0);
    link->PostCommandEvent(ID_CURL_DOWNLOAD_MESSAGE, "second", 0);
    EXPECT_NE(frame->GetTitle(), "second");
    ProcessPendingEvents();
    EXPECT_EQ(frame->GetTitle(), "second");
}

TEST_F(MainWindowTest, BatchEntriesStartOnALineOfTheirOwn)
{
    Open();
    const struct {
        const char* list;
        const char* url;
        const char* after;
    } cases[] = {
        {"", "http://a", "http://a\n"},
        {"http://x", "http://a", "http://x\nhttp://a\n"},
        {"http://x\n", "http://a", "http://x\nhttp://a\n"},
        {"http://x\n\n", "http://a", "http://x\n\nhttp://a\n"},
        {"", "", "\n"},
        {"http://x", "http://a\nhttp://b", "http://x\nhttp://a\nhttp://b\n"},
    };
    for (const auto& c : cases) {
        frame->batchList->ChangeValue(c.list);
        EXPECT_TRUE(static_cast<MainWindowLink*>(frame)->AddDownloadEntryBatch(c.url));
        EXPECT_EQ(Utf8(frame->batchList->GetValue()), c.after) << c.list << " + " << c.url;
    }
}

TEST_F(MainWindowTest, SettingsSurviveARestart)
{
    Open();
    frame->mainNotebook->SetSelection(1);
    frame->simpleUrlText->SetValue("http://www.youtube.com/watch?v=abc");
    frame->batchUrlText->SetValue("not written");
    frame->outputFolderText->SetValue("/srv/videos");
    frame->outputFormatChoice->SetSelection(1);
    frame->fileNameChoice->SetSelection(3);
    frame->simpleSyncCheck->SetValue(true);
    frame->keepAspectCheck->SetValue(false);
    frame->imageEnhanceCheck->SetValue(true);
    frame->saveFlvCheck->SetValue(false);
    frame->digestPhotoCheck->SetValue(true);
    frame->spaceChoice->SetSelection(1);
    frame->sortChoice->SetSelection(5);
    frame->batchSelectChoice->SetSelection(12);
    frame->youTubeQualityChoice->SetSelection(3);
    frame->keywordCount = 2;
    frame->digestSettings[DIGEST_WIDTH] = "320";
    frame->digestSettings[DIGEST_POSTFIX] = "_sheet";
    frame->nicoLogin[NICO_MAIL] = "me@example.com";
    frame->nicoLogin[NICO_PREMIUM] = "1";
    frame->youTubeLogin[YOUTUBE_MAIL] = "tube";
    frame->youTubeLogin[YOUTUBE_SAVE_MAIL] = "0";
    frame->networkSettings[NET_PROXY_ADDR] = "10.0.0.1";
    frame->networkSettings[NET_PROXY_PORT] = "3128";
    frame->networkSettings[NET_USE_PROXY] = "1";
    frame->networkSettings.sldGamma = 140;

    Restart();
    EXPECT_EQ(frame->mainNotebook->GetSelection(), 1);
    EXPECT_EQ(frame->simpleUrlText->GetValue(), "http://www.youtube.com/watch?v=abc");
    EXPECT_EQ(frame->batchUrlText->GetValue(), "http://www.youtube.com/watch?v=abc");
    EXPECT_EQ(frame->outputFolderText->GetValue(), "/srv/videos");
    EXPECT_EQ(frame->outputFormatChoice->GetSelection(), 1);
    EXPECT_EQ(frame->fileNameChoice->GetSelection(), 3);
    EXPECT_TRUE(frame->simpleSyncCheck->GetValue());
    EXPECT_TRUE(frame->batchSyncCheck->GetValue());
    EXPECT_FALSE(frame->keepAspectCheck->GetValue());
    EXPECT_TRUE(frame->imageEnhanceCheck->GetValue());
    EXPECT_FALSE(frame->saveFlvCheck->GetValue());
    EXPECT_FALSE(frame->digestPhotoCheck->GetValue());  // starts off at every start
    EXPECT_EQ(frame->spaceChoice->GetSelection(), 1);
    EXPECT_EQ(frame->sortChoice->GetSelection(), 5);
    EXPECT_EQ(frame->batchSelectChoice->GetSelection(), 12);
    EXPECT_EQ(frame->youTubeQualityChoice->GetSelection(), 3);
    EXPECT_EQ(frame->keywordCount, 2);
    EXPECT_EQ(frame->digestSettings[DIGEST_WIDTH], "320");
    EXPECT_EQ(frame->digestSettings[DIGEST_POSTFIX], "_sheet");
    EXPECT_EQ(frame->nicoLogin[NICO_MAIL], "me@example.com");
    EXPECT_EQ(frame->nicoLogin[NICO_PREMIUM], "1");
    EXPECT_EQ(frame->youTubeLogin[YOUTUBE_MAIL], "");  // its save flag was off
    EXPECT_EQ(frame->youTubeLogin[YOUTUBE_SAVE_MAIL], "0");
    EXPECT_EQ(frame->networkSettings.sldGamma, 140);
    EXPECT_EQ(PROXY, "10.0.0.1:3128");

    // Only the first page's box is written back.
    frame->simpleSyncCheck->SetValue(false);
    frame->batchSyncCheck->SetValue(true);
    Restart();
    EXPECT_FALSE(frame->batchSyncCheck->GetValue());
    wxString day;
    StoredSettings()->Read("param/LastUsedDay", &day);
    EXPECT_EQ(day, wxDateTime::Now().Format("%x"));
}

// The toolkit asserted on these lines before the window opened; the harness turns
// any assertion or pop-up into a failure.
TEST_F(MainWindowTest, BrokenSettingsFileOpensWithoutAPopUp)
{
    fs::create_directories(fs::path(Utf8(SettingsFileName())).parent_path());
    WriteFile(Utf8(SettingsFileName()),
              "[param]\r\nNameRule=2\r\n=orphan\n[other]\nX=1\n[param]\nKeepFLV=0\nSourceURL=http://a/\rb\n"
              "not a setting\n[param\nEncode=1\n");
    Open();

    EXPECT_TRUE(AnsweredDialogs().empty());
    EXPECT_EQ(frame->fileNameChoice->GetSelection(), 2);
    EXPECT_FALSE(frame->saveFlvCheck->GetValue());
    EXPECT_EQ(frame->simpleUrlText->GetValue(), "http://a/b");
    EXPECT_EQ(frame->outputFormatChoice->GetSelection(), 1);
    EXPECT_TRUE(frame->keepAspectCheck->GetValue()) << "an absent key takes its default";
    const std::string file = ReadFile(Utf8(SettingsFileName()));
    EXPECT_EQ(file.find('\r'), std::string::npos);
    EXPECT_EQ(file.find("orphan"), std::string::npos);
}

TEST_F(MainWindowTest, StoredPositionsOutOfRangeSelectTheFirstEntry)
{
    for (const char* position : {"200", "-1"}) {
        for (const char* key : {"param/DownloadMode", "param/Encode", "param/NameRule", "param/SearchMode2",
                                "param/CombSort", "param/AutoSelect", "param/YouTubeMP4"})
            StoreSetting(key, position);
        Open();
        EXPECT_EQ(frame->mainNotebook->GetSelection(), 0) << position;
        for (wxChoice* choice : {frame->outputFormatChoice, frame->fileNameChoice, frame->spaceChoice,
                                 frame->sortChoice, frame->youTubeQualityChoice})
            EXPECT_EQ(choice->GetSelection(), 0) << position << " " << choice->GetId();
        EXPECT_EQ(frame->batchSelectChoice->GetSelection(), 0) << position;
        Close();
    }
}

TEST_F(MainWindowTest, MissingPresetFileLeavesTheFormatChoiceEmpty)
{
    fs::remove(bundle.MacOS() + "/cores_macosx/Transcoding-ipad.ini");
    Open();
    EXPECT_EQ(frame->outputFormatChoice->GetCount(), 0u);
    EXPECT_EQ(frame->GetOutputFormatSelection(), wxNOT_FOUND);
    frame->EnableGUI(false);
    frame->EnableGUI(true);
    Restart();  // the stored "no selection" comes back as the first entry of nothing
    EXPECT_EQ(frame->outputFormatChoice->GetCount(), 0u);
}

TEST_F(MainWindowTest, LocatorFileNamesTheProgramFolderAtEveryStart)
{
    const std::string locator = bundle.Home() + "/.quirvel3";
    WriteFile(locator, "/old/place\nsecond line\n");
    Open();
    EXPECT_EQ(ReadFile(locator), bundle.MacOS() + "\n");
    Close();
    AppArgv0 = "/Applications/Quirvel3ForiPad.app/Contents/MacOS/Quirvel3ForiPad";
    Open();
    EXPECT_EQ(ReadFile(locator), "/Applications/Quirvel3ForiPad.app/Contents/MacOS\n");
}

TEST_F(MainWindowTest, ExactlyTwoStartArgumentsGiveAddressAndTitle)
{
    struct Case {
        std::vector<std::string> arguments;
        bool taken;
    };
    const Case cases[] = {
        {{"http://www.youtube.com/watch?v=abc"}, false},
        {{"http://www.youtube.com/watch?v=abc", "Tom & Jerry"}, true},
        {{"http://www.youtube.com/watch?v=abc", "Tom & Jerry", "more"}, false},
    };
    for (const Case& c : cases) {
        StoreSetting("param/DownloadMode", "2");
        std::vector<std::string> argv = {bundle.Program()};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        StartWith(argv);
        Open();
        EXPECT_EQ(frame->simpleUrlText->GetValue() == "http://www.youtube.com/watch?v=abc", c.taken);
        EXPECT_EQ(frame->simpleTitleLabel->GetLabelText() == "Tom & Jerry", c.taken);
        EXPECT_EQ(frame->mainNotebook->GetSelection(), c.taken ? 0 : 2);
        frame->simpleUrlText->Clear();
        Close();
    }
}

// A huge title or description from a site (one line, no blanks) is shown cut:
// shown whole it froze the window for minutes. A freeze here ends in the suite's
// time-out; the lengths say the cut was made.
TEST_F(MainWindowTest, HugeTitleAndDescriptionAreShownCut)
{
    const wxString japanese = wxString::FromUTF8("動画の説明文");
    wxString description;
    while (description.length() < 1000000)
        description += (description.length() / 6) % 2 ? wxString('x', 6) : japanese;
    const wxString title('t', 2000000);

    StartWith({bundle.Program(), "http://www.youtube.com/watch?v=abc", title.utf8_string()});
    Open();
    EXPECT_EQ(frame->simpleTitleLabel->GetLabelText(), title.Left(MAX_SHOWN_LABEL));

    auto post = [&](const wxString& text, int type) {
        auto* event = new wxCommandEvent(wxEVT_MENU, ID_CURL_DOWNLOAD_MESSAGE);
        event->SetString(text);
        event->SetInt(type);
        wxQueueEvent(frame, event);
    };
    post(description, ProcLauncherBase::MESSAGE_INFORMATION);
    post(title, ProcLauncherBase::MESSAGE_TITLE);
    ProcessPendingEvents();

    EXPECT_EQ(frame->movieInfoText->GetValue(), description.Left(MAX_SHOWN_TEXT));
    EXPECT_EQ(frame->simpleTitleLabel->GetLabelText(), title.Left(MAX_SHOWN_LABEL));
    EXPECT_EQ(frame->batchTitleLabel->GetLabelText(), title.Left(MAX_SHOWN_LABEL));
}

TEST_F(MainWindowTest, RemoveTempFilesAllEmptiesTheTemporaryFolder)
{
    Open();
    const fs::path outside = bundle.Root() + "/outside";
    fs::create_directories(outside);
    WriteFile(outside.string() + "/keep.txt", "not ours");
    fs::create_directories("temp/sub/.deep");
    for (const char* file : {"temp/a.txt", "temp/.hidden", "temp/sub/b.txt", "temp/sub/.deep/c"})
        WriteFile(file, "x");
    fs::create_directory_symlink(outside, "temp/link");
    WriteFile("cores_macosx/command_conv.sh", "#!/bin/sh\n");
    WriteFile("cores_macosx/command_conv_sync.sh", "#!/bin/sh\n");

    frame->RemoveTempFilesAll();
    for (const char* file : {"temp/a.txt", "temp/.hidden", "temp/sub/b.txt", "temp/sub/.deep/c",
                             "cores_macosx/command_conv.sh", "cores_macosx/command_conv_sync.sh"})
        EXPECT_FALSE(FileExists(file)) << file;
    EXPECT_FALSE(fs::is_symlink("temp/link"));
    EXPECT_TRUE(fs::is_directory("temp/sub/.deep"));  // folders stay
    EXPECT_TRUE(FileExists(outside.string() + "/keep.txt"));

    fs::remove_all("temp");
    frame->RemoveTempFilesAll();  // no folder: nothing to do, nothing reported
}

TEST_F(MainWindowTest, ClosingClearsTheTemporaryFolder)
{
    Open();
    WriteFile("temp/_info.Quirvel.utf8.txt", "title\n");
    Close();
    EXPECT_FALSE(FileExists("temp/_info.Quirvel.utf8.txt"));
    EXPECT_TRUE(FileExists(Utf8(SettingsFileName())));
}

TEST_F(MainWindowTest, InitializeSettingLeavesNoProxyCredentialsFile)
{
    Open();
    const ProxyGuard proxy("alice:secret@127.0.0.1:9");
    const std::vector<CurlWord> words = CurlCommonWords();
    const auto file = std::find_if(words.begin(), words.end(), [](const CurlWord& w) { return w.argument == "-K"; });
    ASSERT_NE(file, words.end());
    const std::string path = Utf8((file + 1)->argument);
    ASSERT_TRUE(FileExists(path));

    QueueModalAnswer(wxID_YES);
    Menu(frame, ID_MENUITEM_INITIALIZE_SETTING);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(FileExists(path));  // the process ends at once: no close clears ./temp
}

TEST_F(MainWindowTest, InitializeSettingAnsweredNoChangesNothing)
{
    Open();
    Close();
    Open();
    QueueModalAnswer(wxID_NO);
    Menu(frame, ID_MENUITEM_INITIALIZE_SETTING);
    ASSERT_EQ(AnsweredDialogs().size(), 1u);
    EXPECT_EQ(AnsweredDialogs()[0], "Initialize and quit OK?");
    EXPECT_EQ(exitStatus, -1);
    EXPECT_TRUE(FileExists(Utf8(SettingsFileName())));
}

TEST_F(MainWindowTest, InitializeSettingAnsweredYesErasesAndEnds)
{
    StoreSetting("param/DestFolder", "/srv/videos");
    Open();
    EXPECT_EQ(frame->outputFolderText->GetValue(), "/srv/videos");
    QueueModalAnswer(wxID_YES);
    Menu(frame, ID_MENUITEM_INITIALIZE_SETTING);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_FALSE(FileExists(Utf8(SettingsFileName())));
    // The real process would be gone now; here the window closes as usual, and so the
    // settings are written anew: the next start after that is not a first start.
}

namespace {

std::string DbusAnswer(const std::vector<std::string>& call)
{
    std::vector<std::string> argv = {"dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                     "/org/freedesktop/DBus"};
    argv.insert(argv.end(), call.begin(), call.end());
    std::string answer;
    RunProgram(argv, &answer);
    return answer;
}

// A Secret Service of our own on the test program's session bus, with an unlocked
// login keyring (an empty line on its input: the empty password) in a folder of its own. Started before the first
// test, so that no lookup has the bus start another one first. Not started where a test
// wants a bus without one (QUIRVEL_TEST_NO_KEYRING set).
class KeyringEnvironment : public testing::Environment {
public:
    void SetUp() override
    {
        if (!SecretServiceStore::HasSessionBus() || std::getenv("QUIRVEL_TEST_NO_KEYRING"))
            return;
        char folder[] = "/tmp/quirvel-keyring-XXXXXX";
        if (!mkdtemp(folder))
            return;
        home = folder;
        pid = StartProgram({"sh", "-c",
                            "HOME='" + home + "' XDG_DATA_HOME='" + home + "/data' exec gnome-keyring-daemon "
                            "--foreground --unlock --components=secrets <<'END'\n\nEND\n"},
                           home + "/daemon.log");
        if (pid > 0)
            WaitUntil([this] { return OwnsTheService(); }, 10000);
    }
    void TearDown() override
    {
        if (pid > 0)
            StopProgram(pid);
        if (!home.empty())
            fs::remove_all(home);
    }

    // True only when the service on the bus is this daemon, never a user's own keyring.
    bool OwnsTheService() const
    {
        if (pid <= 0)
            return false;
        const std::string answer =
            DbusAnswer({"org.freedesktop.DBus.GetConnectionUnixProcessID", "string:org.freedesktop.secrets"});
        return answer.find("uint32 " + std::to_string(pid)) != std::string::npos;
    }
    std::string Log() const { return home.empty() ? "" : ReadFile(home + "/daemon.log"); }

private:
    std::string home;
    int pid = -1;
};

KeyringEnvironment* const keyring =
    static_cast<KeyringEnvironment*>(testing::AddGlobalTestEnvironment(new KeyringEnvironment));

}  // namespace

TEST_F(MainWindowTest, SavedPasswordsLiveInTheSecretServiceOnly)
{
    if (!SecretServiceStore::HasSessionBus())
        GTEST_SKIP() << "no session bus (run the tests inside dbus-run-session)";
    if (!keyring->OwnsTheService())
        GTEST_SKIP() << "the Secret Service on this bus is not the test's own keyring daemon\n" << keyring->Log();

    Open();
    frame->nicoLogin[NICO_MAIL] = "me@example.com";
    frame->nicoLogin[NICO_PASSWORD] = "nico pass 'quoted'";
    frame->youTubeLogin[YOUTUBE_PASSWORD] = "tube-pass";
    frame->youTubeLogin[YOUTUBE_SAVE_PASSWORD] = "0";
    Restart();
    EXPECT_EQ(frame->nicoLogin[NICO_PASSWORD], "nico pass 'quoted'");
    EXPECT_EQ(frame->youTubeLogin[YOUTUBE_PASSWORD], "");
    const std::string file = ReadFile(Utf8(SettingsFileName()));
    EXPECT_NE(file.find("me@example.com"), std::string::npos);
    EXPECT_EQ(file.find("nico pass"), std::string::npos);
    EXPECT_EQ(file.find("tube-pass"), std::string::npos);

    // Turning the save flag off removes the item.
    frame->nicoLogin[NICO_SAVE_PASSWORD] = "0";
    Restart();
    EXPECT_EQ(frame->nicoLogin[NICO_PASSWORD], "");

    // Initialize Setting removes both items.
    frame->nicoLogin[NICO_SAVE_PASSWORD] = "1";
    frame->nicoLogin[NICO_PASSWORD] = "again";
    frame->youTubeLogin[YOUTUBE_SAVE_PASSWORD] = "1";
    frame->youTubeLogin[YOUTUBE_PASSWORD] = "tube-again";
    Restart();
    SecretServiceStore store;
    EXPECT_EQ(store.Load("param/YoutubePass"), "tube-again");
    QueueModalAnswer(wxID_YES);
    Menu(frame, ID_MENUITEM_INITIALIZE_SETTING);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(store.Load("param/VistaPass"), "");
    EXPECT_EQ(store.Load("param/YoutubePass"), "");
}

TEST_F(MainWindowTest, ProxyCredentialsLiveInTheSecretServiceOnly)
{
    if (!SecretServiceStore::HasSessionBus())
        GTEST_SKIP() << "no session bus (run the tests inside dbus-run-session)";
    if (!keyring->OwnsTheService())
        GTEST_SKIP() << "the Secret Service on this bus is not the test's own keyring daemon\n" << keyring->Log();

    Open();
    frame->networkSettings[NET_PROXY_ADDR] = "http://CORP\\alice:pr0xy-pass@10.0.0.1";
    Restart();
    EXPECT_EQ(frame->networkSettings[NET_PROXY_ADDR], "http://CORP\\alice:pr0xy-pass@10.0.0.1");
    const std::string file = ReadFile(Utf8(SettingsFileName()));
    EXPECT_NE(file.find("ProxyAddr=http://10.0.0.1\n"), std::string::npos) << file;
    EXPECT_EQ(file.find("pr0xy-pass"), std::string::npos) << file;
    EXPECT_EQ(file.find("alice"), std::string::npos) << file;
    SecretServiceStore store;
    EXPECT_EQ(store.Load(PROXY_ACCOUNT_KEY), "CORP\\alice:pr0xy-pass");

    QueueModalAnswer(wxID_YES);
    Menu(frame, ID_MENUITEM_INITIALIZE_SETTING);
    EXPECT_EQ(exitStatus, 0);
    EXPECT_EQ(store.Load(PROXY_ACCOUNT_KEY), "");
}

TEST_F(MainWindowTest, WithoutASessionBusPasswordsAreNotKept)
{
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    const std::string saved = bus ? bus : "";
    unsetenv("DBUS_SESSION_BUS_ADDRESS");

    SecretServiceStore store;
    EXPECT_FALSE(store.Store("param/VistaPass", "secret"));
    EXPECT_EQ(store.Load("param/VistaPass"), "");
    Open();
    frame->nicoLogin[NICO_PASSWORD] = "secret";
    Restart();
    EXPECT_EQ(frame->nicoLogin[NICO_PASSWORD], "");
    EXPECT_EQ(ReadFile(Utf8(SettingsFileName())).find("secret"), std::string::npos);
    Close();

    if (bus)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
}

TEST_F(MainWindowTest, ScreenshotForALookByEye)
{
    Open();
    frame->ShowStatus("Quirvel3 for iPad");
    ASSERT_TRUE(WaitUntil([this] { return frame->IsShownOnScreen(); }));
    frame->Update();
    ProcessPendingEvents();
    const std::string folder = QUIRVEL_BINARY_DIR "/test-results";
    fs::create_directories(folder);
    EXPECT_EQ(RunProgram({"import", "-window", "root", folder + "/main-window.png"}), 0);
    // What the picture shows, on each page: every control inside its parent, none over another.
    for (size_t page = 0; page < frame->mainNotebook->GetPageCount(); ++page) {
        frame->mainNotebook->SetSelection(page);
        ProcessPendingEvents();
        EXPECT_EQ(LayoutFaults(frame), std::vector<std::string>()) << "page " << page;
    }
}
