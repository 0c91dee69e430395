// The main window's settings as its controls show them, and what the workers read
// and write of the window.
#include "app/frmMain.h"

#include "convert/ReadTransCoding.h"
#include "core/proc_launcher_base.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/generic/statbmpg.h>
#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

namespace {

// Leaves the choice's selection as it was when SafePosition gives a negative position, so a stored
// position the list cannot hold changes nothing.
void SelectPosition(wxChoice* choice, int position)
{
    const int safe = SafePosition(position, choice->GetCount());
    if (safe >= 0)
        choice->SetSelection(safe);
}

void SetFlag(wxCheckBox* check, const wxString& flag)
{
    // Only the text "1" checks the box; "0", an empty string or any other text clears it.
    check->SetValue(flag == "1");
}

wxString FlagOf(const wxCheckBox* check)
{
    // Writes "1" or "0", the same form SetFlag reads back.
    return check->GetValue() ? "1" : "0";
}

}  // namespace

SettingsSlots frmMain::Slots(WindowSettings& window)
{
    // Puts the caller's window record together with the window's own records for the digest, the
    // two logins and the network settings.
    return SettingsSlots{window, digestSettings, nicoLogin, youTubeLogin, networkSettings};
}

// Each preset's "Title" becomes one output format entry, in the preset reader's order.
// SelectPosition checks each position against the list's count, so a stored position can take
// effect only once these lists hold their entries.
void frmMain::FillChoices()
{
    for (unsigned i = 0; i < presetReader->Count(); ++i)
        outputFormatChoice->Append(presetReader->GetValueString(int(i), "Title"));
    SelectPosition(outputFormatChoice, 0);

    const wxString names[] = {_("Video Title"), _("Video Title (n)"), _("Video Title (id)"), _("VideoID"),
                              _("DateTime")};
    fileNameChoice->Append(WXSIZEOF(names), names);
    SelectPosition(fileNameChoice, 0);

    const wxString qualities[] = {_("YouTubeFLV"), _("YouTubeMP4"), _("YouTubeHD"), _("YouTubeFULLHD")};
    youTubeQualityChoice->Append(WXSIZEOF(qualities), qualities);
}

// ChangeValue fills the text boxes without sending text-change events. One stored address goes to
// both URL boxes, and one start flag goes to both sync boxes. keywordCount is restored too,
// because ViewSearchDataGrid hands it to HashMap2List with the word-split choice.
void frmMain::ApplySettings(const WindowSettings& window)
{
    const int page = SafePosition(window.downloadMode, mainNotebook->GetPageCount());
    if (page >= 0)
        mainNotebook->ChangeSelection(page);
    simpleUrlText->ChangeValue(window.sourceURL);
    batchUrlText->ChangeValue(window.sourceURL);
    outputFolderText->ChangeValue(window.destFolder);
    WarnOldSystem();
    SelectPosition(outputFormatChoice, window.encode);
    SelectPosition(fileNameChoice, window.nameRule);
    SetFlag(simpleSyncCheck, window.startYouTube);
    SetFlag(batchSyncCheck, window.startYouTube);
    SetFlag(keepAspectCheck, window.keepAspect);
    SetFlag(imageEnhanceCheck, window.imageEnhance);
    SetFlag(saveFlvCheck, window.keepFLV);
    SetFlag(digestPhotoCheck, window.digest);
    SelectPosition(spaceChoice, window.searchMode2);
    SelectPosition(sortChoice, window.combSort);
    SelectPosition(batchSelectChoice, window.autoSelect);
    keywordCount = window.keywordTableCounts;
    SelectPosition(youTubeQualityChoice, window.youTubeMP4);
}

WindowSettings frmMain::CollectSettings() const
{
    // Reads only the simple page's URL box and sync box: BrowserControlUrl and the sync handlers
    // keep the batch page's matching controls equal to them.
    WindowSettings window;
    // "%x" is the locale's own date form, so the stored day reads differently under another
    // locale.
    window.lastUsedDay = wxDateTime::Now().Format("%x");
    window.downloadMode = mainNotebook->GetSelection();
    window.sourceURL = simpleUrlText->GetValue();
    window.destFolder = outputFolderText->GetValue();
    window.encode = outputFormatChoice->GetSelection();
    window.nameRule = fileNameChoice->GetSelection();
    window.startYouTube = FlagOf(simpleSyncCheck);
    window.keepAspect = FlagOf(keepAspectCheck);
    window.imageEnhance = FlagOf(imageEnhanceCheck);
    window.keepFLV = FlagOf(saveFlvCheck);
    window.digest = FlagOf(digestPhotoCheck);
    window.searchMode2 = spaceChoice->GetSelection();
    window.combSort = sortChoice->GetSelection();
    window.autoSelect = batchSelectChoice->GetSelection();
    window.keywordTableCounts = keywordCount;
    window.youTubeMP4 = youTubeQualityChoice->GetSelection();
    return window;
}

int frmMain::GetOutputFormatSelection() const
{
    // Gives wxNOT_FOUND, the toolkit's value for no selection, when the control is null.
    return outputFormatChoice ? outputFormatChoice->GetSelection() : wxNOT_FOUND;
}

int frmMain::GetYouTubeQualitySelection() const
{
    return youTubeQualityChoice ? youTubeQualityChoice->GetSelection() : wxNOT_FOUND;
}

bool frmMain::IsKeepAspectChecked() const
{
    return keepAspectCheck && keepAspectCheck->GetValue();
}

bool frmMain::UseYouTubeHDCheck() const
{
    // Only "1" in the network record turns the HD check on.
    return networkSettings[NET_HD_CHECK] == "1";
}

void frmMain::SetCurrentInputFile(const wxString& path)
{
    currentInputFile = path;
}

void frmMain::SetCurrentOutputFile(const wxString& path)
{
    currentOutputFile = path;
}

void frmMain::AddToErrorList(const wxString& entry)
{
    // An entry already in the list is not added again.
    if (errorList.Index(entry) == wxNOT_FOUND)
        errorList.Add(entry);
}

void frmMain::ShowHDMark(bool show)
{
    if (!hdMark)
        return;
    hdMark->Show(show);
    Layout();  // a picture hidden at start has no room of its own yet
}

void frmMain::EnableStopButton(bool enable)
{
    if (stopButton)
        stopButton->Enable(enable);
}

void frmMain::SetStatusField0(const wxString& text)
{
    if (statusBar)
        statusBar->SetStatusText(text, 0);
}

void frmMain::SelectMainPage(int page)
{
    if (mainNotebook)
        mainNotebook->SetSelection(page);
}

const NicoLoginRecord& frmMain::GetNicoLogin() const
{
    return nicoLogin;
}

const YouTubeLoginRecord& frmMain::GetYouTubeLogin() const
{
    return youTubeLogin;
}

const ServerDefinedParam& frmMain::GetServerParams() const
{
    // Dereferences serverParams without a check, so it must be set before the call.
    return *serverParams;
}

void frmMain::PostCommandEvent(int id, const wxString& text, int value)
{
    QueueCommandEvent(GetEventHandler(), id, text, value);
}
