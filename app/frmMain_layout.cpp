// The main window's controls: menus, the three pages, the output group, the status
// bar, the pictures, and the small handlers that only concern the layout.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/result_grid_table.h"
#include "dialogs/dialog_layout.h"
#include "platform/accessible_names.h"
#include "dialogs/result_grid_setup.h"
#include "site/CurlParam.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/generic/statbmpg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace {

// Labels with a literal "&" (GTK would take it as a mnemonic).
wxString Literal(const wxString& text)
{
    // EscapeMnemonics doubles each ampersand, so "Drag & Drop" becomes "Drag && Drop" and shows
    // one literal ampersand with no underlined key.
    return wxControl::EscapeMnemonics(text);
}

// ShowToolTips returns true, so each control passed here gets its tip; the check keeps tips behind
// one switch.
void SetTip(wxWindow* window, const wxString& tip)
{
    if (frmMain::ShowToolTips())
        window->SetToolTip(tip);
}

// A picture with no bitmap that only holds space in a sizer: its fixed size sets the width or
// height of the row or column it sits in.
wxGenericStaticBitmap* EmptyPicture(wxWindow* parent, const wxSize& size, long style = 0)
{
    return new wxGenericStaticBitmap(parent, wxID_STATIC, wxNullBitmap, wxDefaultPosition, size, style);
}

// Every insert goes to index 0, so the last one inserted ends up first. The final order is "select
// nothing" at 0, the hit counts 1 to 1000 at 1 to 10, the percentages 1% to 99% at 11 to 109, and
// "select all" at 110: 111 entries. Handlers that read the choice by index depend on this order.
wxArrayString BatchSelectEntries()
{
    // Built as the entries were always built: each one inserted in front of the others.
    wxArrayString entries;
    entries.Insert(_("select all"), 0);
    // Counting down from 99 while inserting at the front leaves the percentages ascending: after
    // 99 and then 98 the list reads 98%, 99%, "select all".
    for (int percent = 99; percent >= 1; --percent)
        entries.Insert(wxString::Format(_("select %d%% high rank"), percent), 0);
    static const int hits[] = {1, 3, 5, 10, 25, 50, 100, 250, 500, 1000};
    // Walks the table from its end (1000) to its start (1), so after the front inserts the counts
    // read 1, 3, 5 … 1000.
    for (int i = WXSIZEOF(hits) - 1; i >= 0; --i)
        entries.Insert(wxString::Format(_("select %d hits high rank"), hits[i]), 0);
    entries.Insert(_("select nothing"), 0);
    return entries;
}

}  // namespace

// Registers frmMain with wxWidgets' run-time class info as a subclass of wxFrame.
wxIMPLEMENT_CLASS(frmMain, wxFrame);

// The frame is made, its controls built, and then named, given drop targets and enabled, in that
// order, because each later step works on controls that CreateControls made. The result is always
// true.
bool frmMain::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                     const wxSize& size, long style)
{
    wxFrame::Create(parent, id, caption, pos, size, style, wxFrameNameStr);
    CreateControls();
    // SetSizeHints fits the frame to its sizer's minimum size and sets that as the smallest
    // allowed size. Centre then places the window at its final size.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    NameControlsForScreenReaders(this);
    AttachDropTargets();
    // Enabling at start turns on the run-locked controls and turns off Stop. With the first output
    // preset selected it also locks that preset's options.
    EnableGUI(true);
    return true;
}

// Page order matters: the notebook index is compared with the CurlParam mode values elsewhere, so
// simple, batch and retrieval must be added in this order. The thumbnail hook, the batch choice
// entries and the grid set-up come after the pages because they use controls those pages create.
void frmMain::CreateControls()
{
    CreateMenus();

    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frameSizer);
    // topSizer takes all spare height (proportion 1); the output group is added below it at
    // proportion 0 and keeps its natural height.
    topSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(topSizer, 1, wxGROW);
    CreateHeaderRow(topSizer);

    mainNotebook = new wxNotebook(this, ID_NOTEBOOK_MAIN);
    mainNotebook->AddPage(CreateSimplePage(), _("Simple Download"), false);
    mainNotebook->AddPage(CreateBatchPage(), _("Batch Download"), false);
    mainNotebook->AddPage(CreateRetrievalPage(), _("Retrieval Download"), false);
    topSizer->Add(mainNotebook, 1, wxGROW | wxLEFT | wxRIGHT, LAYOUT_BORDER);

    CreateOutputGroup(frameSizer);

    // One field only: ShowStatus always writes field 0.
    statusBar = new wxStatusBar(this, ID_STATUSBAR, wxSTB_SIZEGRIP | wxNO_BORDER);
    statusBar->SetFieldsCount(1);
    SetStatusBar(statusBar);

    // A picture is no command control: its mouse events need a route of their own.
    thumbnailBitmap->Connect(ID_BITMAP_THUMBNAIL, wxEVT_LEFT_UP, wxMouseEventHandler(frmMain::OnLeftUp),
                             nullptr, this);
    // The entries are appended once, to the empty choice made on the retrieval page; a second call
    // would list them twice.
    batchSelectChoice->Append(BatchSelectEntries());
    // The grid's table reads videoDB, so videoDB must exist before Create runs; the constructor
    // makes it first.
    SetUpResultGrid();
}

// Menu item IDs come from frmMain_ids.h and are routed to handlers by those IDs. The ampersands in
// the labels mark the access keys.
void frmMain::CreateMenus()
{
    fileMenu = new wxMenu;
    fileMenu->Append(ID_MENUITEM_YOUTUBE_LOGIN_SETTING, _("&Youtube Login setting"), wxEmptyString);
    fileMenu->Append(ID_MENUITEM_NICO_LOGIN_SETTING, _("&Nico Login setting"), wxEmptyString);
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_MENUITEM_DIGEST_PHOTO, _("&Digest photo setting"), wxEmptyString);
    fileMenu->Append(ID_MENUITEM_PROXY, _("&Proxy Setting"), wxEmptyString);
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_MENUITEM_FIREFOX_INSTALL, _("&Firefox Plugin Install"), wxEmptyString);
    fileMenu->Append(ID_MENUITEM_INITIALIZE_SETTING, _("&Initialize Setting"), wxEmptyString);
    fileMenu->AppendSeparator();
    fileMenu->Append(ID_MENUITEM_QUIT, _("&Quit"), wxEmptyString);

    helpMenu = new wxMenu;
    helpMenu->Append(ID_MENUITEM_MANUAL, _("&Manual"), wxEmptyString);
    helpMenu->Append(ID_MENUITEM_SUPPORT, _("&Support"), wxEmptyString);
    helpMenu->Append(ID_MENUITEM_UPDATE, _("&Update"), wxEmptyString);
    helpMenu->Append(ID_MENUITEM_ABOUT, _("&About"), wxEmptyString);

    auto* menuBar = new wxMenuBar;
    menuBar->Append(fileMenu, _("&File"));
    menuBar->Append(helpMenu, _("&Help"));
    SetMenuBar(menuBar);
}

// headerSizer is stored before the logo lambda runs because the lambda adds each picture to that
// member. The row holds the links button, a stretch that pushes the logos to the right edge, and
// four logos of which only the first is left visible here.
void frmMain::CreateHeaderRow(wxBoxSizer* sizer)
{
    ButtonRow header(this, sizer, wxGROW);
    headerSizer = header.GetSizer();
    addLinksButton = header.AddButton(ID_BUTTON_ADD_LINKS_FROM_PAGE, _("Add links from page"));
    SetTip(addLinksButton, _("Add links from page"));
    header.AddStretch();

    // Each logo gets its bitmap from GetBitmapResource, so a file name missing from that
    // function's list gives an empty picture of the given size.
    auto logo = [this](int id, const wxString& file, const wxSize& size) {
        auto* picture = new wxGenericStaticBitmap(this, id, GetBitmapResource(file), wxDefaultPosition, size);
        headerSizer->Add(picture, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, LAYOUT_BORDER);
        return picture;
    };
    logoBitmap = logo(ID_BITMAP_LOGO, "QuirvelLogo.png", wxSize(268, 33));
    pspLogoBitmap = logo(ID_BITMAP_PSP_LOGO, "QuirvelPSPLogo.png", wxSize(472, 32));
    // The other logos are hidden but stay in the sizer, so showing one and hiding the rest
    // switches the header picture without rebuilding the row.
    pspLogoBitmap->Hide();
    iPodLogoBitmap = logo(ID_BITMAP_IPOD_LOGO, "QuirveliPodLogo.png", wxSize(364, 32));
    iPodLogoBitmap->Hide();
    iPadLogoBitmap = logo(ID_BITMAP_IPAD_LOGO, "QuirveliPadLogo.png", wxSize(344, 32));
    iPadLogoBitmap->Hide();
}

namespace {

// The title row of pages 0 and 1: the title label and a picture that keeps it 40 high.
wxStaticText* AddTitleRow(wxWindow* page, wxSizer* pageSizer)
{
    ButtonRow row(page, pageSizer, wxGROW);
    wxStaticText* label = row.AddLabel(_("Contents Title"));
    row.AddStretch();
    row.AddControl(EmptyPicture(page, wxSize(10, 40)));
    return label;
}

void AddMovieUrlLabel(wxWindow* page, wxSizer* pageSizer)
{
    AddLabelRow(page, pageSizer, Literal(_("Movie URL    Click [ Sync Browser] Button or Drag & Drop text")),
                wxGROW | wxLEFT | wxRIGHT | wxTOP);
}

struct AddressRow {
    wxTextCtrl* text;
    wxButton* syncButton;
    wxCheckBox* syncCheck;
};

// The simple page keeps only the text and check box; the batch page also keeps the Syn button.
AddressRow AddAddressRow(wxWindow* page, wxSizer* pageSizer, int textId, int buttonId, int checkId)
{
    ButtonRow row(page, pageSizer, wxGROW | wxLEFT | wxRIGHT);
    AddressRow controls;
    controls.text = new wxTextCtrl(page, textId, wxEmptyString, wxDefaultPosition, wxSize(450, -1));
    row.AddControl(controls.text);
    controls.syncButton = new wxButton(page, buttonId, _("Syn"), wxDefaultPosition, wxSize(48, -1));
    SetTip(controls.syncButton, _("Syn"));
    row.AddControl(controls.syncButton);
    controls.syncCheck = new wxCheckBox(page, checkId, _("Sync Browser"));
    // The sync check box starts unchecked on both pages; the stored settings can change it later.
    controls.syncCheck->SetValue(false);
    SetTip(controls.syncCheck, _("Sync Browser"));
    row.AddControl(controls.syncCheck);
    return controls;
}

}  // namespace

wxPanel* frmMain::CreateSimplePage()
{
    auto* page = new wxPanel(mainNotebook, ID_PANEL_SIMPLE, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    simpleTitleLabel = AddTitleRow(page, sizer);
    AddMovieUrlLabel(page, sizer);
    AddressRow address = AddAddressRow(page, sizer, ID_TEXTCTRL_URL, ID_BUTTON_SYNC_BROWSER, ID_CHECKBOX_SYNC);
    simpleUrlText = address.text;
    simpleSyncCheck = address.syncCheck;

    // Proportion 1 makes the information box take the page's spare height.
    auto* infoBox = new wxStaticBoxSizer(wxHORIZONTAL, page, _("Movie Information"));
    sizer->Add(infoBox, 1, wxGROW | wxTOP | wxBOTTOM, LAYOUT_BORDER);
    movieInfoText = new wxTextCtrl(infoBox->GetStaticBox(), ID_TEXTCTRL_MOVIE_INFO, wxEmptyString,
                                   wxDefaultPosition, wxSize(450, -1), wxTE_MULTILINE);
    infoBox->Add(movieInfoText, 0, wxGROW | wxALL, LAYOUT_BORDER);
    return page;
}

wxPanel* frmMain::CreateBatchPage()
{
    auto* page = new wxPanel(mainNotebook, ID_PANEL_BATCH, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    batchTitleLabel = AddTitleRow(page, sizer);
    AddMovieUrlLabel(page, sizer);
    AddressRow address = AddAddressRow(page, sizer, ID_TEXTCTRL_URL2, ID_BUTTON_SYNC_BROWSER2, ID_CHECKBOX_SYNC2);
    batchUrlText = address.text;
    batchSyncButton = address.syncButton;
    batchSyncCheck = address.syncCheck;

    // Unlike the other rows, no wxGROW flag: the add button row keeps its natural width and sits
    // on the left.
    ButtonRow addRow(page, sizer, wxLEFT | wxRIGHT);
    addBatchButton = addRow.AddButton(ID_BUTTON_ADD_BATCH_DOWNLOAD_LIST, _("Add batch download list"));
    SetTip(addBatchButton, _("Add batch download list"));

    auto* listBox = new wxStaticBoxSizer(wxVERTICAL, page,
                                         Literal(_("Batch download list   D&D to add, Del key to remove")));
    // Proportion 1 gives the list box the page's spare height; the list itself is added with
    // proportion 0 inside a horizontal row and grows only vertically.
    sizer->Add(listBox, 1, wxGROW | wxTOP | wxRIGHT, LAYOUT_BORDER);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listBox->Add(listRow, 1, wxGROW);
    // One address a line: a long one scrolls sideways, never wraps into what looks
    // like two entries.
    batchList = new wxTextCtrl(listBox->GetStaticBox(), ID_TEXTCTRL_BATCH_LIST, wxEmptyString, wxDefaultPosition,
                               wxSize(450, -1), wxTE_MULTILINE | wxTE_DONTWRAP);
    listRow->Add(batchList, 0, wxGROW | wxRIGHT, LAYOUT_BORDER);
    // Parented to the static box, like the list, as wxStaticBoxSizer expects of the controls it
    // holds.
    clearButton = new wxButton(listBox->GetStaticBox(), ID_BUTTON_CLEAR, _("Clear"));
    SetTip(clearButton, _("Clear"));
    listRow->Add(clearButton, 0, wxALL, LAYOUT_BORDER);
    return page;
}

wxPanel* frmMain::CreateRetrievalPage()
{
    auto* page = new wxPanel(mainNotebook, ID_PANEL_RETRIEVAL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(sizer);

    auto* upperRow = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(upperRow, 0, wxGROW);
    auto* left = new wxBoxSizer(wxVERTICAL);
    // The left column keeps its natural width; the thumbnail added after it takes the rest of the
    // row (proportion 1).
    upperRow->Add(left, 0, wxALIGN_CENTER_VERTICAL);
    AddLayoutSpacer(upperRow, 0);
    // Starts with no bitmap; clicks on it reach OnLeftUp through the Connect call in
    // CreateControls.
    thumbnailBitmap = new wxGenericStaticBitmap(page, ID_BITMAP_THUMBNAIL, wxNullBitmap);
    upperRow->Add(thumbnailBitmap, 1, wxGROW | wxALL, LAYOUT_BORDER);

    AddLabelRow(page, left, _("Retrieval words"), wxGROW | wxLEFT | wxRIGHT | wxTOP);
    searchWordsCombo = new wxComboBox(page, ID_COMBOBOX_SEARCH_WORDS, wxEmptyString, wxDefaultPosition,
                                      wxDefaultSize, wxArrayString(), wxCB_DROPDOWN | wxWANTS_CHARS);
    left->Add(searchWordsCombo, 0, wxGROW | wxALL, LAYOUT_BORDER);

    ButtonRow searchRow(page, left, wxALIGN_LEFT);
    searchRow.AddLabel(_("Space"));
    // The item order is the selection index the search code reads: 0 default, 1 AND, 2 OR.
    const wxString spaces[] = {_("default"), _("AND"), _("OR")};
    spaceChoice = new wxChoice(page, ID_CHOICE_SPACE_CHAR, wxDefaultPosition, wxDefaultSize, WXSIZEOF(spaces), spaces);
    searchRow.AddControl(spaceChoice);
    searchRow.AddSpacer();
    // Each call stacks a site button over its mark. The mark pointer is passed by reference so the
    // member (nicoSiteMark or youTubeSiteMark) is set inside the lambda.
    auto siteColumn = [&](int id, const wxString& label, const wxString& tip, wxGenericStaticBitmap*& mark) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        searchRow.GetSizer()->Add(column, 0, wxALIGN_CENTER_VERTICAL);
        auto* button = new wxButton(page, id, label);
        SetTip(button, tip);
        column->Add(button, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, LAYOUT_BORDER);
        column->AddSpacer(2);
        // Not stretched: the mark keeps the width MarkSearchedSite gives it.
        mark = EmptyPicture(page, wxSize(0, 10), wxSUNKEN_BORDER);
        // wxRESERVE_SPACE_EVEN_IF_HIDDEN keeps the mark's room when it is hidden, so the buttons
        // above do not shift as marks appear and vanish.
        column->Add(mark, 0, wxALIGN_LEFT | wxLEFT | wxRIGHT | wxBOTTOM | wxRESERVE_SPACE_EVEN_IF_HIDDEN,
                    LAYOUT_BORDER);
        return button;
    };
    nicoSearchButton = siteColumn(ID_BUTTON_SEARCH_NICO, _("NicoNico-Douga"), _("Search for NicoNico-Douga"),
                                  nicoSiteMark);
    youTubeSearchButton = siteColumn(ID_BUTTON_SEARCH_YOUTUBE, _("YouTube"), _("Search for YouTube"),
                                     youTubeSiteMark);

    ButtonRow sortRow(page, left, wxALIGN_LEFT);
    sortRow.AddLabel(_("Sort"));
    // Ascending and descending come in pairs for each of the five grid sort keys, so index / 2
    // picks the key and index % 2 the direction.
    const wxString sorts[] = {_("DL ASC"),  _("DL DESC"),  _("DATE ASC"),  _("DATE DESC"), _("REF ASC"),
                              _("REF DESC"), _("SEC ASC"), _("SEC DESC"), _("TITLE ASC"), _("TITLE DESC")};
    sortChoice = new wxChoice(page, ID_CHOICE_SORT, wxDefaultPosition, wxDefaultSize, WXSIZEOF(sorts), sorts);
    sortRow.AddControl(sortChoice);
    sortRow.AddSpacer();
    sortRow.AddLabel(_("Batch DL Select"));
    // Created empty: CreateControls fills it with BatchSelectEntries once the page exists.
    batchSelectChoice = new wxChoice(page, ID_CHOICE_BATCH_DOWNLOAD_COUNTS);
    sortRow.AddControl(batchSelectChoice);

    ButtonRow hitsRow(page, left, wxALIGN_LEFT);
    hitsRow.AddLabel(_("Retrieval Result ( Colmun Click = Select, Duble Click = Watch )"));
    hitsRow.AddSpacer();
    // The label is kept so its "0 Hits" text can be replaced with the real count.
    hitsLabel = hitsRow.AddLabel(_("0 Hits"));

    resultGrid = new wxGrid(page, ID_GRID_RESULT, wxDefaultPosition, wxSize(565, 220),
                            wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    sizer->Add(resultGrid, 1, wxGROW | wxALL, LAYOUT_BORDER);
    return page;
}

void frmMain::CreateOutputGroup(wxBoxSizer* sizer)
{
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    sizer->Add(group, 0, wxGROW | wxLEFT | wxRIGHT, LAYOUT_BORDER);
    // Controls in the group are parented to its static box, not to the frame.
    wxWindow* box = group->GetStaticBox();

    AddLabelRow(box, group, _("Output Folder"));

    auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(folderRow, 0, wxGROW);
    outputFolderText = new wxTextCtrl(box, ID_TEXTCTRL_OUTPUT_FOLDER, wxEmptyString);
    folderRow->Add(outputFolderText, 1, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    // wxBU_AUTODRAW lets the button draw its own frame around the picture.
    folderButton = new wxBitmapButton(box, ID_BUTTON_FOLDER_SELECT, GetBitmapResource("folder.png"),
                                      wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    SetTip(folderButton, _("Select Folder"));
    folderRow->Add(folderButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    playButton = new wxBitmapButton(box, ID_BITMAPBUTTON_MOVIEPLAY, GetBitmapResource("Play.png"),
                                    wxDefaultPosition, wxSize(25, -1), wxBU_AUTODRAW);
    SetTip(playButton, _("Play"));
    folderRow->Add(playButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);

    auto* formatRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(formatRow, 0, wxGROW);
    // Each call adds a column aligned to the row's bottom with a label on top; the caller then
    // adds the control under it.
    auto labelledColumn = [&](const wxString& label) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        formatRow->Add(column, 0, wxALIGN_BOTTOM);
        AddLabelRow(box, column, label);
        return column;
    };
    wxBoxSizer* formatColumn = labelledColumn(_("Output Format"));
    outputFormatChoice = new wxChoice(box, ID_CHOICE_OUTPUT_FORMAT);
    formatColumn->Add(outputFormatChoice, 0, wxGROW | wxALL, LAYOUT_BORDER);
    wxBoxSizer* nameColumn = labelledColumn(_("File name format"));
    fileNameChoice = new wxChoice(box, ID_CHOICE_FILE_NAME);
    nameColumn->Add(fileNameChoice, 0, wxGROW | wxALL, LAYOUT_BORDER);

    auto* qualityColumn = new wxBoxSizer(wxVERTICAL);
    formatRow->Add(qualityColumn, 0, wxALIGN_BOTTOM);
    auto* qualityLabelRow = new wxBoxSizer(wxHORIZONTAL);
    qualityColumn->Add(qualityLabelRow, 0, wxALIGN_LEFT);
    qualityLabelRow->Add(new wxStaticText(box, wxID_STATIC, _("YouTube download")), 0,
                         wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, LAYOUT_BORDER);
    hdMark = new wxGenericStaticBitmap(box, wxID_STATIC, GetBitmapResource("hd.png"), wxDefaultPosition,
                                       wxSize(20, 11));
    qualityLabelRow->Add(hdMark, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxTOP, LAYOUT_BORDER);
    youTubeQualityChoice = new wxChoice(box, ID_CHOICE_YOUTUBE_QUALITY);
    qualityColumn->Add(youTubeQualityChoice, 0, wxALIGN_LEFT | wxALL, LAYOUT_BORDER);

    // A stretch spacer of proportion 1 pushes Stop and Rec to the right edge of the format row.
    AddLayoutSpacer(formatRow, 1);
    ButtonRow runRow(box, formatRow, wxALIGN_CENTER_VERTICAL);
    stopButton = new wxBitmapButton(box, ID_BUTTON_CANCEL, GetBitmapResource("stop.png"), wxDefaultPosition,
                                    wxDefaultSize, wxBU_AUTODRAW);
    // Stop and Rec each get a disabled bitmap, since EnableGUI always leaves exactly one of them
    // enabled.
    stopButton->SetBitmapDisabled(GetBitmapResource("stop_disabled.png"));
    SetTip(stopButton, _("Stop"));
    runRow.AddControl(stopButton);
    recButton = new wxBitmapButton(box, ID_BUTTON_START, GetBitmapResource("rec.png"), wxDefaultPosition,
                                   wxDefaultSize, wxBU_AUTODRAW);
    recButton->SetBitmapDisabled(GetBitmapResource("rec_disabled.png"));
    // The page-change handler switches the default button between Rec and the last searched site's
    // button.
    recButton->SetDefault();
    SetTip(recButton, _("Rec Start"));
    runRow.AddControl(recButton);

    auto* optionRow = new wxBoxSizer(wxHORIZONTAL);
    group->Add(optionRow, 0, wxGROW);
    auto option = [&](int id, const wxString& label, const wxString& tip) {
        auto* check = new wxCheckBox(box, id, label);
        check->SetValue(false);
        SetTip(check, tip);
        optionRow->Add(check, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, LAYOUT_BORDER);
        return check;
    };
    saveFlvCheck = option(ID_CHECKBOX_SAVE_FLV, _("Save FLV"), _("Save FLV"));
    keepAspectCheck = option(ID_CHECKBOX_KEEP_ASPECT, _("Keep Aspect"), _("Keep Aspect"));
    imageEnhanceCheck = option(ID_CHECKBOX_IMAGE_ENHANCE, _("Image Enhance"), _("Image Enhance (for H264)"));
    digestPhotoCheck = option(ID_CHECKBOX_DIGEST_PHOTO, _("Digest photo"), _("Digest photo"));
}

void frmMain::SetUpResultGrid()
{
    // Widths are in pixels; the long description column mostly scrolls off to the right.
    static const GridColumn columns[] = {{"DL", 10},  {"Date", 80},         {"REF", 60},
                                         {"SEC", 60}, {"Movie Title", 500}, {"Movie DESC", 1500}};
    // Whole rows are selected, matching the grid label's rule that a click selects.
    SetUpMarkGrid(resultGrid, columns, int(WXSIZEOF(columns)), wxGrid::wxGridSelectRows,
                  new ResultGridTable(*videoDB));
}

bool frmMain::ShowToolTips()
{
    return true;
}

wxBitmap frmMain::GetBitmapResource(const wxString& name)
{
    // Only these names load. A PNG is read from the current folder by its bare file name, and any
    // other name gives wxNullBitmap.
    static const char* const pictures[] = {
        "QuirvelLogo.png", "QuirvelPSPLogo.png", "QuirveliPodLogo.png", "QuirveliPadLogo.png",
        "folder.png",      "Play.png",           "hd.png",              "stop.png",
        "stop_disabled.png", "rec.png",          "rec_disabled.png",
    };
    for (const char* picture : pictures) {
        if (name == picture)
            return wxBitmap(name, wxBITMAP_TYPE_PNG);
    }
    return wxNullBitmap;
}

wxIcon frmMain::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

// A run gives the focus back where it was when it started, or to Rec Start when that
// control cannot take it any more (disabled, or on a page no longer shown).
void frmMain::EnableGUI(bool enable)
{
    // Remember runs before the controls are disabled, so the focus is still on the control the
    // user left.
    if (!enable)
        runFocus.Remember(this);
    wxWindow* const runLocked[] = {outputFolderText, folderButton,      outputFormatChoice, fileNameChoice,
                                   keepAspectCheck,  saveFlvCheck,      digestPhotoCheck,   recButton,
                                   imageEnhanceCheck, youTubeQualityChoice};
    for (wxWindow* control : runLocked)
        control->Enable(enable);
    stopButton->Enable(!enable);
    if (!enable)
        movieInfoText->Clear();
    // The loop above has just re-enabled the first preset's options, so the lock must come after
    // it or those options would stay on during a run.
    if (outputFormatChoice->GetSelection() == 0)
        LockOptionsForFirstPreset();
    if (enable)
        runFocus.GiveBack(recButton);
}

// The first preset keeps the downloaded file as it is: its options do not apply.
void frmMain::LockOptionsForFirstPreset()
{
    // Save FLV is forced on before it is disabled. Choosing another preset enables it again but
    // leaves it checked.
    saveFlvCheck->SetValue(true);
    saveFlvCheck->Disable();
    keepAspectCheck->Disable();
    imageEnhanceCheck->Disable();
}

void frmMain::ShowStatus(const wxString& text)
{
    // Guards calls made before CreateControls has built the status bar. The same text becomes the
    // window title.
    if (!statusBar)
        return;
    statusBar->SetStatusText(text, 0);
    SetTitle(text);
}

void frmMain::OnSize(wxSizeEvent& event)
{
    // Each resize on the retrieval page hides the thumbnail; Skip lets the default handler still
    // lay out the frame.
    if (mainNotebook && mainNotebook->GetSelection() == CurlParam::MODE_RETRIEVAL && thumbnailBitmap)
        thumbnailBitmap->Hide();
    event.Skip();
}

void frmMain::OnNoteMainPageChanged(wxBookCtrlEvent&)
{
    // The HD mark is only hidden here. Nothing in this handler shows it again on the other pages.
    if (mainNotebook->GetSelection() == CurlParam::MODE_RETRIEVAL)
        hdMark->Hide();
    SetDefaultButtonForPage();
}

// Rec on the download pages; on the search page the button of the last searched site.
void frmMain::SetDefaultButtonForPage()
{
    if (mainNotebook->GetSelection() != CurlParam::MODE_RETRIEVAL) {
        recButton->SetDefault();
        return;
    }
    // With any other searchSite value the default button stays as it was.
    if (searchSite == CurlParam::SITE_YOUTUBE)
        youTubeSearchButton->SetDefault();
    else if (searchSite == CurlParam::SITE_NICOVIDEO)
        nicoSearchButton->SetDefault();
}

void frmMain::OnChoiceOutputFormatSelected(wxCommandEvent& event)
{
    // GetInt carries the new selection index, so 0 is the first preset.
    if (event.GetInt() == 0) {
        LockOptionsForFirstPreset();
        return;
    }
    saveFlvCheck->Enable();
    keepAspectCheck->Enable();
    imageEnhanceCheck->Enable();
}

void frmMain::OnButtonClearClick(wxCommandEvent&)
{
    // Empties the whole batch download list at once.
    batchList->Clear();
}
