/*
 * Builds the network and encoder settings dialog and moves a NetworkRecord into and out of its
 * controls. CreateControls lays the window out in labelled groups through AddGroup and
 * AddSliderRow, and keeps in fields the controls that CopyIn, CopyBack and the handlers later read
 * or set. CopyIn fills the controls and then enables the address and port boxes to match the proxy
 * check; CopyBack reads the same controls back into the record. The handlers keep each slider's
 * value label in step with it, restore defaults on reset, and hold the dialog open when the proxy
 * account cannot be sent. Init must run before Create, and CreateControls before CopyIn or
 * CopyBack, since both dereference the control pointers.
 */
#include "dialogs/dlgProxy.h"

#include "core/message_box.h"
#include "core/proxy_credentials.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/record_controls.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgProxy, wxDialog);

wxBEGIN_EVENT_TABLE(dlgProxy, wxDialog)
    EVT_CHECKBOX(ID_CHECKBOX_PROXY, dlgProxy::OnCheckboxProxyClick)
    EVT_BUTTON(wxID_OK, dlgProxy::OnOkClick)
    EVT_SLIDER(ID_SLIDER_SHARP, dlgProxy::OnSliderSharpUpdated)
    EVT_SLIDER(ID_SLIDER_GAMMA, dlgProxy::OnSliderGammaUpdated)
    EVT_BUTTON(ID_BUTTON_IMAGE_ENHANCE_RESET, dlgProxy::OnButtonImageEnhanceResetClick)
    EVT_BUTTON(ID_BUTTON_THREADS_RESET, dlgProxy::OnButtonThreadsResetClick)
wxEND_EVENT_TABLE()

namespace {

// Formats with %d, so a slider at 128 gives "128"; every value label beside a slider is written
// through it.
wxString Decimal(int number)
{
    return wxString::Format(wxS("%d"), number);
}

// A labelled group whose items stand in one inner column (or row).
struct Group {
    wxStaticBox* box;
    wxStaticBoxSizer* sizer;
    wxBoxSizer* inner;
};

// The static box and its sizer take groupOrient and join the given sizer with the caller's
// proportion and flags. The inner sizer takes innerOrient, proportion 1 and wxEXPAND, so anything
// added to it fills the group. All three are returned so that the caller can later hide or show
// the group.
Group AddGroup(wxWindow* parent, wxSizer* sizer, const wxString& title, int groupOrient, int innerOrient,
               int proportion, int flags)
{
    Group group;
    group.box = new wxStaticBox(parent, wxID_ANY, title);
    group.sizer = new wxStaticBoxSizer(group.box, groupOrient);
    sizer->Add(group.sizer, proportion, flags, LAYOUT_BORDER);
    group.inner = new wxBoxSizer(innerOrient);
    group.sizer->Add(group.inner, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    return group;
}

// The caption is kept so that GiveOneWidth can align the captions of several rows.
struct SliderRow {
    wxStaticText* caption;
    wxSlider* slider;
    wxStaticText* value;
};

// "Sharp:" or "Gamma:", its slider (0 to 255) and the value beside it.
SliderRow AddSliderRow(wxWindow* parent, wxSizer* sizer, const wxString& caption, int id, int start)
{
    ButtonRow row(parent, sizer);
    SliderRow added;
    added.caption = NewLabelAtLeast(parent, caption, 50);
    row.AddControl(added.caption);
    // The range is 0 to 255 and the starting position comes from the caller; the 160-pixel width
    // keeps both sliders the same length.
    added.slider = new wxSlider(parent, id, start, 0, 255, wxDefaultPosition, wxSize(160, -1), wxSL_HORIZONTAL);
    row.AddControl(added.slider);
    // Room for the widest value, so that a later one is not cut.
    added.value = row.AddLabel(wxS("888"));
    added.value->SetMinSize(added.value->GetBestSize());
    added.value->SetLabel(wxS("0"));
    row.AddSpacer();
    return added;
}

}  // namespace

// Only nulls the pointers; Create must still be called before the dialog is used.
dlgProxy::dlgProxy()
{
    Init();
}

dlgProxy::dlgProxy(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                   long style)
{
    // Init runs first so that every control pointer is null whatever Create does.
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgProxy::~dlgProxy() = default;

// The result is whatever CreateStandardDialog returns, and DialogSize::FITTED is passed to it.
bool dlgProxy::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED);
}

// Each control pointer starts null until CreateControls assigns it.
void dlgProxy::Init()
{
    topSizer = nullptr;
    proxyCheck = nullptr;
    proxyAddressText = nullptr;
    proxyPortText = nullptr;
    ieGroupBox = nullptr;
    ieGroupSizer = nullptr;
    ieInnerSizer = nullptr;
    ieToolbarIconCheck = nullptr;
    ieExtMenuCheck = nullptr;
    hdGroupBox = nullptr;
    hdGroupSizer = nullptr;
    hdInnerSizer = nullptr;
    youTubeHDCheck = nullptr;
    upscaleRadio = nullptr;
    sharpSlider = nullptr;
    sharpLabel = nullptr;
    gammaSlider = nullptr;
    gammaLabel = nullptr;
    threadsCombo = nullptr;
}

void dlgProxy::CreateControls()
{
    topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    // Proportion 0: this group keeps its height when the dialog is resized.
    const Group network = AddGroup(this, topSizer, _("Network Settings"), wxHORIZONTAL, wxVERTICAL, 0,
                                   wxEXPAND | wxALL);
    proxyCheck = new wxCheckBox(this, ID_CHECKBOX_PROXY, _("Proxy Check"));
    network.inner->Add(proxyCheck, 0, wxALIGN_LEFT | wxALL, LAYOUT_BORDER);
    // Two rows of two cells: a right-aligned label on the left and its text box on the right.
    auto* grid = new wxFlexGridSizer(2, 2, 0, 0);
    network.inner->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Proxy Address")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    proxyAddressText = new wxTextCtrl(this, ID_TEXTCTRL_PROXY_ADDRESS, wxEmptyString, wxDefaultPosition,
                                      wxSize(250, -1));
    grid->Add(proxyAddressText, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Proxy Port")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    proxyPortText = new wxTextCtrl(this, ID_TEXTCTRL_PROXY_PORT, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    grid->Add(proxyPortText, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);

    // Kept in fields so that the end of CreateControls can hide the box and its sizer's items.
    const Group ie = AddGroup(this, topSizer, _("IE ToolBar Settings"), wxHORIZONTAL, wxVERTICAL, 0,
                              wxEXPAND | wxALL);
    ieGroupBox = ie.box;
    ieGroupSizer = ie.sizer;
    ieInnerSizer = ie.inner;
    ieToolbarIconCheck = new wxCheckBox(this, ID_CHECKBOX_IE_TOOLBAR_ICON, _("Use IE Toolbar Icon"));
    ieInnerSizer->Add(ieToolbarIconCheck, 0, wxALIGN_LEFT | wxALL, LAYOUT_BORDER);
    ieExtMenuCheck = new wxCheckBox(this, ID_CHECKBOX_IE_EXT_MENU, _("Use IE Ext Menu"));
    ieInnerSizer->Add(ieExtMenuCheck, 0, wxALIGN_LEFT | wxALL, LAYOUT_BORDER);

    const Group hd = AddGroup(this, topSizer, _("YouTube HD Check"), wxHORIZONTAL, wxVERTICAL, 0, wxEXPAND | wxALL);
    hdGroupBox = hd.box;
    hdGroupSizer = hd.sizer;
    hdInnerSizer = hd.inner;
    youTubeHDCheck = new wxCheckBox(this, ID_CHECKBOX_YOUTUBE_HD_CHECK, _("Use YouTube HD Check"));
    hdInnerSizer->Add(youTubeHDCheck, 0, wxALIGN_LEFT | wxALL, LAYOUT_BORDER);

    // Proportion 1, so this row is the part that grows when the dialog is made taller.
    auto* encoderRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(encoderRow, 1, wxEXPAND | wxLEFT, LAYOUT_BORDER);
    // Holds only two items, the upscale choices and the enhance group, so they fill one row side
    // by side.
    auto* encoderGrid = new wxFlexGridSizer(2, 2, 0, 0);
    encoderRow->Add(encoderGrid, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    const wxString upscaleLevels[] = {_("Upscale &None"), _("Upscale Level &One (default)"),
                                      _("Upscale Level &Two"), _("Upscale Level T&hree")};
    // Four choices in one column; selection 1, "Level One (default)", stands until CopyIn sets the
    // stored position.
    upscaleRadio = new wxRadioBox(this, ID_RADIOBOX_UPSCALE, _("Upscale Settings (for mp4/h264)"), wxDefaultPosition,
                                  wxDefaultSize, 4, upscaleLevels, 1, wxRA_SPECIFY_COLS);
    upscaleRadio->SetSelection(1);
    encoderGrid->Add(upscaleRadio, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    const Group enhance = AddGroup(this, encoderGrid, _("Image Enhance Settings (for H264)"), wxVERTICAL, wxVERTICAL,
                                   1, wxEXPAND | wxALL);
    AddLabelRow(this, enhance.inner, _("How to active image enhance"), wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM);
    // The sliders start at 30 and 128 until CopyIn or Reset sets them.
    const SliderRow sharp = AddSliderRow(this, enhance.inner, _("Sharp:"), ID_SLIDER_SHARP, 30);
    const SliderRow gamma = AddSliderRow(this, enhance.inner, _("Gamma:"), ID_SLIDER_GAMMA, 128);
    GiveOneWidth({sharp.caption, gamma.caption});  // the sliders and their values line up
    sharpSlider = sharp.slider;
    sharpLabel = sharp.value;
    gammaSlider = gamma.slider;
    gammaLabel = gamma.value;
    ButtonRow enhanceReset(this, enhance.inner, wxALIGN_RIGHT | wxALL);
    enhanceReset.AddButton(ID_BUTTON_IMAGE_ENHANCE_RESET, _("Reset"));

    // A column holding the one row, so that the row spans the group and its stretch
    // puts Reset at the group's right end.
    const Group threads = AddGroup(this, topSizer, _("Multi Threads Settings"), wxHORIZONTAL, wxVERTICAL, 0,
                                   wxEXPAND | wxLEFT);
    // The record stores the selected index, not the text, so this order is part of the stored
    // format: index 0 is "default" and index 5 is "16".
    const wxString threadChoices[] = {_("default"), _("none"), _("2"), _("4"), _("8"), _("16")};
    // Read-only, so the user can only pick one of the six entries.
    threadsCombo = new wxComboBox(this, ID_COMBOBOX_THREADS, wxEmptyString, wxDefaultPosition, wxDefaultSize, 6,
                                  threadChoices, wxCB_READONLY);
    ButtonRow threadRow(this, threads.inner);
    threadRow.AddControl(threadsCombo);
    threadRow.AddLabel(_("Use Default value nomally"));
    threadRow.AddStretch();
    threadRow.AddButton(ID_BUTTON_THREADS_RESET, _("Reset"));

    ButtonRow close(this, topSizer, wxALIGN_RIGHT | wxALL);
    close.AddButton(wxID_OK, _("Close"));

    // The IE group takes no room and is never seen; the HD group always shows.
    ieGroupBox->Hide();
    ieGroupSizer->ShowItems(false);
    hdGroupBox->Show();
    hdGroupSizer->ShowItems(true);
}

// The value labels are set here as well, because the slider handlers run only when the user moves
// a slider.
void dlgProxy::CopyIn(const NetworkRecord& record)
{
    proxyAddressText->SetValue(record[NET_PROXY_ADDR]);
    proxyPortText->SetValue(record[NET_PROXY_PORT]);
    FlagIntoCheck(record[NET_USE_PROXY], proxyCheck);
    FlagIntoCheck(record[NET_HD_CHECK], youTubeHDCheck);
    PositionIntoChoice(record.rdoUpscale, upscaleRadio);
    sharpSlider->SetValue(record.sldSharp);
    sharpLabel->SetLabel(Decimal(record.sldSharp));
    gammaSlider->SetValue(record.sldGamma);
    gammaLabel->SetLabel(Decimal(record.sldGamma));
    PositionIntoChoice(record.cmboThreads, threadsCombo);
    UpdateGUI();
}

// The port is stored as the text typed, with no check that it is a number.
void dlgProxy::CopyBack(NetworkRecord& record) const
{
    // The upscale choice, the slider positions and the threads index go back into named members;
    // the text and flags go back into indexed slots.
    record.rdoUpscale = upscaleRadio->GetSelection();
    record.sldSharp = sharpSlider->GetValue();
    record.sldGamma = gammaSlider->GetValue();
    record.cmboThreads = threadsCombo->GetSelection();
    record[NET_PROXY_ADDR] = proxyAddressText->GetValue();
    record[NET_PROXY_PORT] = proxyPortText->GetValue();
    record[NET_USE_PROXY] = FlagFromCheck(proxyCheck);
    record[NET_HD_CHECK] = FlagFromCheck(youTubeHDCheck);
}

// Disabling the boxes keeps their text, so the address and port come back when the proxy is turned
// on again.
void dlgProxy::UpdateGUI()
{
    const bool useProxy = proxyCheck->GetValue();
    proxyAddressText->Enable(useProxy);
    proxyPortText->Enable(useProxy);
}

void dlgProxy::OnCheckboxProxyClick(wxCommandEvent&)
{
    UpdateGUI();
}

// The account check runs only while the proxy is on, so an address holding an account that cannot
// be sent still closes the dialog when the proxy is off. Returning without Skip keeps the dialog
// open, and the focus goes to the address box so the user can edit it.
void dlgProxy::OnOkClick(wxCommandEvent& event)
{
    if (proxyCheck->GetValue() && !ProxyAccountCanBeSent(proxyAddressText->GetValue())) {
        ShowMessageBox(_("The proxy's user name or password holds %00, which cannot be sent. Please change it."),
                       _("Message"), wxOK | wxICON_WARNING, this);
        proxyAddressText->SetFocus();
        return;
    }
    event.Skip();  // the dialog's own OK ends the run
}

// GetInt carries the new position, so dragging the slider to 200 shows "200".
void dlgProxy::OnSliderSharpUpdated(wxCommandEvent& event)
{
    sharpLabel->SetLabel(Decimal(event.GetInt()));
}

void dlgProxy::OnSliderGammaUpdated(wxCommandEvent& event)
{
    gammaLabel->SetLabel(Decimal(event.GetInt()));
}

// The labels are set by hand because SetValue on a slider does not raise a slider event.
void dlgProxy::OnButtonImageEnhanceResetClick(wxCommandEvent&)
{
    sharpSlider->SetValue(FFMPEGDX_DEFAULT_SHARP);
    gammaSlider->SetValue(FFMPEGDX_DEFAULT_GAMMA);
    sharpLabel->SetLabel(Decimal(FFMPEGDX_DEFAULT_SHARP));
    gammaLabel->SetLabel(Decimal(FFMPEGDX_DEFAULT_GAMMA));
}

void dlgProxy::OnButtonThreadsResetClick(wxCommandEvent&)
{
    // The default is used as an index into threadChoices, like the stored selection.
    threadsCombo->SetSelection(FFMPEGDX_DEFAULT_THREADS);
}

bool dlgProxy::ShowToolTips()
{
    // Always true, so tooltips are allowed.
    return true;
}

// No bitmaps are provided: any name gives the null bitmap.
wxBitmap dlgProxy::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

// No icons are provided: any name gives the null icon.
wxIcon dlgProxy::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
