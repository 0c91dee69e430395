// The main window: three notebook pages (simple, batch and retrieval download), the
// output area, the menus, the settings of the program and every long-lived worker.
// Its members are spread over files by concern: frmMain_layout.cpp (controls),
// frmMain_events.cpp (event table), frmMain_state.cpp (settings and the workers'
// view of the window), frmMain_lifetime.cpp (constructor, destructor, clean-up), and
// one file per page or workflow (download run, conversion chain, search page, entry,
// Safari sync, update check, menus, settings dialogs, links). GUI thread only.
#pragma once

#include <wx/frame.h>

#include "app/credential_store.h"
#include "app/download_run_rules.h"
#include "app/settings_table.h"
#include "core/event_ids.h"
#include "core/kept_focus.h"
#include "core/main_window_link.h"
#include "core/stored_file_report.h"

class AppVersion;
class CurlDownloader;
class FFmpegConverter;
class KeywordDB;
class ReadTransCoding;
class ServerDefinedParam;
class SyncTimer;
class VideoDB;
struct DataEntry;
class dlgKeywordSearching;

class wxBitmapButton;
class wxBookCtrlEvent;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCloseEvent;
class wxComboBox;
class wxGenericStaticBitmap;
class wxGrid;
class wxGridEvent;
class wxMenu;
class wxMouseEvent;
class wxNotebook;
class wxPanel;
class wxSizeEvent;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;

class frmMain : public wxFrame, public MainWindowLink {
    wxDECLARE_CLASS(frmMain);
    wxDECLARE_EVENT_TABLE();

public:
    frmMain(wxWindow* parent, wxWindowID id = ID_FRMMAIN, const wxString& caption = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(700, 500),
            long style = wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    ~frmMain() override;

    // Layout (frmMain_layout.cpp)
    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void CreateControls();
    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);
    void EnableGUI(bool enable);
    void ShowStatus(const wxString& text) override;

    void OnSize(wxSizeEvent& event);
    void OnNoteMainPageChanged(wxBookCtrlEvent& event);
    void OnChoiceOutputFormatSelected(wxCommandEvent& event);
    void OnButtonClearClick(wxCommandEvent& event);

    // State and lifetime (frmMain_state.cpp, frmMain_lifetime.cpp)
    void RemoveTempFilesAll();
    // What the destructor does, once: the temporary files removed, the results, the
    // settings and the search history written, the children and polls ended. Also
    // for an end that cannot wait for the window to close.
    void CloseDown();
    void OnMenuitemInitializeSettingClick(wxCommandEvent& event);
    // What a later start of this bundle handed over (frmMain_hand_over.cpp).
    void TakeHandOver(const wxString& address, const wxString& title);

    // What the workers use (MainWindowLink)
    int GetOutputFormatSelection() const override;
    int GetYouTubeQualitySelection() const override;
    bool IsKeepAspectChecked() const override;
    bool UseYouTubeHDCheck() const override;
    void SetCurrentInputFile(const wxString& path) override;
    void SetCurrentOutputFile(const wxString& path) override;
    void AddToErrorList(const wxString& entry) override;
    void ShowHDMark(bool show) override;
    void EnableStopButton(bool enable) override;
    void SetStatusField0(const wxString& text) override;
    void SelectMainPage(int page) override;
    const NicoLoginRecord& GetNicoLogin() const override;
    const YouTubeLoginRecord& GetYouTubeLogin() const override;
    const ServerDefinedParam& GetServerParams() const override;
    void PostCommandEvent(int id, const wxString& text, int value) override;
    void GoOnWithoutConverting() override;
    void DownloadFailed() override;

    // Event handlers, each in the file of its page or workflow.
    void OnButtonAddLinksFromPageClick(wxCommandEvent& event);
    void OnButtonSyncBrowserClick(wxCommandEvent& event);
    void OnCheckSyncClick(wxCommandEvent& event);
    void OnButtonSyncBrowser2Click(wxCommandEvent& event);
    void OnCheckSync2Click(wxCommandEvent& event);
    void OnButtonAddBatchDownloadListClick(wxCommandEvent& event);
    void OnComboboxSearchWordsSelected(wxCommandEvent& event);
    void OnChoiceSpaceCharSelected(wxCommandEvent& event);
    void OnButtonStartSearchClick(wxCommandEvent& event);
    void OnChoiceSortSelected(wxCommandEvent& event);
    void OnChoiceBatchDownloadCountsSelected(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnLeftDClick(wxGridEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnButtonFolderSelectClick(wxCommandEvent& event);
    void OnBitmapbuttonMovieplayClick(wxCommandEvent& event);
    void OnButtonCancelClick(wxCommandEvent& event);
    void OnButtonStartClick(wxCommandEvent& event);
    void OnMenuitemYoutubeLoginSettingClick(wxCommandEvent& event);
    void OnMenuitemNicoLoginSettingClick(wxCommandEvent& event);
    void OnMenuiteDigestPhotoClick(wxCommandEvent& event);
    void OnMenuitemProxyClick(wxCommandEvent& event);
    void OnMenuitemFirefoxInstallClick(wxCommandEvent& event);
    void OnMenuitemQuitClick(wxCommandEvent& event);
    void OnMenuitemManualClick(wxCommandEvent& event);
    void OnMenuitemSupportClick(wxCommandEvent& event);
    void OnMenuitemUpdateClick(wxCommandEvent& event);
    void OnAboutClick(wxCommandEvent& event);
    void OnFFMpegConvertStart(wxCommandEvent& event);
    void OnFFMpegConvertComplete(wxCommandEvent& event);
    void OnFFMpegConvertExit(wxCommandEvent& event);
    void OnCurlDownloadStart(wxCommandEvent& event);
    void OnCurlDownloadComplete(wxCommandEvent& event);
    void OnCurlDownloadError(wxCommandEvent& event);
    void OnCurlDownloadMessage(wxCommandEvent& event);
    void OnCurlDownloadExit(wxCommandEvent& event);
    void OnYouTubeCheckHD(wxCommandEvent& event);
    void OnCurlDownloadTimer(wxCommandEvent& event);
    void OnFFmpegConvertTimer(wxCommandEvent& event);
    void OnKeywordSearchCancel(wxCommandEvent& event);
    // The login dialogs (frmMain_settings_dialogs.cpp); the keyword search asks too.
    void MenuitemVistaSetting();
    void MenuitemYoutubeSetting();

    // Closing during a search cancels it; the window closes once the search returned.
    // A close that goes ahead ends a running download run first: the window is only
    // destroyed at the next idle time, and an event of the run still queued must
    // start no step and open no error list over a closed window.
    void OnCloseWindow(wxCloseEvent& event);

    // The search page (frmMain_search_page.cpp).
    void DownloadSearchedItems(CurlDownloader* searcher, CurlParam::VideoSiteType site, const wxArrayString* words);
    wxString CreateEtsuransuString(wxString viewCount);
    void AutoSelectDownloads();
    void BrowserControl(int row);
    void BrowserControlUrl(wxString url);
    // The download run (frmMain_download_run.cpp).
    void DownloadSimple(const wxString& url);
    void CancelProc();
    void StopRun();  // the run's children end and its late events change nothing
    void RemoveTempFiles();
    void UpdateProc(bool manual);
    void ViewSearchDataGrid();
    void UseSafari(const wxString& url) override;
    bool AddDownloadEntry(const wxString& url);
    // The entry as the system of that version makes it (frmMain_entry.cpp).
    bool AddDownloadEntry(const wxString& url, long major, long minor);
    bool AddDownloadEntryBatch(const wxString& url) override;

    // State
    AppVersion* versionInfo;
    wxString tempBaseName;
    wxString currentOutputFile;
    wxArrayString downloadQueue;
    int queueIndex;
    VideoDB* videoDB;
    KeywordDB* keywordDB;
    int keywordCount;
    bool cancelled;
    wxString downloadExtension;
    dlgKeywordSearching* searchBox;
    CurlDownloader* downloader;
    CurlDownloader* searchDownloader;
    FFmpegConverter* converter;
    ReadTransCoding* presetReader;
    ServerDefinedParam* serverParams;
    NicoLoginRecord nicoLogin;
    YouTubeLoginRecord youTubeLogin;
    DigestRecord digestSettings;
    NetworkRecord networkSettings;
    SyncTimer* syncTimer;
    int runMode;
    int searchSite;
    wxString currentInputFile;
    wxArrayString errorList;
    ChainRecord chainRecord;  // the conversion chain of the running entry
    KeptFocus runFocus;       // the control that had the focus when the run started
    // A search runs: its page fetches and yields run the event loop, and the search
    // buttons, the grid's handlers and the thumbnail's release must not start another
    // one or touch the table meanwhile.
    bool searching;
    bool closeAfterSearch;  // the window was closed during the search
    bool closedDown;        // CloseDown has run
    StoredFileReport storedFiles;  // the kept files this session could not read or save

    // Controls
    wxMenu* fileMenu;
    wxMenu* helpMenu;
    wxBoxSizer* topSizer;
    wxBoxSizer* headerSizer;
    wxButton* addLinksButton;
    wxGenericStaticBitmap* logoBitmap;
    wxGenericStaticBitmap* pspLogoBitmap;
    wxGenericStaticBitmap* iPodLogoBitmap;
    wxGenericStaticBitmap* iPadLogoBitmap;
    wxNotebook* mainNotebook;
    wxStaticText* simpleTitleLabel;
    wxTextCtrl* simpleUrlText;
    wxCheckBox* simpleSyncCheck;
    wxTextCtrl* movieInfoText;
    wxStaticText* batchTitleLabel;
    wxTextCtrl* batchUrlText;
    wxButton* batchSyncButton;
    wxCheckBox* batchSyncCheck;
    wxButton* addBatchButton;
    wxTextCtrl* batchList;
    wxButton* clearButton;
    wxComboBox* searchWordsCombo;
    wxChoice* spaceChoice;
    wxButton* nicoSearchButton;
    wxGenericStaticBitmap* nicoSiteMark;
    wxButton* youTubeSearchButton;
    wxGenericStaticBitmap* youTubeSiteMark;
    wxChoice* sortChoice;
    wxChoice* batchSelectChoice;
    wxStaticText* hitsLabel;
    wxGenericStaticBitmap* thumbnailBitmap;
    wxGrid* resultGrid;
    wxTextCtrl* outputFolderText;
    wxBitmapButton* folderButton;
    wxBitmapButton* playButton;
    wxChoice* outputFormatChoice;
    wxChoice* fileNameChoice;
    wxGenericStaticBitmap* hdMark;
    wxChoice* youTubeQualityChoice;
    wxBitmapButton* stopButton;
    wxBitmapButton* recButton;
    wxCheckBox* saveFlvCheck;
    wxCheckBox* keepAspectCheck;
    wxCheckBox* imageEnhanceCheck;
    wxCheckBox* digestPhotoCheck;
    wxStatusBar* statusBar;

private:
    // frmMain_layout.cpp
    void CreateMenus();
    wxPanel* CreateSimplePage();
    wxPanel* CreateBatchPage();
    wxPanel* CreateRetrievalPage();
    void CreateHeaderRow(wxBoxSizer* sizer);
    void CreateOutputGroup(wxBoxSizer* sizer);
    void SetUpResultGrid();
    void AttachDropTargets();
    void SetDefaultButtonForPage();
    void LockOptionsForFirstPreset();

    // frmMain_state.cpp
    SettingsSlots Slots(WindowSettings& window);
    void FillChoices();
    void ApplySettings(const WindowSettings& window);
    WindowSettings CollectSettings() const;
    void WarnOldSystem();

    // frmMain_search_page.cpp: the search-result file's header when it loaded, else "".
    wxString LoadSearchResults();
    void SaveSearchResults(const wxString& header);
    // The coloured bar under the searched site's button; the other one is emptied.
    void MarkSearchedSite(int site);
    // The word box's text moved to the top of the history.
    void PutWordsOnTop(const wxString& text);
    // The view's entry at a grid row, or null.
    DataEntry* ResultAt(int row) const;
    void CopyResultRow(int row, const wxString& address);

    // frmMain_conversion_chain.cpp: the templates are exhausted.
    void EndConversionChain();
    // The next entry of a batch or retrieval run, or the end of the run.
    void ContinueRun();
    // The end of a run: the status, the failures (when there are any), the controls back.
    void EndRun(const wxString& status);

    // frmMain_lifetime.cpp
    void CreateFolders();
    void WriteLocatorFile();
    void TakeStartArguments();
    // The address and title of a start with two arguments, on the Simple Download page.
    void TakeStartEntry(const wxString& address, const wxString& title);
    void DeleteOwnedObjects();
    // The files that could not be read, once the window shows; the files that could
    // not be saved, as the program ends (on stderr when a signal ends it).
    void TellUnreadFiles();
    void TellUnsavedFiles();

    // frmMain_settings_dialogs.cpp: a password whose "Save" box is ticked goes to the
    // credential store as the login dialog closes; the first one this run that cannot
    // be kept is said.
    void SavePasswordNow(const wxString& key, const wxString& password, const wxString& saveFlag);

    SecretServiceStore credentials;
    bool toldPasswordNotSaved = false;
};
