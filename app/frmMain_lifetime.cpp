// The main window's life: what the constructor builds and in which order, what the
// destructor saves and frees, the clean-up of temporary files and the erasing of
// every setting.
#include "app/frmMain.h"

#include "app/QuirvelApp.h"
#include "app/SyncTimer.h"

#include "convert/FFmpegConverter.h"
#include "convert/ReadTransCoding.h"
#include "core/config_store.h"
#include "core/curl_common.h"
#include "core/exit_hook.h"
#include "core/file_helpers.h"
#include "core/message_box.h"
#include "core/platform_info.h"
#include "core/process_runners.h"
#include "core/proc_launcher_base.h"
#include "dialogs/dlgKeywordSearching.h"
#include "core/text_helpers.h"
#include "core/whole_file.h"
#include "platform/linux_startup.h"
#include "site/CurlDownloader.h"
#include "site/KeywordDB.h"
#include "site/ServerDefinedParam.h"
#include "site/VideoDB.h"

#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/generic/statbmpg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <cstdio>


namespace {

wxString Today()
{
    return wxDateTime::Now().Format("%x");
}

wxString LocatorFileName()
{
    return AddSep(wxGetHomeDir()) + ".quirvel3";
}

}  // namespace

frmMain::frmMain(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos, const wxSize& size,
                 long style)
{
    storedFiles.NoteRead(SettingsFileName(), Config->Opened(), StoredContent::SETTINGS);
    versionInfo = std::make_unique<AppVersion>(1, 0, 1);
    versionInfo->SetBuildString("001");
    serverParams = std::make_unique<ServerDefinedParam>();
    CreateFolders();

    // The settings are read before the update check so that its requests already
    // go through the stored proxy.
    WindowSettings window;
    ReadSettings(*Config, credentials, Slots(window));
    PROXY = ProxyFromNetwork(networkSettings);
    if (window.lastUsedDay != Today())
        UpdateProc(false);

    videoDB = std::make_unique<VideoDB>();  // before the controls: the result grid reads its cells from it
    Create(parent, id, _("Quirvel3 for iPad"), pos, size, style);
    searchBox = std::make_unique<dlgKeywordSearching>(this, ID_DLGKEYWORDSEARCHING, wxString(), wxDefaultPosition,
                                                      wxSize(500, 130), wxCAPTION | wxTAB_TRAVERSAL);
    presetReader = std::make_unique<ReadTransCoding>("./cores_macosx/Transcoding-ipad.ini");
    downloader = std::make_unique<CurlDownloader>(this, *this);
    searchDownloader = std::make_unique<CurlDownloader>(searchBox.get(), *this);
    converter = std::make_unique<FFmpegConverter>(this, *this);
    FillChoices();
    SetBackgroundColour(mainNotebook->GetBackgroundColour());
    movieInfoText->SetBackgroundColour(mainNotebook->GetBackgroundColour());
    serverParams->ReadConfigData();
    ApplySettings(window);

    digestPhotoCheck->SetValue(false);  // the option starts off at every start
    iPadLogoBitmap->Show();
    iPodLogoBitmap->Hide();
    pspLogoBitmap->Hide();
    logoBitmap->Hide();
    GetSizer()->SetSizeHints(this);

    searchSite = LoadSearchResults() == "niconico" ? CurlParam::SITE_NICOVIDEO : CurlParam::SITE_YOUTUBE;
    ViewSearchDataGrid();
    keywordDB = std::make_unique<KeywordDB>(searchWordsCombo, &storedFiles);

    resultGrid->SetMinSize(wxSize(620, 200));
    resultGrid->GetParent()->Fit();
    Show();
    hdMark->Hide();
    if (mainNotebook->GetSelection() == CurlParam::MODE_RETRIEVAL)
        SetDefaultButtonForPage();

    WriteLocatorFile();
    TakeStartArguments();
    syncTimer = std::make_unique<SyncTimer>(simpleSyncCheck, simpleUrlText, batchUrlText, simpleTitleLabel,
                                            batchTitleLabel);
    CallAfter(&frmMain::TellUnreadFiles);
    if (StoredProxyHoldsAccount(*Config))
        CallAfter(&frmMain::SaveProxyAccountNow);  // leaves the file; said when it cannot be kept
}

frmMain::~frmMain()
{
    CloseDown();
}

void frmMain::CloseDown()
{
    if (closedDown)
        return;
    closedDown = true;
    RemoveTempFilesAll();
    SaveSearchResults(searchSite == CurlParam::SITE_NICOVIDEO ? "niconico" : "youtube");
    WindowSettings window = CollectSettings();
    WriteSettings(*Config, credentials, Slots(window));
    EndWork();
    storedFiles.NoteSave(SettingsFileName(), Config->Save());
    TellUnsavedFiles();
}

void frmMain::EndWork()
{
    converter->Cancel();
    searchDownloader->Cancel();
    downloader->Cancel();  // also removes its partial file
    syncTimer.reset();     // ends the polls that still write to the controls
    if (resultGrid->GetNumberRows() > 0)
        resultGrid->DeleteRows(0, resultGrid->GetNumberRows());  // its cells come from the table
    keywordDB.reset();  // writes the keyword history
}

void frmMain::CreateFolders()
{
    EnsureTempDir();
    if (!wxDirExists(DataDir()))
        wxMkdir(DataDir(), 0777);
}

void frmMain::WarnOldSystem()
{
    long major = 0, minor = 0, patch = 0;
    OS_INFO::GetVersion(major, minor, patch);
    if (major < 10 || (major == 10 && minor <= 4))
        ShowMessageBox("Sorry. Your MacOS version is not supported.", "Message", wxOK | wxCENTRE);
}

// A browser plug-in outside the program finds the program through this file. A file
// that cannot be written is not reported.
void frmMain::WriteLocatorFile()
{
    // The plug-in that reads this file starts the program from anywhere: the folder
    // must not be relative to where this start happened to be made.
    wxFileName program(AppArgv0);
    program.MakeAbsolute();
    ReplaceWholeFile(LocatorFileName(), (program.GetPath() + "\n").utf8_string());
}

void frmMain::TellUnreadFiles()
{
    const wxString text = storedFiles.StartText();
    if (!text.empty())
        ShowMessageBox(text, wxMessageBoxCaptionStr, wxOK | wxICON_WARNING, this);
}

void frmMain::TellUnsavedFiles()
{
    const wxString text = storedFiles.CloseText();
    if (text.empty())
        return;
    if (EndingOnSignal()) {
        std::fputs((text + "\n").utf8_str(), stderr);
        return;
    }
    Hide();  // the window is closing: the box stands alone
    ShowMessageBox(text, wxMessageBoxCaptionStr, wxOK | wxICON_ERROR);
}

void frmMain::TakeStartArguments()
{
    const wxArrayString& arguments = StartArguments();
    if (arguments.size() == 2)
        TakeStartEntry(arguments[0], arguments[1]);
}

void frmMain::TakeStartEntry(const wxString& address, const wxString& title)
{
    simpleUrlText->ChangeValue(address);
    simpleTitleLabel->SetLabelText(ShownText(title, MAX_SHOWN_LABEL));
    postEventWithString(ID_YOUTUBE_CHECK_HD, address);
    mainNotebook->SetSelection(CurlParam::MODE_SIMPLE);
}

void frmMain::RemoveTempFilesAll()
{
    wxLogNull quiet;  // a file that cannot be removed is skipped
    if (wxDirExists(TempDir())) {
        wxArrayString files;
        // Links are removed, never followed: nothing outside the folder goes.
        wxDir::GetAllFiles(TempDir(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN | wxDIR_NO_FOLLOW);
        for (const wxString& file : files)
            wxRemoveFile(file);
    }
    for (const wxString& script : {CommandScriptPath(), SyncCommandScriptPath()}) {
        if (wxFileExists(script))
            wxRemoveFile(script);
    }
}

void frmMain::OnMenuitemInitializeSettingClick(wxCommandEvent&)
{
    // It erases the settings: Enter and Escape keep them.
    const int answer =
        ShowMessageBox(_("Initialize and quit OK?"), _("Message"), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING, this);
    if (answer != wxYES)
        return;
    Config->DeleteAll();  // also removes the settings file
    RemoveSavedPasswords(credentials);
    ExitAtOnce(0);
}
