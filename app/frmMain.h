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
#include "core/config_store.h"
#include "core/event_ids.h"
#include "core/kept_focus.h"
#include "core/main_window_link.h"
#include "core/stored_file_report.h"
#include "site/CurlParam.h"

#include <memory>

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

    // Made before and freed after everything below: the settings store that Config
    // points at, and the record of the kept files that the workers report to.
    HeldSettingsStore settings{OpenSettingsStore()};
    StoredFileReport storedFiles;

public:
    frmMain(wxWindow* parent, wxWindowID id = ID_FRMMAIN, const wxString& caption = wxString(),
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(700, 500),
            long style = wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    ~frmMain() override;

    // Layout (frmMain_layout.cpp)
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
    // Also at start, before the window exists: what a killed run left (its proxy
    // credentials file among them) goes.
    static void RemoveTempFilesAll();
    // What the destructor does, once: the temporary files removed, the results, the
    // settings and the search history written, the children and polls ended. Also
    // for an end that cannot wait for the window to close.
    void CloseDown();
    void OnMenuitemInitializeSettingClick(wxCommandEvent& event);
    // What a later start of this bundle handed over (frmMain_hand_over.cpp); a window
    // that is closing takes nothing.
    bool TakesHandOvers() const;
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

    // State, in the order of its making. The owned objects are freed in the reverse
    // order of these lines once CloseDown has ended their work; the settings store,
    // held before them all, goes last.
    std::unique_ptr<AppVersion> versionInfo;
    wxString tempBaseName;
    wxString currentOutputFile;
    std::unique_ptr<VideoDB> videoDB;
    std::unique_ptr<KeywordDB> keywordDB;
    int keywordCount = 0;
    wxString downloadExtension;
    std::unique_ptr<dlgKeywordSearching> searchBox;
    std::unique_ptr<CurlDownloader> downloader;
    std::unique_ptr<CurlDownloader> searchDownloader;
    std::unique_ptr<FFmpegConverter> converter;
    std::unique_ptr<ReadTransCoding> presetReader;
    std::unique_ptr<ServerDefinedParam> serverParams;
    NicoLoginRecord nicoLogin;
    YouTubeLoginRecord youTubeLogin;
    DigestRecord digestSettings;
    NetworkRecord networkSettings;
    std::unique_ptr<SyncTimer> syncTimer;
    int runMode = CurlParam::MODE_SIMPLE;
    int searchSite = 0;
    wxString currentInputFile;
    wxArrayString errorList;

    // Controls
    wxMenu* fileMenu = nullptr;
    wxMenu* helpMenu = nullptr;
    wxBoxSizer* topSizer = nullptr;
    wxBoxSizer* headerSizer = nullptr;
    wxButton* addLinksButton = nullptr;
    wxGenericStaticBitmap* logoBitmap = nullptr;
    wxGenericStaticBitmap* pspLogoBitmap = nullptr;
    wxGenericStaticBitmap* iPodLogoBitmap = nullptr;
    wxGenericStaticBitmap* iPadLogoBitmap = nullptr;
    wxNotebook* mainNotebook = nullptr;
    wxStaticText* simpleTitleLabel = nullptr;
    wxTextCtrl* simpleUrlText = nullptr;
    wxCheckBox* simpleSyncCheck = nullptr;
    wxTextCtrl* movieInfoText = nullptr;
    wxStaticText* batchTitleLabel = nullptr;
    wxTextCtrl* batchUrlText = nullptr;
    wxButton* batchSyncButton = nullptr;
    wxCheckBox* batchSyncCheck = nullptr;
    wxButton* addBatchButton = nullptr;
    wxTextCtrl* batchList = nullptr;
    wxButton* clearButton = nullptr;
    wxComboBox* searchWordsCombo = nullptr;
    wxChoice* spaceChoice = nullptr;
    wxButton* nicoSearchButton = nullptr;
    wxGenericStaticBitmap* nicoSiteMark = nullptr;
    wxButton* youTubeSearchButton = nullptr;
    wxGenericStaticBitmap* youTubeSiteMark = nullptr;
    wxChoice* sortChoice = nullptr;
    wxChoice* batchSelectChoice = nullptr;
    wxStaticText* hitsLabel = nullptr;
    wxGenericStaticBitmap* thumbnailBitmap = nullptr;
    wxGrid* resultGrid = nullptr;
    wxTextCtrl* outputFolderText = nullptr;
    wxBitmapButton* folderButton = nullptr;
    wxBitmapButton* playButton = nullptr;
    wxChoice* outputFormatChoice = nullptr;
    wxChoice* fileNameChoice = nullptr;
    wxGenericStaticBitmap* hdMark = nullptr;
    wxChoice* youTubeQualityChoice = nullptr;
    wxBitmapButton* stopButton = nullptr;
    wxBitmapButton* recButton = nullptr;
    wxCheckBox* saveFlvCheck = nullptr;
    wxCheckBox* keepAspectCheck = nullptr;
    wxCheckBox* imageEnhanceCheck = nullptr;
    wxCheckBox* digestPhotoCheck = nullptr;
    wxStatusBar* statusBar = nullptr;

    // The index of the next queue entry a batch or retrieval run starts.
    int QueueIndex() const { return queueIndex; }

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
    // The children and the polls end and the keyword history is written; the owned
    // objects themselves go with the window.
    void EndWork();
    // The files that could not be read, once the window shows; the files that could
    // not be saved, as the program ends (on stderr when a signal ends it).
    void TellUnreadFiles();
    void TellUnsavedFiles();

    // frmMain_settings_dialogs.cpp: a password whose "Save" box is ticked goes to the
    // credential store as the login dialog closes; the first one this run that cannot
    // be kept is said.
    void SavePasswordNow(const wxString& key, const wxString& password, const wxString& saveFlag);
    // The proxy's account goes there too, as the network dialog closes and when the
    // settings file still held it in the address.
    void SaveProxyAccountNow();

    SecretServiceStore credentials;
    bool toldPasswordNotSaved = false;
    bool closedDown = false;  // CloseDown has run

    // A search runs (frmMain_search_page.cpp): its page fetches and yields run the
    // event loop, and the search buttons, the grid's handlers and the thumbnail's
    // release must not start another one or touch the table meanwhile.
    bool searching = false;
    bool closeAfterSearch = false;  // the window was closed during the search

    // The run's own state (frmMain_download_run.cpp, frmMain_conversion_chain.cpp).
    wxArrayString downloadQueue;  // the watch addresses of a batch or retrieval run
    int queueIndex = 0;           // the next entry of downloadQueue to start
    bool cancelled = false;       // the run was cancelled: its late events do nothing
    ChainRecord chainRecord;      // the conversion chain of the running entry
    KeptFocus runFocus;           // the control that had the focus when the run started
};
