// The search progress box: the latest progress text of a keyword search and a
// Cancel button. Created once, hidden, by the main window; shown modeless around
// each search. It is the search downloader's event handler. GUI thread only.
#pragma once

#include "dialogs/dlgKeywordSearching_ids.h"

#include <wx/dialog.h>

class wxButton;
class wxStaticText;

#define SYMBOL_DLGKEYWORDSEARCHING_STYLE (wxCAPTION | wxTAB_TRAVERSAL)
#define SYMBOL_DLGKEYWORDSEARCHING_IDNAME ID_DLGKEYWORDSEARCHING
#define SYMBOL_DLGKEYWORDSEARCHING_SIZE wxSize(500, 130)
#define SYMBOL_DLGKEYWORDSEARCHING_POSITION wxDefaultPosition

class dlgKeywordSearching : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgKeywordSearching);
    wxDECLARE_EVENT_TABLE();

public:
    dlgKeywordSearching();
    dlgKeywordSearching(wxWindow* parent, wxWindowID id = SYMBOL_DLGKEYWORDSEARCHING_IDNAME,
                        const wxString& caption = wxString(), const wxPoint& pos = SYMBOL_DLGKEYWORDSEARCHING_POSITION,
                        const wxSize& size = SYMBOL_DLGKEYWORDSEARCHING_SIZE,
                        long style = SYMBOL_DLGKEYWORDSEARCHING_STYLE);
    ~dlgKeywordSearching() override;

    bool Create(wxWindow* parent, wxWindowID id = SYMBOL_DLGKEYWORDSEARCHING_IDNAME,
                const wxString& caption = wxString(), const wxPoint& pos = SYMBOL_DLGKEYWORDSEARCHING_POSITION,
                const wxSize& size = SYMBOL_DLGKEYWORDSEARCHING_SIZE, long style = SYMBOL_DLGKEYWORDSEARCHING_STYLE);
    void Init();
    void CreateControls();

    // The label takes the event's text; its message type is not looked at.
    void OnCurlDownloadMessage(wxCommandEvent& event);
    // Asks the parent to cancel the search (ID_KEYWORD_SEARCH_CANCEL), then closes.
    void OnSearchCancelClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxStaticText* messageLabel;
    wxButton* cancelButton;
    wxWindow* parentWindow;
};
