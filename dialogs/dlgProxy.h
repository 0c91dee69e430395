// The network and encoder settings dialog: the proxy, the YouTube HD check, and the
// encoder's upscaling, sharpness, gamma and threads. The main window copies its record
// in, runs the dialog modally, copies it back however it was closed and rebuilds
// PROXY from it. GUI thread only.
#pragma once

#include "core/settings_records.h"
#include "dialogs/dlgProxy_ids.h"

#include <wx/dialog.h>

class wxBoxSizer;
class wxCheckBox;
class wxComboBox;
class wxRadioBox;
class wxSlider;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;

#define SYMBOL_DLGPROXY_STYLE (wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX)
#define SYMBOL_DLGPROXY_SIZE wxSize(600, 300)
#define SYMBOL_DLGPROXY_POSITION wxDefaultPosition

class dlgProxy : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(dlgProxy);
    wxDECLARE_EVENT_TABLE();

public:
    dlgProxy();
    dlgProxy(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos = SYMBOL_DLGPROXY_POSITION,
             const wxSize& size = SYMBOL_DLGPROXY_SIZE, long style = SYMBOL_DLGPROXY_STYLE);
    ~dlgProxy() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                long style);
    void Init();
    void CreateControls();

    // Slots [3] and [4] and the hidden IE boxes are left alone. CopyIn ends with
    // UpdateGUI, so the address and port boxes are enabled exactly with the proxy.
    void CopyIn(const NetworkRecord& record);
    void CopyBack(NetworkRecord& record) const;
    void UpdateGUI();

    void OnCheckboxProxyClick(wxCommandEvent& event);
    // Keeps the dialog open while the proxy's account cannot be sent whole.
    void OnOkClick(wxCommandEvent& event);
    void OnSliderSharpUpdated(wxCommandEvent& event);
    void OnSliderGammaUpdated(wxCommandEvent& event);
    void OnButtonImageEnhanceResetClick(wxCommandEvent& event);
    void OnButtonThreadsResetClick(wxCommandEvent& event);

    static bool ShowToolTips();
    wxBitmap GetBitmapResource(const wxString& name);
    wxIcon GetIconResource(const wxString& name);

    wxBoxSizer* topSizer;
    wxCheckBox* proxyCheck;
    wxTextCtrl* proxyAddressText;
    wxTextCtrl* proxyPortText;
    wxStaticBox* ieGroupBox;
    wxStaticBoxSizer* ieGroupSizer;
    wxBoxSizer* ieInnerSizer;
    wxCheckBox* ieToolbarIconCheck;
    wxCheckBox* ieExtMenuCheck;
    wxStaticBox* hdGroupBox;
    wxStaticBoxSizer* hdGroupSizer;
    wxBoxSizer* hdInnerSizer;
    wxCheckBox* youTubeHDCheck;
    wxRadioBox* upscaleRadio;
    wxSlider* sharpSlider;
    wxStaticText* sharpLabel;
    wxSlider* gammaSlider;
    wxStaticText* gammaLabel;
    wxComboBox* threadsCombo;
};
