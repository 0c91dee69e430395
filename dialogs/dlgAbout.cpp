/*
 * Builds the about box: a static box holding four 128 x 128 logo pictures, the product label and
 * the version label, with a Close button under it. CreateControls makes all four logos and leaves
 * only the first one shown. The full constructor then fills the labels from the version record and
 * shows only the fourth logo. GetBitmapResource loads a picture only for a name that LOGO_FILES
 * lists.
 */
#include "dialogs/dlgAbout.h"

#include "core/platform_info.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"

#include <wx/bitmap.h>
#include <wx/generic/statbmpg.h>
#include <wx/icon.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgAbout, wxDialog);

wxBEGIN_EVENT_TABLE(dlgAbout, wxDialog)
wxEND_EVENT_TABLE()

namespace {

// The order matches the logos array in CreateControls: index 0 is logoBitmap, 1 is iPodBitmap, 2
// is pspBitmap and 3 is iPadBitmap.
const char* const LOGO_FILES[] = {"Quirvel128.png", "QuirveliPod128.png", "QuirvelPSP128.png", "QuirveliPad128.png"};

}  // namespace

dlgAbout::dlgAbout()
{
    Init();
}

dlgAbout::dlgAbout(wxWindow* parent, AppVersion* versionRecord, wxWindowID id, const wxString& caption,
                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
    // The record is used right after Create, so it must not be null. A dialog built with the
    // default constructor and then Create keeps the placeholder label texts.
    version = versionRecord;
    versionLabel->SetLabel(version->GetString() + wxS("  build ") + version->GetBuildString());
    productLabel->SetLabel(_("Quirvel3 for iPad Ver."));
    // Hidden items take no room in a sizer, so the static box shrinks around the one picture left
    // showing.
    logoBitmap->Hide();
    iPodBitmap->Hide();
    pspBitmap->Hide();
    iPadBitmap->Show();
}

dlgAbout::~dlgAbout() = default;

bool dlgAbout::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                      const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::AS_ASKED);
}

void dlgAbout::Init()
{
    logoBitmap = nullptr;
    iPodBitmap = nullptr;
    pspBitmap = nullptr;
    iPadBitmap = nullptr;
    productLabel = nullptr;
    versionLabel = nullptr;
    version = nullptr;
}

void dlgAbout::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(column, 0, wxEXPAND | wxALL, LAYOUT_BORDER);

    auto* group = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition,
                                                       wxDefaultSize, 0, "groupBox"),
                                       wxHORIZONTAL);
    column->Add(group, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    // Pointers to the members let one loop create each picture and store it in its own field.
    wxGenericStaticBitmap** const logos[] = {&logoBitmap, &iPodBitmap, &pspBitmap, &iPadBitmap};
    for (size_t i = 0; i < 4; ++i) {
        *logos[i] = new wxGenericStaticBitmap(this, wxID_STATIC, GetBitmapResource(LOGO_FILES[i]), wxDefaultPosition,
                                              wxSize(128, 128), 0, "staticBitmap");
        group->Add(*logos[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
        if (i > 0)
            (*logos[i])->Hide();
    }
    productLabel = new wxStaticText(this, wxID_STATIC, _("Quirvel3  Ver."), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    group->Add(productLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    versionLabel = new wxStaticText(this, wxID_STATIC, _("Version"), wxDefaultPosition, wxDefaultSize, 0,
                                    "staticText");
    group->Add(versionLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, LAYOUT_BORDER);

    // The button carries wxID_OK, so the dialog's standard handling of that id ends a modal run.
    ButtonRow closeRow(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
    closeRow.AddButton(wxID_OK, _("&Close"));
}

bool dlgAbout::ShowToolTips()
{
    return true;
}

wxBitmap dlgAbout::GetBitmapResource(const wxString& name)
{
    for (const char* file : LOGO_FILES) {
        if (name == file) {
            wxLogNull quiet;  // a missing logo leaves its place empty, without a pop-up
            return wxBitmap(name, wxBITMAP_TYPE_PNG);
        }
    }
    return wxNullBitmap;
}

wxIcon dlgAbout::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
