/*
 * Builds the digest-photo settings dialog. Across the top are three captioned columns: size as two
 * text fields joined by a multiplication sign, layout as two lists joined by their words, and
 * format as one list. Below them come a row of two check boxes, the comment field, and Reset and
 * Close at the right. Reset's selections and CopyIn's list positions refer to the entries that
 * FillLists appends, so FillLists must run first. Reset changes only the controls; the record
 * changes only through CopyBack.
 */
#include "dialogs/dlgDigestPhotoSetting.h"

#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/record_controls.h"
#include "platform/accessible_names.h"
#include "site/output_naming.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(dlgDigestPhotoSetting, wxDialog);

wxBEGIN_EVENT_TABLE(dlgDigestPhotoSetting, wxDialog)
    EVT_BUTTON(ID_BUTTON_DIGEST_RESET, dlgDigestPhotoSetting::OnButtonResetClick)
    EVT_BUTTON(ID_BUTTON_DIGEST_CLOSE, dlgDigestPhotoSetting::OnButtonCloseClick)
wxEND_EVENT_TABLE()

namespace {

// A caption above a centred row of controls, as one column of the first row.
ButtonRow CaptionedColumn(wxWindow* parent, wxSizer* sizer, const wxString& caption)
{
    // The outer sizer owns the column once it is added. The returned ButtonRow holds only pointers
    // into it, so returning it by value still lets the caller add to the column.
    auto* column = new wxBoxSizer(wxVERTICAL);
    sizer->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    AddLabelRow(parent, column, caption);
    // The controls are centred, so they sit under the middle of the caption.
    return ButtonRow(parent, column, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

// A text that sits between two controls of a row without a border of its own.
void AddJoiningText(wxWindow* parent, ButtonRow& row, const wxString& text)
{
    // The text has no border flags, so the gap on each side is the neighbours' own 5-pixel border,
    // not 10.
    row.GetSizer()->Add(new wxStaticText(parent, wxID_STATIC, text), 0, wxALIGN_CENTER_VERTICAL);
}

}  // namespace

dlgDigestPhotoSetting::dlgDigestPhotoSetting()
{
    Init();
}

dlgDigestPhotoSetting::dlgDigestPhotoSetting(wxWindow* parent, wxWindowID id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgDigestPhotoSetting::~dlgDigestPhotoSetting() = default;

bool dlgDigestPhotoSetting::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                   const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED,
                                ID_BUTTON_DIGEST_CLOSE);
}

void dlgDigestPhotoSetting::Init()
{
    widthText = nullptr;
    heightText = nullptr;
    rowsChoice = nullptr;
    colsChoice = nullptr;
    formatChoice = nullptr;
    imageInfoCheck = nullptr;
    timeInfoCheck = nullptr;
    commentText = nullptr;
}

void dlgDigestPhotoSetting::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);
    auto* column = new wxBoxSizer(wxVERTICAL);
    topSizer->Add(column, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);

    auto* groups = new wxBoxSizer(wxHORIZONTAL);
    column->Add(groups, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, LAYOUT_BORDER);
    ButtonRow size = CaptionedColumn(this, groups, _("Thumbnail Image size"));
    widthText = new wxTextCtrl(this, ID_TEXTCTRL_DIGEST_WIDTH, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    size.AddControl(widthText);
    // U+00D7, the multiplication sign, stands between width and height.
    AddJoiningText(this, size, wxString(wxUniChar(0x00D7)));
    heightText = new wxTextCtrl(this, ID_TEXTCTRL_DIGEST_HEIGHT, wxEmptyString, wxDefaultPosition, wxSize(50, -1));
    size.AddControl(heightText);
    // A 5 x 5 gap between this column and the next, added to the horizontal groups sizer.
    AddLayoutSpacer(groups);

    ButtonRow layout = CaptionedColumn(this, groups, _("Layout"));
    rowsChoice = new wxChoice(this, ID_CHOICE_DIGEST_ROWS, wxDefaultPosition, wxSize(60, -1));
    layout.AddControl(rowsChoice);
    AddJoiningText(this, layout, _("rows"));
    colsChoice = new wxChoice(this, ID_CHOICE_DIGEST_COLS, wxDefaultPosition, wxSize(60, -1));
    layout.AddControl(colsChoice);
    AddJoiningText(this, layout, _("colmuns"));
    AddLayoutSpacer(groups);

    ButtonRow format = CaptionedColumn(this, groups, _("Image format"));
    formatChoice = new wxChoice(this, ID_CHOICE_DIGEST_FORMAT, wxDefaultPosition, wxSize(70, -1));
    format.AddControl(formatChoice);

    // The default flags wxEXPAND | wxALL let the check box row span the whole column.
    ButtonRow flags(this, column);
    imageInfoCheck = new wxCheckBox(this, ID_CHECKBOX_DIGEST_IMAGE_INFO, _("Print Image Information"));
    flags.AddControl(imageInfoCheck);
    flags.AddSpacer();
    timeInfoCheck = new wxCheckBox(this, ID_CHECKBOX_DIGEST_TIME_INFO, _("Print Time Information"));
    flags.AddControl(timeInfoCheck);

    auto* comment = new wxBoxSizer(wxVERTICAL);
    column->Add(comment, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    // The flags leave out AddLabelRow's default wxTOP, because the comment sizer already has a
    // 5-pixel border above it.
    AddLabelRow(this, comment, _("Extenssible printing comennt"), wxALIGN_LEFT | wxLEFT | wxRIGHT);
    commentText = new wxTextCtrl(this, ID_TEXTCTRL_DIGEST_COMMENT, wxEmptyString);
    comment->Add(commentText, 0, wxEXPAND | wxALL, LAYOUT_BORDER);

    // The row is right-aligned in the column, with Reset before Close.
    ButtonRow buttons(this, column, wxALIGN_RIGHT | wxALL);
    buttons.AddButton(ID_BUTTON_DIGEST_RESET, _("&Reset"));
    buttons.AddButton(ID_BUTTON_DIGEST_CLOSE, _("&Close"));

    // One caption names two fields, and the layout's words stand after their lists.
    SetAccessibleName(widthText, _("Thumbnail Image size") + " " + _("width"));
    SetAccessibleName(heightText, _("Thumbnail Image size") + " " + _("height"));
    SetAccessibleName(rowsChoice, _("Layout") + " " + _("rows"));
    SetAccessibleName(colsChoice, _("Layout") + " " + _("colmuns"));
}

void dlgDigestPhotoSetting::FillLists()
{
    // Entry i holds the text i at index i - 1. For example, index 4 is "5", the value Reset picks
    // for both rows and columns.
    for (int i = 1; i <= 100; ++i) {
        rowsChoice->Append(wxString::Format(wxS("%d"), i));
        colsChoice->Append(wxString::Format(wxS("%d"), i));
    }
    // Index 0 is JPEG, the format Reset selects.
    formatChoice->Append(wxS("JPEG"));
    formatChoice->Append(wxS("BMP"));
}

void dlgDigestPhotoSetting::CopyIn(const DigestRecord& record)
{
    // The text fields take the record's strings as they are. The lists and check boxes go through
    // the counterparts of the calls that CopyBack uses.
    widthText->SetValue(record[DIGEST_WIDTH]);
    heightText->SetValue(record[DIGEST_HEIGHT]);
    commentText->SetValue(record[DIGEST_POSTFIX]);
    PositionTextIntoChoice(record[DIGEST_ROWS], rowsChoice);
    PositionTextIntoChoice(record[DIGEST_COLS], colsChoice);
    PositionTextIntoChoice(record[DIGEST_FORMAT], formatChoice);
    FlagIntoCheck(record[DIGEST_INFO], imageInfoCheck);
    FlagIntoCheck(record[DIGEST_TIMES], timeInfoCheck);
}

void dlgDigestPhotoSetting::CopyBack(DigestRecord& record) const
{
    // Width and height are stored as typed, with no check that they are numbers.
    record[DIGEST_WIDTH] = widthText->GetValue();
    record[DIGEST_HEIGHT] = heightText->GetValue();
    record[DIGEST_POSTFIX] = ReplaceControlCharacters(commentText->GetValue());
    record[DIGEST_ROWS] = PositionTextFromChoice(rowsChoice);
    record[DIGEST_COLS] = PositionTextFromChoice(colsChoice);
    record[DIGEST_FORMAT] = PositionTextFromChoice(formatChoice);
    record[DIGEST_INFO] = FlagFromCheck(imageInfoCheck);
    record[DIGEST_TIMES] = FlagFromCheck(timeInfoCheck);
}

void dlgDigestPhotoSetting::OnButtonResetClick(wxCommandEvent&)
{
    // The defaults are 160 by 120, "5" for rows and columns, JPEG, an empty comment and both flags
    // on. None of this reaches a record until CopyBack runs.
    widthText->SetValue(wxS("160"));
    heightText->SetValue(wxS("120"));
    rowsChoice->SetSelection(4);
    colsChoice->SetSelection(4);
    formatChoice->SetSelection(0);
    commentText->SetValue(wxEmptyString);
    imageInfoCheck->SetValue(true);
    timeInfoCheck->SetValue(true);
}

void dlgDigestPhotoSetting::OnButtonCloseClick(wxCommandEvent&)
{
    // The return value carries no choice, so the state of the controls is the dialog's only
    // result.
    EndModal(0);
}

bool dlgDigestPhotoSetting::ShowToolTips()
{
    return true;
}

wxBitmap dlgDigestPhotoSetting::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon dlgDigestPhotoSetting::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
