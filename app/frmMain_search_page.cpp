// The "Retrieval Download" page: the two keyword searches, the result grid built
// from the search-result table, marks by hand and by count, the thumbnail, opening
// a result, copying a row and the word history.
#include "app/frmMain.h"
#include "app/frmMain_ids.h"
#include "app/result_grid_table.h"
#include "app/search_page_rules.h"

#include "convert/InvokePlayer.h"
#include "convert/ShowImageProcess.h"
#include "core/message_box.h"
#include "core/text_helpers.h"
#include "dialogs/dlgKeywordSearching.h"
#include "dialogs/result_grid_setup.h"
#include "site/CurlDownloader.h"
#include "site/KeywordDB.h"
#include "site/VideoDB.h"
#include "site/search_fetches.h"
#include "site/site_notice.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/generic/statbmpg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

wxString frmMain::LoadSearchResults()
{
    const wxString header = videoDB->Load();
    storedFiles.NoteRead(SearchResultPath(), videoDB->LoadResult(), StoredContent::RESULTS);
    return header;
}

void frmMain::SaveSearchResults(const wxString& header)
{
    storedFiles.NoteSave(SearchResultPath(), videoDB->Save(header));
}

void frmMain::OnButtonStartSearchClick(wxCommandEvent& event)
{
    if (searching)
        return;
    const bool nico = event.GetId() == ID_BUTTON_SEARCH_NICO;
    if (nico && (nicoLogin[NICO_MAIL].empty() || nicoLogin[NICO_PASSWORD].empty())) {
        wxCommandEvent none;
        OnMenuitemNicoLoginSettingClick(none);
        if (nicoLogin[NICO_MAIL].empty() || nicoLogin[NICO_PASSWORD].empty()) {
            ShowMessageBox(_("Please Input NicoNico-Douga's LoginID & Password. [File]-[Login setting] panel."),
                           _("Message"), wxOK | wxICON_WARNING);
            return;
        }
    }
    // Asked before the site changes: the results on show stay those of their own site.
    const wxString text = wxString(searchWordsCombo->GetValue()).Trim(true);
    if (text.empty()) {
        ShowMessageBox(_("Please input keywords"), _("Quirvel"), wxOK | wxICON_WARNING, this);
        return;
    }
    // What stays on show should the search hear nothing from the site.
    const int shownSite = searchSite;
    const int shownCount = keywordCount;
    searchSite = nico ? CurlParam::SITE_NICOVIDEO : CurlParam::SITE_YOUTUBE;
    MarkSearchedSite(searchSite);

    PutWordsOnTop(text);
    // niconico takes the whole text as one word.
    wxArrayString words;
    if (spaceChoice->GetSelection() != 0 && !nico)
        words = SplitSearchWords(text);
    else
        words.Add(text);
    keywordCount = int(words.size());

    searchBox->messageLabel->SetLabelText(wxString());
    searchBox->Show();
    searching = true;
    DownloadSearchedItems(searchDownloader.get(), static_cast<CurlParam::VideoSiteType>(searchSite), &words);
    searching = false;
    searchBox->Hide();
    const SearchFetches& fetches = searchDownloader->LastSearchFetches();
    if (fetches.NoPageCame()) {
        // The table is as it was: so are its site, its view and its marks.
        searchSite = shownSite;
        keywordCount = shownCount;
        ViewSearchDataGrid();
        ShowStatus(ConnectionFailedText(fetches.LastStatus()));
        ConnectionFailedNotice(fetches.LastStatus(), fetches.LastCommand());
    } else {
        ViewSearchDataGrid();
        AutoSelectDownloads();
    }
    if (closeAfterSearch)
        Close();
}

void frmMain::PutWordsOnTop(const wxString& text)
{
    int position = 1;
    bool shown = false;
    for (unsigned i = 0; i < searchWordsCombo->GetCount() && !shown; ++i) {
        if (searchWordsCombo->GetString(i).IsSameAs(text, false)) {
            searchWordsCombo->Delete(i);
            position = i == 0 ? 0 : 1;
            shown = true;
        }
    }
    if (!shown)
        keywordDB->TakeUnshown(text);  // an older word the box does not hold moves up as well
    searchWordsCombo->Insert(text, std::min(unsigned(position), searchWordsCombo->GetCount()));
    searchWordsCombo->SetValue(text);
}

// The search replaces the table's content, unless it got no page at all.
void frmMain::DownloadSearchedItems(CurlDownloader* searcher, CurlParam::VideoSiteType site,
                                    const wxArrayString* words)
{
    CurlParam job;
    job.jobType = CurlParam::JOB_KEYWORD_SEARCH;
    job.site = site;
    job.keywords = words;
    job.videoDB = videoDB.get();
    job.nicoMail = nicoLogin[NICO_MAIL];
    job.nicoPassword = nicoLogin[NICO_PASSWORD];
    job.youTubeMail = youTubeLogin[YOUTUBE_MAIL];
    job.youTubePassword = youTubeLogin[YOUTUBE_PASSWORD];
    job.serverParams = serverParams.get();
    searcher->Execute(&job);
}

void frmMain::OnKeywordSearchCancel(wxCommandEvent&)
{
    searchDownloader->Cancel();
}

void frmMain::OnCloseWindow(wxCloseEvent& event)
{
    if (searching && event.CanVeto()) {
        closeAfterSearch = true;
        searchDownloader->Cancel();
        event.Veto();
        return;
    }
    StopRun();
    event.Skip();
}

void frmMain::MarkSearchedSite(int site)
{
    wxButton* buttons[] = {nicoSearchButton, youTubeSearchButton};
    wxGenericStaticBitmap* marks[] = {nicoSiteMark, youTubeSiteMark};
    const wxColour colours[] = {wxColour(0, 255, 0), wxColour(255, 0, 0)};
    const int marked = site == CurlParam::SITE_NICOVIDEO ? 0 : 1;
    // The sizer places each mark 2 pixels under its button and keeps the least size
    // given here, so a later layout leaves the marks as they are. The emptied mark is
    // hidden too: the toolkit goes on showing a window made 0 wide as it was.
    marks[marked]->SetBackgroundColour(colours[marked]);
    marks[marked]->SetMinSize(wxSize(buttons[marked]->GetSize().x, 10));
    marks[marked]->Show();
    marks[1 - marked]->SetMinSize(wxSize(0, 10));
    marks[1 - marked]->Hide();
    marks[marked]->GetParent()->Layout();
}

void frmMain::ViewSearchDataGrid()
{
    if (searchSite == CurlParam::SITE_YOUTUBE || searchSite == CurlParam::SITE_NICOVIDEO)
        MarkSearchedSite(searchSite);
    resultGrid->BeginBatch();
    if (resultGrid->GetNumberRows() > 0)
        resultGrid->DeleteRows(0, resultGrid->GetNumberRows());
    videoDB->HashMap2List(spaceChoice->GetSelection(), keywordCount);
    videoDB->SortResultList(sortChoice->GetSelection());
    resultGrid->AppendRows(videoDB->GetListCounts());
    resultGrid->EndBatch();
    hitsLabel->SetLabelText(wxString::Format(_("%d Hits"), resultGrid->GetNumberRows()));
}

wxString frmMain::CreateEtsuransuString(wxString viewCount)
{
    return ViewCountText(viewCount);
}

void frmMain::AutoSelectDownloads()
{
    const int marked = AutoSelectCount(batchSelectChoice->GetSelection(), videoDB->GetListCounts());
    int i = 0;
    for (DataEntry* entry : videoDB->resultList)
        videoDB->SetSelected(*entry, i++ < marked);
    resultGrid->ForceRefresh();  // the marks are drawn from the entries
}

void frmMain::OnChoiceSpaceCharSelected(wxCommandEvent&)
{
    ViewSearchDataGrid();
}

void frmMain::OnChoiceSortSelected(wxCommandEvent&)
{
    ViewSearchDataGrid();
}

void frmMain::OnChoiceBatchDownloadCountsSelected(wxCommandEvent&)
{
    AutoSelectDownloads();
}

DataEntry* frmMain::ResultAt(int row) const
{
    return static_cast<const ResultGridTable*>(resultGrid->GetTable())->Shown(row);
}

void frmMain::OnCellLeftClick(wxGridEvent& event)
{
    if (searching)
        return;
    const int row = event.GetRow();
    DataEntry* entry = ResultAt(row);
    if (!entry)
        return;
    const wxString address = RetrievalAddress(searchSite, wxString::FromUTF8(entry->id));
    statusBar->SetStatusText(ShownText(address, MAX_SHOWN_LABEL), 0);
    if (event.GetCol() == MARK_COLUMN) {
        videoDB->SetSelected(*entry, !entry->selected);
        resultGrid->RefreshBlock(row, MARK_COLUMN, row, MARK_COLUMN);
        return;
    }
    resultGrid->SelectRow(row);
    thumbnailBitmap->Show();
    thumbnailBitmap->GetParent()->Layout();
    new ShowImageProcess(thumbnailBitmap, wxString::FromUTF8(entry->thumbnailUrl));
    // The Command key of the platform the program was made for is Ctrl here.
    if (event.CmdDown())
        CopyResultRow(row, address);
}

void frmMain::CopyResultRow(int row, const wxString& address)
{
    wxArrayString cells;
    for (int column = 1; column < resultGrid->GetNumberCols(); ++column)
        cells.Add(resultGrid->GetCellValue(row, column));
    if (!wxTheClipboard->Open())
        return;
    wxTheClipboard->SetData(new wxTextDataObject(RowClipboardText(address, cells)));
    wxTheClipboard->Close();
}

void frmMain::OnLeftDClick(wxGridEvent& event)
{
    if (searching)
        return;
    BrowserControl(event.GetRow());
}

void frmMain::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    if (searching)
        return;
    const wxArrayInt rows = resultGrid->GetSelectedRows();
    if (!rows.empty())
        BrowserControl(rows[0]);
}

void frmMain::BrowserControl(int row)
{
    const DataEntry* entry = ResultAt(row);
    if (!entry || searchSite == 0)
        return;
    const wxString id = wxString::FromUTF8(entry->id);
    BrowserControlUrl(ResultOpenAddress(searchSite, id, youTubeQualityChoice->GetSelection()));
}

void frmMain::BrowserControlUrl(wxString url)
{
    simpleUrlText->ChangeValue(url);
    batchUrlText->ChangeValue(url);
    if (!url.empty())
        UseSafari(wxString());
}

void frmMain::OnComboboxSearchWordsSelected(wxCommandEvent& event)
{
    if (event.GetSelection() != 0)
        return;  // the chosen word is already the box's text
    keywordDB->Clean();
    if (resultGrid->GetNumberRows() > 0)
        resultGrid->DeleteRows(0, resultGrid->GetNumberRows());
}

void frmMain::OnBitmapbuttonMovieplayClick(wxCommandEvent&)
{
    InvokePlayer(wxS("cores_macosx/gmplayer/MPlayer OSX.app"), currentOutputFile);
}
