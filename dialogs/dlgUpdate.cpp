/*
 * Builds and fills the update notice: a framed grid of server messages with a "Details" button
 * each, a row for the running version and build, a row for the latest ones with the auto-update
 * button and a notice, and a Close row. CreateControls makes every control, and setMessages then
 * writes into those labels, the grid and the buttons, so it needs them made first.
 * setLatestBuildInfo and setMessages also store the lists and the uncut version texts that the
 * self-update reads later. A "Details" click is mapped back from its window id to that message's
 * stored address before a browser is opened.
 */
#include "dialogs/dlgUpdate.h"

#include "core/text_helpers.h"
#include "core/update_addresses.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/dlgUpdate_ids.h"
#include "platform/accessible_names.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(dlgUpdate, wxDialog);

// The table covers the auto-update button and the first message's id; setMessages binds each
// message row's id itself.
wxBEGIN_EVENT_TABLE(dlgUpdate, wxDialog)
    EVT_BUTTON(ID_BUTTON_AUTOUPDATE, dlgUpdate::OnButtonAutoupdateClick)
    EVT_BUTTON(ID_BUTTON_WEB, dlgUpdate::OnButtonWebClick)
wxEND_EVENT_TABLE()

namespace {

// "Current version 1_0_1 build 001": the row's four labels; the two values are kept.
void AddVersionRow(ButtonRow& row, const wxString& caption, wxStaticText*& version, const wxString& versionText,
                   wxStaticText*& build, const wxString& buildText)
{
    row.AddLabel(caption);
    version = row.AddLabel(versionText);
    row.AddLabel(_("build"));
    build = row.AddLabel(buildText);
}

// The most messages shown in rows; the rest are summed up in one line, so that the
// notice opens at once whatever the server sends.
constexpr size_t MAX_SHOWN_MESSAGES = 10;

// A server's text goes into a label as text, never as a mnemonic, and cut.
void SetServerLabel(wxStaticText* label, const wxString& text)
{
    label->SetLabelText(ShownText(text, MAX_SHOWN_LABEL));
}

}  // namespace

dlgUpdate::dlgUpdate()
{
    Init();
}

dlgUpdate::dlgUpdate(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    // Init runs first so that every control pointer is null, not indeterminate, before Create.
    Init();
    Create(parent, id, caption, pos, size, style);
}

dlgUpdate::~dlgUpdate() = default;

bool dlgUpdate::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
{
    return CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED);
}

void dlgUpdate::Init()
{
    messageSizer = nullptr;
    messageGrid = nullptr;
    currentVersionLabel = nullptr;
    currentBuildLabel = nullptr;
    latestVersionLabel = nullptr;
    latestBuildLabel = nullptr;
    autoUpdateButton = nullptr;
    updateNotice = nullptr;
    closeButton = nullptr;
}

void dlgUpdate::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    auto* frame = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString), wxVERTICAL);
    topSizer->Add(frame, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    messageSizer = new wxBoxSizer(wxVERTICAL);
    // The grid and any summary lines that setMessages appends share this sizer, so the summaries
    // appear below the grid.
    frame->Add(messageSizer, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    // Rows are added as the messages come: a fixed row count would trip the
    // toolkit's check at the third message.
    messageGrid = new wxFlexGridSizer(0, 2, 0, 0);
    messageSizer->Add(messageGrid, 1, wxEXPAND | wxALL, LAYOUT_BORDER);

    AddLayoutSpacer(topSizer, 0, wxALIGN_CENTER_HORIZONTAL | wxALL);

    // Only the current-version row gets the wxALL border; the other rows use ButtonRow's default
    // flags.
    ButtonRow current(this, topSizer, wxALL);
    // These placeholder texts show only until setMessages overwrites all four value labels.
    AddVersionRow(current, _("Current version"), currentVersionLabel, _("Static text"), currentBuildLabel,
                  _("txtCurrentBuild"));

    ButtonRow latest(this, topSizer);
    AddVersionRow(latest, _("Latest version"), latestVersionLabel, _("Static text"), latestBuildLabel,
                  _("txtLatestBuild"));
    autoUpdateButton = new wxButton(this, ID_BUTTON_AUTOUPDATE, _("Execute auto update"), wxDefaultPosition,
                                    wxSize(-1, 30), 0, wxDefaultValidator, "button");
    // ShowToolTips always returns true, so the tooltip is always set.
    if (ShowToolTips())
        autoUpdateButton->SetToolTip(_("Download Latest exe and auto update"));
    autoUpdateButton->SetBackgroundColour(wxColour(255, 128, 64));
    latest.AddControl(autoUpdateButton);
    // The notice sits after the button on the latest row, and setMessages shows or hides both
    // together.
    updateNotice = latest.AddLabel(_("There is an update"));
    updateNotice->SetBackgroundColour(wxColour(255, 127, 0));

    ButtonRow closeRow(this, topSizer);
    closeRow.AddStretch();
    // Close carries wxID_OK, and setMessages copies its background colour into every message box.
    closeButton = closeRow.AddButton(wxID_OK, _("Close"));
}

void dlgUpdate::setLatestBuildInfo(const wxArrayString& urls, const wxArrayString& names)
{
    // Both lists are paired by position; the self-update refuses to fetch when their sizes differ
    // or they are empty.
    buildUrls = urls;
    buildNames = names;
}

void dlgUpdate::setMessages(const wxString& currentVersion, const wxString& currentBuild,
                            const wxString& latestVersion, const wxString& latestBuild,
                            const wxArrayString& messages, const wxArrayString& urls)
{
    // The uncut texts are kept before the labels receive shortened copies.
    runningVersion = currentVersion;
    runningBuild = currentBuild;
    offeredVersion = latestVersion;
    offeredBuild = latestBuild;
    SetServerLabel(currentVersionLabel, currentVersion);
    SetServerLabel(latestVersionLabel, latestVersion);
    SetServerLabel(currentBuildLabel, currentBuild);
    SetServerLabel(latestBuildLabel, latestBuild);

    // With 1_0_1 build 001 running and 1_0_1 build 002 offered, another is true; only equal
    // versions and equal builds hide the button and the notice.
    const bool another = currentVersion != latestVersion || currentBuild != latestBuild;
    const bool installable = BuildHasUpdateKey();
    autoUpdateButton->Show(another);
    // The button is still shown when no key exists, only disabled.
    autoUpdateButton->Enable(installable);  // else a line below says why
    updateNotice->Show(another);

    messageUrls = urls;
    // With 13 messages, 10 rows are built and the summary line reads "3 more messages are not
    // shown."
    const size_t shown = std::min(messages.size(), MAX_SHOWN_MESSAGES);
    for (size_t i = 0; i < shown; ++i) {
        auto* text = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(580, 44),
                                    wxTE_READONLY | wxTE_MULTILINE | wxTE_RICH | wxBORDER_STATIC,
                                    wxDefaultValidator, "text");
        // The box takes the button's colour so that it reads as text, not as an input field.
        text->SetBackgroundColour(closeButton->GetBackgroundColour());
        messageGrid->Add(text, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
        text->SetValue(ShownTextMarked(messages[i], MAX_SHOWN_MESSAGE));
        // No label stands before a message: screen readers get its number.
        const wxString name = wxString::Format(_("Message %d"), int(i) + 1);
        SetAccessibleName(text, name);

        // The third message (i = 2) gets ID_BUTTON_WEB + 2, and OnButtonWebClick subtracts
        // ID_BUTTON_WEB to get 2 back; the cap keeps ids at or below ID_BUTTON_WEB + 9.
        const int id = ID_BUTTON_WEB + int(i);
        auto* details = new wxButton(this, id, _("Details"), wxDefaultPosition, wxDefaultSize, 0,
                                     wxDefaultValidator, "button");
        messageGrid->Add(details, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
        Bind(wxEVT_BUTTON, &dlgUpdate::OnButtonWebClick, this, id);
        SetAccessibleName(details, _("Details") + " " + name);
        // An address that is not a web address was kept as an empty entry.
        details->Show(i < urls.size() && !urls[i].empty());
    }
    // The summary lands in messageSizer after the grid, so it appears beneath the last shown row.
    if (messages.size() > shown)
        AddLabelRow(this, messageSizer,
                    wxString::Format(_("%u more messages are not shown."), unsigned(messages.size() - shown)));
    if (another && !installable)
        AddLabelRow(this, messageSizer, _("This build cannot install updates: it has no update key."));
    // The rows and lines were added after the dialog was fitted, so the minimum size is computed
    // again here.
    GetSizer()->SetSizeHints(this);
}

void dlgUpdate::OnButtonWebClick(wxCommandEvent& event)
{
    const int row = event.GetId() - ID_BUTTON_WEB;
    // The address list may be shorter than the message list, and an entry may be empty, so the
    // index and the address are checked before any browser is started.
    if (row < 0 || size_t(row) >= messageUrls.size() || !IsWebAddress(messageUrls[row]))
        return;
    wxLaunchDefaultBrowser(messageUrls[row]);
}

bool dlgUpdate::ShowToolTips()
{
    return true;
}

wxBitmap dlgUpdate::GetBitmapResource(const wxString&)
{
    // The dialog uses no images, so every lookup gets the null bitmap.
    return wxNullBitmap;
}

wxIcon dlgUpdate::GetIconResource(const wxString&)
{
    return wxNullIcon;
}
