// The digest-photo settings dialog: thumbnail size, rows and columns of the sheet,
// image format, the two printing flags and the printed comment. The main window
// fills the lists, copies its record in, runs the dialog modally and copies it back
// however it was closed. GUI thread only.
#pragma once

#include "core/settings_records.h"
#include "dialogs/dlgDigestPhotoSetting_ids.h"

#include <wx/dialog.h>

class wxCheckBox;
class wxChoice;
class wxTextCtrl;

#define SYMBOL_DLGDIGESTPHOTOSETTING_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_DLGDIGESTPHOTOSETTING_SIZE wxSize(400, 300)
#define SYMBOL_DLGDIGESTPHOTOSETTING_POSITION wxDefaultPosition

class dlgDigestPhotoSetting : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgDigestPhotoSetting);
    wxDECLARE_EVENT_TABLE();

public:
    dlgDigestPhotoSetting();
    dlgDigestPhotoSetting(wxWindow* parent, wxWindowID id, const wxString& caption,
                          const wxPoint& pos = SYMBOL_DLGDIGESTPHOTOSETTING_POSITION,
                          const wxSize& size = SYMBOL_DLGDIGESTPHOTOSETTING_SIZE,
                          long style = SYMBOL_DLGDIGESTPHOTOSETTING_STYLE);
    ~dlgDigestPhotoSetting() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    // "1" to "100" into rows and columns, then "JPEG" and "BMP" (never translated).
    void FillLists();
    void CopyIn(const DigestRecord& record);
    // The comment is line 6 of the video-info file: its control characters become "_".
    void CopyBack(DigestRecord& record) const;

    void OnButtonResetClick(wxCommandEvent& event);
    void OnButtonCloseClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxTextCtrl* widthText;
    wxTextCtrl* heightText;
    wxChoice* rowsChoice;
    wxChoice* colsChoice;
    wxChoice* formatChoice;
    wxCheckBox* imageInfoCheck;
    wxCheckBox* timeInfoCheck;
    wxTextCtrl* commentText;
};
