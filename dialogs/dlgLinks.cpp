/*
 * Runs the links dialog. The user types or drops a page address; Update fetches that page through
 * the Java-wrapped commands, matches it against the rules file and appends new site, id and title
 * rows to a grid. GetLink picks the rule for the address and logs in first for the YL and NL
 * sites. For modes 0 and 1 it reads ids and titles straight from the page; for mode -1 it gathers
 * ids under every id-only rule, then fetches each title from the web. The first grid column holds
 * a mark that clicks and the select buttons toggle, and marked rows go to the main window's
 * download list. The MainWindowLink supplies logins, server parameters, the browser and the
 * download list.
 */
#include "dialogs/dlgLinks.h"

#include "core/file_helpers.h"
#include "core/main_window_link.h"
#include "core/match_budget.h"
#include "core/message_box.h"
#include "core/platform_info.h"
#include "core/process_runners.h"
#include "core/text_helpers.h"
#include "dialogs/dialog_create.h"
#include "dialogs/dialog_layout.h"
#include "dialogs/links_requests.h"
#include "dialogs/links_rules.h"
#include "dialogs/links_title_fetch.h"
#include "dialogs/result_grid_setup.h"
#include "site/ServerDefinedParam.h"
#include "site/fetched_page.h"
#include "site/nico_rules.h"
#include "site/site_requests.h"
#include "site/youtube_rules.h"

#include <wx/button.h>
#include <wx/control.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <utility>
#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(dlgLinks, wxDialog);

wxBEGIN_EVENT_TABLE(dlgLinks, wxDialog)
    EVT_BUTTON(ID_BUTTON_LINKS_UPDATE, dlgLinks::OnButtonUpdateClick)
    EVT_GRID_CELL_LEFT_CLICK(dlgLinks::OnCellLeftClick)
    EVT_GRID_CELL_LEFT_DCLICK(dlgLinks::OnLeftDClick)
    EVT_BUTTON(wxID_SELECTALL, dlgLinks::OnSelectallClick)
    EVT_BUTTON(ID_BUTTON_LINKS_DESELECT_ALL, dlgLinks::OnDeselectallClick)
    EVT_BUTTON(wxID_OK, dlgLinks::OnOkClick)
wxEND_EVENT_TABLE()

namespace {

// The mark column sits at MARK_COLUMN and the other three follow it in order, as in the columns
// table in CreateControls.
enum LinksColumn { COL_MARK = MARK_COLUMN, COL_SITE, COL_ID, COL_TITLE };

void RunWrapped(const wxString& command, bool pause)
{
    // With pause set, the call then sleeps LOGIN_STEP_PAUSE_MS. Every login step asks for the
    // pause; the final page request in FetchPage does not.
    SyncExecuteUsingJava(command);
    if (pause)
        wxMilliSleep(LOGIN_STEP_PAUSE_MS);
}

// The page curl wrote, then the file removed so that the next step reads its own.
wxString TakePage(const TempFile& page)
{
    const wxString text = ReadPage(page);
    DiscardPage(page);
    return text;
}

wxButton* AddToolTipButton(ButtonRow& row, wxWindowID id, const wxString& label)
{
    wxButton* button = row.AddButton(id, label);
    // The tooltip repeats the label. ShowToolTips returns true, so every button built here gets
    // one.
    if (dlgLinks::ShowToolTips())
        button->SetToolTip(label);
    return button;
}

void WarnMissingLogin(const wxString& message)
{
    // This is only a warning: the login steps go on afterwards with the empty values.
    ShowMessageBox(message, _("Message"), wxOK | wxICON_WARNING, nullptr);
}

}  // namespace

dlgLinks::dlgLinks()
{
    Init();
}

dlgLinks::dlgLinks(wxWindow* parent, MainWindowLink& link, wxWindowID id, const wxString& caption,
                   const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, link, id, caption, pos, size, style);
}

dlgLinks::~dlgLinks() = default;

bool dlgLinks::Create(wxWindow* parent, MainWindowLink& link, wxWindowID id, const wxString& caption,
                      const wxPoint& pos, const wxSize& size, long style)
{
    // The link is stored before CreateStandardDialog runs, so it is set even when creation fails.
    mainWindow = &link;
    if (!CreateStandardDialog(this, parent, id, caption, pos, size, style, DialogSize::FITTED))
        return false;
    // Dropped text goes through DnDTextLinks to AddDownloadEntryLinks. The text field takes
    // ownership of the drop target.
    urlText->SetDropTarget(new DnDTextLinks(this));
    return true;
}

void dlgLinks::Init()
{
    urlText = nullptr;
    updateButton = nullptr;
    hitsLabel = nullptr;
    grid = nullptr;
    selectAllButton = nullptr;
    deselectAllButton = nullptr;
    cancelButton = nullptr;
    addButton = nullptr;
    statusBar = nullptr;
    mainWindow = nullptr;
}

void dlgLinks::CreateControls()
{
    auto* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    // The "&" is shown, not taken as a mnemonic.
    AddLabelRow(this, topSizer, wxControl::EscapeMnemonics(_("Page URL    Drag & Drop text")));
    ButtonRow addressRow(this, topSizer);
    urlText = new wxTextCtrl(this, ID_TEXTCTRL_LINKS_URL, wxEmptyString);
    // The field is added directly with proportion 1, so it takes the row's free width and the
    // button stays at the right.
    addressRow.GetSizer()->Add(urlText, 1, wxALIGN_CENTER_VERTICAL | wxALL, LAYOUT_BORDER);
    updateButton = AddToolTipButton(addressRow, ID_BUTTON_LINKS_UPDATE, _("Update Links"));
    // As the default button, Update is what Enter presses.
    updateButton->SetDefault();

    ButtonRow resultRow(this, topSizer);
    resultRow.AddLabel(_("Retrieval Result ( Colmun Click = Select, Duble Click = Watch )"));
    resultRow.AddSpacer();
    hitsLabel = resultRow.AddLabel(_("0 Hits"));

    grid = new wxGrid(this, ID_GRID_LINKS, wxDefaultPosition, wxSize(600, 400),
                      wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    topSizer->Add(grid, 1, wxEXPAND | wxALL, LAYOUT_BORDER);
    static const GridColumn columns[] = {{"DL", 10, wxALIGN_CENTRE},
                                         {"Site", 30, wxALIGN_CENTRE},
                                         {"Movie ID", 120, wxALIGN_LEFT},
                                         {"Movie Title", 1500, wxALIGN_LEFT}};
    // Whole cells are selectable. OnCellLeftClick selects the entire row for clicks outside the
    // mark column.
    SetUpMarkGrid(grid, columns, int(WXSIZEOF(columns)), wxGrid::wxGridSelectCells);

    auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, wxEmptyString), wxHORIZONTAL);
    topSizer->Add(box, 0, wxEXPAND | wxALL, LAYOUT_BORDER);
    ButtonRow buttons(this, box, wxEXPAND);
    // ButtonRow adds its row with proportion 0, so the proportion is raised to 1 here. Only then
    // does the stretch inside the row reach the box's right edge.
    box->GetItem(buttons.GetSizer())->SetProportion(1);
    selectAllButton = AddToolTipButton(buttons, wxID_SELECTALL, _("Select all"));
    deselectAllButton = AddToolTipButton(buttons, ID_BUTTON_LINKS_DESELECT_ALL, _("Deselect all"));
    buttons.AddStretch();
    cancelButton = AddToolTipButton(buttons, wxID_CANCEL, _("Cancel"));
    addButton = AddToolTipButton(buttons, wxID_OK, _("Add to download list"));

    statusBar = new wxStatusBar(this, ID_STATUSBAR_LINKS, wxST_SIZEGRIP | wxNO_BORDER);
    // One field, used by GetLink for the wait message.
    statusBar->SetFieldsCount(1);
    topSizer->Add(statusBar, 0, wxEXPAND);
}

bool dlgLinks::getRules(const wxString& url, wxString& site, wxString& mode, wxString& urlPattern,
                        wxArrayString& patterns)
{
    wxArrayString lines;
    // A rules file that cannot be read makes GetLink return before anything is fetched or shown.
    if (!ReadRuleLines(RulesFilePath(), lines))
        return false;
    const LinkRule rule = ChooseRule(lines, url);
    site = rule.site;
    mode = rule.mode;
    urlPattern = rule.addressPattern;
    patterns = rule.patterns;
    return true;
}

bool dlgLinks::getRulesFromLine(const wxString& line, wxString& site, wxString& mode, wxString& urlPattern,
                                wxArrayString& patterns)
{
    const LinkRule rule = RuleFromLine(line);
    site = rule.site;
    mode = rule.mode;
    urlPattern = rule.addressPattern;
    patterns = rule.patterns;
    // Always succeeds: every line becomes a rule, whatever it contains.
    return true;
}

void dlgLinks::GridUpdateVidTitle(const wxString& text, const wxString& site, const wxString& mode,
                                  const wxArrayString& patterns)
{
    wxArrayString ids, titles;
    // The budget is sized from the page length and limits the matching done on this one page.
    MatchBudget budget = PageMatchBudget(text.length());
    ExtractIdsAndTitles(text, mode, patterns, ids, titles, budget);
    // With titlesGiven true, the titles found on the page go into the new rows.
    GridShow(true, site, ids, titles);
}

void dlgLinks::GridUpdateVid(const wxString& text)
{
    wxArrayString lines;
    if (!ReadRuleLines(RulesFilePath(), lines))
        return;
    // Every id-only rule adds its rows, whatever page reached this step. They share
    // the page's budget: past it, none of them found anything.
    MatchBudget budget = PageMatchBudget(text.length());
    std::vector<std::pair<wxString, wxArrayString>> found;
    for (const wxString& line : lines) {
        wxString site, mode, urlPattern;
        wxArrayString patterns;
        getRulesFromLine(line, site, mode, urlPattern, patterns);
        // Only mode -1 rules contribute; lines for other modes are parsed and skipped.
        if (mode == wxS("-1"))
            found.emplace_back(site, ExtractIds(text, patterns, budget));
    }
    // GridShow still runs once per rule, and each call overwrites the hits label, so it ends at
    // the last rule's count, or 0 once the budget is spent.
    const bool spent = budget.Spent();
    for (const auto& [site, ids] : found)
        GridShow(false, site, spent ? wxArrayString() : ids, wxArrayString());
}

void dlgLinks::GridShow(bool titlesGiven, const wxString& site, const wxArrayString& ids, const wxArrayString& titles)
{
    // The count is the number of ids handed in, not the number of rows NewLinkRows returns.
    hitsLabel->SetLabel(wxString::Format(_("%d Hits"), int(ids.size())));
    wxArrayString listed;
    // Collects the id column of every present row and hands it to NewLinkRows along with the new
    // ids.
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        listed.Add(grid->GetCellValue(row, COL_ID));
    for (const LinkRow& added : NewLinkRows(listed, titlesGiven, site, ids, titles)) {
        grid->AppendRows(1);
        // The row just appended is always the last one.
        const int row = grid->GetNumberRows() - 1;
        grid->SetCellValue(row, COL_SITE, added.site);
        grid->SetCellValue(row, COL_ID, added.id);
        grid->SetCellValue(row, COL_TITLE, added.title);
    }
}

void dlgLinks::EnableControls(bool enable)
{
    // Only the inputs and buttons are switched; the grid and the status bar stay enabled.
    for (wxWindow* control : std::initializer_list<wxWindow*>{urlText, updateButton, selectAllButton,
                                                              deselectAllButton, cancelButton, addButton})
        control->Enable(enable);
}

void dlgLinks::GetLink()
{
    const wxString address = urlText->GetValue();
    wxString site, mode, urlPattern;
    wxArrayString patterns;
    if (!getRules(address, site, mode, urlPattern, patterns))
        return;
    // The wait text and the disabled controls are set before the fetch and undone once the grid is
    // filled.
    statusBar->SetStatusText(_("wait a minute."), 0);
    EnableControls(false);
    const wxString text = FetchPage(address, site);
    // For any other mode the page is still fetched, but the grid stays as it was.
    if (mode == wxS("0") || mode == wxS("1")) {
        GridUpdateVidTitle(text, site, mode, patterns);
    } else if (mode == wxS("-1")) {
        GridUpdateVid(text);
        // Titles are fetched after the id rows exist, for every row in the grid.
        GetTitlesFromWeb();
    }
    EnableControls(true);
    statusBar->SetStatusText(wxEmptyString, 0);
}

wxString dlgLinks::FetchPage(const wxString& address, const wxString& site)
{
    // YL and NL log in before the page is fetched; Y and N are fetched without a login.
    const bool afterLogin = site == wxS("YL") || site == wxS("NL");
    const bool known = afterLogin || site == wxS("Y") || site == wxS("N");
    // A typed address that is not a web address counts as none: nothing is fetched.
    if (!known || !IsWebAddress(address))
        return wxString();
    EnsureTempDir();
    // The jar file goes to every login step and, after a login, to the page request. The page file
    // receives each answer in turn.
    const TempFile jar(wxS("txt"));
    const TempFile page(wxS("html"));
    if (site == wxS("YL"))
        LogInToYouTube(jar, page);
    else if (site == wxS("NL"))
        LogInToNico(jar, page);
    // The jar reaches the page request only after a login; Y and N pages are requested without it.
    RunWrapped(LinksPageRequest(address, afterLogin ? jar.GetValue() : wxString(), page.GetValue()), false);
    return ReadPage(page);
}

void dlgLinks::LogInToYouTube(const TempFile& jar, const TempFile& page)
{
    RunWrapped(LinksYouTubeLoginPageRequest(jar.GetValue()), true);
    // The record is read after the first request. A missing mail or password only produces the
    // warning.
    const YouTubeLoginRecord& login = mainWindow->GetYouTubeLogin();
    if (login[YOUTUBE_MAIL].empty() || login[YOUTUBE_PASSWORD].empty())
        WarnMissingLogin(_("You need to enter youtube login info."));

    RunWrapped(LinksSignInPageRequest(jar.GetValue(), page.GetValue()), true);
    // The sign-in page is read and removed before the form goes out, and the token found in it
    // becomes part of the form body.
    const wxString token = LoginFormGalx(TakePage(page));
    const SecretBodyFile body(YouTubeLoginBody(token, login[YOUTUBE_MAIL], login[YOUTUBE_PASSWORD]));
    if (!body.IsOk())
        return;  // the form cannot be sent without its body file
    RunWrapped(LinksSignInFormRequest(jar.GetValue(), body, page.GetValue()), true);

    // The answer leads on to the site with a refresh address, which must be a web address.
    const wxString next = LoginRedirectAddress(TakePage(page));
    if (!IsWebAddress(next))
        return;
    RunWrapped(YouTubeSessionRequest(next, jar.GetValue(), page.GetValue()), true);
    // The last login answer is removed, so the page request that follows in FetchPage does not
    // find it in the page file.
    DiscardPage(page);
}

void dlgLinks::LogInToNico(const TempFile& jar, const TempFile& page)
{
    const NicoLoginRecord& login = mainWindow->GetNicoLogin();
    if (login[NICO_MAIL].empty() || login[NICO_PASSWORD].empty())
        WarnMissingLogin(_("NicoNico-Douga Login faled. Please check login setting."));
    const SecretBodyFile body(NicoLoginBody(login[NICO_MAIL], login[NICO_PASSWORD]));
    if (!body.IsOk())
        return;
    // The login address pattern comes from the server parameters, not from the rules file.
    RunWrapped(LinksNicoLoginRequest(mainWindow->GetServerParams().nicoLoginPattern, jar.GetValue(), body,
                                     page.GetValue()),
               true);
    DiscardPage(page);
}

void dlgLinks::GetTitlesFromWeb()
{
    // Read once before the loop and passed to every title fetch.
    const wxString nicoPrefix = mainWindow->GetServerParams().nicoPrefix;
    std::vector<TitleFetch> fetches;
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        const LinkRow link = Row(row);
        const wxString address = LinkWatchAddress(link);
        // Rows for which LinkWatchAddress gives no address get no fetch and keep their current
        // title.
        if (!address.empty())
            fetches.push_back({row, link.id, address});
    }
    // The callback writes each title into its own row as FetchTitlesWithProgress reports it.
    FetchTitlesWithProgress(this, fetches, nicoPrefix,
                            [this](int row, const wxString& title) { grid->SetCellValue(row, COL_TITLE, title); });
}

LinkRow dlgLinks::Row(int row) const
{
    return LinkRow{grid->GetCellValue(row, COL_SITE), grid->GetCellValue(row, COL_ID),
                   grid->GetCellValue(row, COL_TITLE)};
}

void dlgLinks::BrowserControl(int row)
{
    // The address depends on the main window's quality selection, read again on every double
    // click.
    BrowserControlUrl(LinkBrowseAddress(Row(row), mainWindow->GetYouTubeQualitySelection()));
}

void dlgLinks::BrowserControlUrl(const wxString& url)
{
    // An empty address opens nothing.
    if (!url.empty())
        mainWindow->UseSafari(url);
}

bool dlgLinks::AddDownloadEntryLinks(const wxString& text)
{
    // All three parts start at 0 before OS_INFO fills them. The patch part is read but never
    // passed on.
    long major = 0, minor = 0, patch = 0;
    OS_INFO::GetVersion(major, minor, patch);
    return AddDownloadEntryLinks(text, major, minor);
}

bool dlgLinks::AddDownloadEntryLinks(const wxString& text, long systemMajor, long systemMinor)
{
    // The field is cleared even when the system version keeps the text out of it, and the drop is
    // reported as accepted either way.
    urlText->Clear();
    if (EntryFillsAddressTexts(systemMajor, systemMinor))
        urlText->SetValue(text);
    return true;
}

void dlgLinks::OnButtonUpdateClick(wxCommandEvent&)
{
    // Every Update starts from an empty grid, so rows from an earlier page never mix with the new
    // one.
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    GetLink();
    // The pressed button lost the focus while it was disabled; the keys go to the rows.
    grid->SetFocus();
}

void dlgLinks::OnCellLeftClick(wxGridEvent& event)
{
    const int row = event.GetRow();
    // A click outside the mark column selects the whole row and leaves the mark as it is.
    if (event.GetCol() != COL_MARK) {
        grid->SelectRow(row);
        return;
    }
    // The cell gets MarkText(true) when it is empty and MarkText(false) otherwise.
    grid->SetCellValue(row, COL_MARK, MarkText(grid->GetCellValue(row, COL_MARK).empty()));
}

void dlgLinks::OnLeftDClick(wxGridEvent& event)
{
    // Double clicks in the mark column are ignored, so only the single-click toggle acts there.
    if (event.GetCol() != COL_MARK)
        BrowserControl(event.GetRow());
}

void dlgLinks::MarkAll(bool mark)
{
    for (int row = 0; row < grid->GetNumberRows(); ++row)
        grid->SetCellValue(row, COL_MARK, MarkText(mark));
}

void dlgLinks::OnSelectallClick(wxCommandEvent&)
{
    MarkAll(true);
}

void dlgLinks::OnDeselectallClick(wxCommandEvent&)
{
    MarkAll(false);
}

void dlgLinks::OnOkClick(wxCommandEvent&)
{
    // A row counts as marked when its mark cell is not empty, even if LinkWatchAddress gives it no
    // address.
    bool marked = false;
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        if (grid->GetCellValue(row, COL_MARK).empty())
            continue;
        marked = true;
        const wxString address = LinkWatchAddress(Row(row));
        if (!address.empty())
            mainWindow->AddDownloadEntryBatch(address);
    }
    if (marked) {
        // Once any row was marked, page 1 of the main window is selected and the dialog ends with
        // 0.
        mainWindow->SelectMainPage(1);
        EndModal(0);
        return;
    }
    const int answer = ShowMessageBox(_("No items selected. Do you want to close?"), _("Message"),
                                      wxYES_NO | wxICON_WARNING, nullptr);
    // Any answer other than No closes the dialog with 0; No keeps it open.
    if (answer != wxNO)
        EndModal(0);
}

bool dlgLinks::ShowToolTips()
{
    return true;
}

wxBitmap dlgLinks::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon dlgLinks::GetIconResource(const wxString&)
{
    return wxNullIcon;
}

bool DnDTextLinks::OnDropText(wxCoord, wxCoord, const wxString& text)
{
    // The drop position is ignored; AddDownloadEntryLinks decides what the text does.
    return dialog->AddDownloadEntryLinks(text);
}
