// The update notice: the running and the latest version and build, the maker's
// messages with their "Details" pages, and, when the server names another version or
// build, the self-update ("Execute auto update"). Created, filled, shown modally and
// destroyed by the main window's update check. GUI thread only; the self-update
// blocks it while its files download.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>

class wxBoxSizer;
class wxButton;
class wxFlexGridSizer;
class wxStaticText;
struct UpdateManifest;

#define SYMBOL_DLGUPDATE_STYLE (wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)
#define SYMBOL_DLGUPDATE_SIZE wxSize(400, 300)
#define SYMBOL_DLGUPDATE_POSITION wxDefaultPosition

class dlgUpdate : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgUpdate);
    wxDECLARE_EVENT_TABLE();

public:
    dlgUpdate();
    dlgUpdate(wxWindow* parent, wxWindowID id, const wxString& caption,
              const wxPoint& pos = SYMBOL_DLGUPDATE_POSITION, const wxSize& size = SYMBOL_DLGUPDATE_SIZE,
              long style = SYMBOL_DLGUPDATE_STYLE);
    ~dlgUpdate() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption,
                const wxPoint& pos = SYMBOL_DLGUPDATE_POSITION, const wxSize& size = SYMBOL_DLGUPDATE_SIZE,
                long style = SYMBOL_DLGUPDATE_STYLE);
    void Init();
    void CreateControls();

    // The files of the latest build: download addresses and names, by position.
    void setLatestBuildInfo(const wxArrayString& urls, const wxArrayString& names);
    // Fills the labels and one row per message; called once, before the modal run.
    void setMessages(const wxString& currentVersion, const wxString& currentBuild, const wxString& latestVersion,
                     const wxString& latestBuild, const wxArrayString& messages, const wxArrayString& urls);

    void OnButtonWebClick(wxCommandEvent& event);
    void OnButtonAutoupdateClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxBoxSizer* messageSizer;
    wxFlexGridSizer* messageGrid;
    wxStaticText* currentVersionLabel;
    wxStaticText* currentBuildLabel;
    wxStaticText* latestVersionLabel;
    wxStaticText* latestBuildLabel;
    wxButton* autoUpdateButton;
    wxStaticText* updateNotice;
    wxButton* closeButton;
    wxArrayString messageUrls;
    wxArrayString buildUrls;
    wxArrayString buildNames;

private:
    // The texts setMessages was given, uncut: the self-update checks its files by them.
    wxString runningVersion, runningBuild, offeredVersion, offeredBuild;

    // dlgUpdate_autoupdate.cpp
    bool FetchCheckedManifest(UpdateManifest& manifest);
    bool FetchCheckedBuild(wxArrayString& runFiles, wxArrayString& localPaths);
    bool InstallAndQuit(const wxArrayString& localPaths);
};
