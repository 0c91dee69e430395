/*
 * A poll writes the sync script into the temp folder and runs it through osascript as a polled
 * child. Once that child has ended, the first line of the address file is copied into both address
 * boxes if it passes isYouTubeSite or isNicoVideoSite. A title that differs from the last one seen
 * is then converted to UTF-8, shown in both labels, and the HD check is posted. Polls whose child
 * started sit in a shared set until End or destruction, so EndAll can delete those still running.
 */
#include "app/SyncSafari.h"

#include "app/safari_scripts.h"
#include "core/event_ids.h"
#include "core/file_helpers.h"
#include "core/iconv_common.h"
#include "core/platform_info.h"
#include "core/proc_launcher_base.h"
#include "core/text_helpers.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <set>

namespace {

constexpr int POLL_MS = 1000;

// Polls that have not ended: their ticks still write to the window's controls.
std::set<SyncSafari*>& LivePolls()
{
    static std::set<SyncSafari*> polls;
    return polls;
}

wxString AbsoluteInTemp(const wxString& name)
{
    wxFileName path(TempDir() + name);
    path.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return path.GetFullPath();
}

}  // namespace

wxString SyncSafari::lastSafariTitle;

SyncSafari::SyncSafari(wxTextCtrl* urlText, wxTextCtrl* batchUrlText, wxStaticText* titleLabel,
                       wxStaticText* batchTitleLabel)
    : urlFile(AbsoluteInTemp(UrlFile)), titleFile(AbsoluteInTemp(TitleFilePath)), urlText(urlText),
      batchUrlText(batchUrlText), titleLabel(titleLabel), batchTitleLabel(batchTitleLabel)
{
    const wxString script = TempDir() + scriptfile;
    WriteWholeFile(script, SyncScript(urlFile, titleFile));
    // The script gets absolute paths because AbsoluteInTemp normalizes them, so where they point
    // does not depend on the working directory.
    Execute("osascript " + ShellQuote(script), POLL_MS);
    // A poll whose child failed to start never enters LivePolls, and no tick will ever end it, so
    // its creator has to delete it.
    if (HasStarted())
        LivePolls().insert(this);
}

SyncSafari::~SyncSafari()
{
    LivePolls().erase(this);
}

void SyncSafari::EndAll()
{
    // The set is copied first because each delete runs the destructor, which erases from LivePolls
    // and would invalidate a loop over the live set.
    const std::set<SyncSafari*> polls = LivePolls();
    for (SyncSafari* poll : polls)
        delete poll;
}

size_t SyncSafari::Running()
{
    return LivePolls().size();
}

void SyncSafari::Notify()
{
    // Ticks do nothing while the child runs. End stops the timer, so WhenTerminated runs once per
    // poll.
    if (ChildHasEnded())
        WhenTerminated();
}

void SyncSafari::WhenTerminated()
{
    wxString address;
    // If the file cannot be read or names another site, the boxes and labels stay as they are and
    // no HD check is posted.
    if (ReadFirstLine(urlFile, address) && (isYouTubeSite(address) || isNicoVideoSite(address))) {
        urlText->ChangeValue(ShownText(address, MAX_SHOWN_TEXT));
        batchUrlText->ChangeValue(ShownText(address, MAX_SHOWN_TEXT));
        ShowChangedTitle(address);
    }
    End();
}

void SyncSafari::ShowChangedTitle(const wxString& address)
{
    if (!wxFileExists(titleFile))
        return;
    const wxString raw = ReadRawBytes(titleFile);
    if (raw == lastSafariTitle)
        return;
    // The shared raw title is updated before the conversion runs. If the conversion fails, the
    // same title is not tried again until a different one is read.
    lastSafariTitle = raw;

    long major = 0, minor = 0, patch = 0;
    OS_INFO::GetVersion(major, minor, patch);
    const wxString converted = TempDir() + TitleFile;
    SyncExecute(iConvCommon() + "-f " + TitleSourceEncoding(major, minor) + " -t utf-8 " + ShellQuote(titleFile) +
                " > " + ShellQuote(converted));
    // No converted file means no label change and no HD check.
    if (!wxFileExists(converted))
        return;
    wxString title;
    ReadFirstLine(converted, title);
    title = ShownText(title, MAX_SHOWN_LABEL);
    titleLabel->SetLabelText(title);
    batchTitleLabel->SetLabelText(title);
    postEventWithString(ID_YOUTUBE_CHECK_HD, address);
}

// The poll is over: no more ticks, and the object goes once this tick has returned.
void SyncSafari::End()
{
    Stop();
    // The poll leaves the set now, so EndAll cannot also delete an object already scheduled for
    // destruction.
    LivePolls().erase(this);
    // Deletion waits until this tick has returned, because Notify is still on the stack.
    wxTheApp->ScheduleForDestruction(this);
}
