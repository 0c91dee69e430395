// The links picker: the user gives a page address, "Update Links" logs in when the
// page's rule asks for it, fetches the page and lists the video ids (and titles) that
// the links rule file cuts out of it; marked rows go to the main window's batch list.
// It reaches the main window only through the MainWindowLink it is handed. GUI thread
// only; an update blocks it while curl runs.
#pragma once

#include "dialogs/dlgLinks_ids.h"

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/dnd.h>

class MainWindowLink;
class TempFile;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxStaticText;
class wxStatusBar;
class wxTextCtrl;
struct LinkRow;

#define SYMBOL_DLGLINKS_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL)
#define SYMBOL_DLGLINKS_SIZE wxSize(500, 600)
#define SYMBOL_DLGLINKS_POSITION wxDefaultPosition

class dlgLinks : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgLinks);
    wxDECLARE_EVENT_TABLE();

public:
    // Made by class name: Create hands it the main window before it is used.
    dlgLinks();
    // Reads and fills the main window it is handed.
    dlgLinks(wxWindow* parent, MainWindowLink& link, wxWindowID id, const wxString& caption,
             const wxPoint& pos = SYMBOL_DLGLINKS_POSITION, const wxSize& size = SYMBOL_DLGLINKS_SIZE,
             long style = SYMBOL_DLGLINKS_STYLE);
    ~dlgLinks() override;

    bool Create(wxWindow* parent, MainWindowLink& link, wxWindowID id, const wxString& caption, const wxPoint& pos,
                const wxSize& size, long style);
    void Init();
    void CreateControls();

    // The rule file (./data/rules.txt): false when it does not exist.
    bool getRules(const wxString& url, wxString& site, wxString& mode, wxString& urlPattern, wxArrayString& patterns);
    bool getRulesFromLine(const wxString& line, wxString& site, wxString& mode, wxString& urlPattern,
                          wxArrayString& patterns);
    void GridUpdateVidTitle(const wxString& text, const wxString& site, const wxString& mode,
                            const wxArrayString& patterns);
    void GridUpdateVid(const wxString& text);
    void GridShow(bool titlesGiven, const wxString& site, const wxArrayString& ids, const wxArrayString& titles);

    void GetLink();
    void GetTitlesFromWeb();
    void BrowserControl(int row);
    void BrowserControlUrl(const wxString& url);
    // A drop on the address box: cleared, and on systems before 10.5 (which do not
    // insert the dropped text themselves) given the text.
    bool AddDownloadEntryLinks(const wxString& text);
    bool AddDownloadEntryLinks(const wxString& text, long systemMajor, long systemMinor);

    void OnButtonUpdateClick(wxCommandEvent& event);
    void OnCellLeftClick(wxGridEvent& event);
    void OnLeftDClick(wxGridEvent& event);
    void OnSelectallClick(wxCommandEvent& event);
    void OnDeselectallClick(wxCommandEvent& event);
    void OnOkClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxTextCtrl* urlText;
    wxButton* updateButton;
    wxStaticText* hitsLabel;
    wxGrid* grid;
    wxButton* selectAllButton;
    wxButton* deselectAllButton;
    wxButton* cancelButton;
    wxButton* addButton;
    wxStatusBar* statusBar;

private:
    void EnableControls(bool enable);
    wxString FetchPage(const wxString& address, const wxString& site);
    void LogInToYouTube(const TempFile& jar, const TempFile& page);
    void LogInToNico(const TempFile& jar, const TempFile& page);
    LinkRow Row(int row) const;
    void MarkAll(bool mark);

    MainWindowLink* mainWindow;  // not owned; set by Create, never null after it
};

// The drop target of the picker's address box.
class DnDTextLinks : public wxTextDropTarget {
public:
    explicit DnDTextLinks(dlgLinks* dialog) : dialog(dialog) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

    dlgLinks* dialog;
};
