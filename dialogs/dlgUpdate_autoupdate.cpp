// The self-update of the update notice: the maker's signed manifest fetched and
// checked first, then each file of the latest build downloaded into ./temp/ within the
// size the manifest gives and checked against it, then ./AutoUpdate started once per
// file and the program ended. A build without the maker's key fetches nothing.
#include "dialogs/dlgUpdate.h"

#include "core/curl_request.h"
#include "core/exit_hook.h"
#include "core/file_helpers.h"
#include "core/message_box.h"
#include "core/process_runners.h"
#include "core/start_without_shell.h"
#include "core/text_helpers.h"
#include "core/update_addresses.h"
#include "dialogs/frmWait.h"
#include "dialogs/frmWait_ids.h"
#include "dialogs/update_manifest.h"

#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const wxString MANIFEST_FILE = "./temp/_update-manifest.txt";
const wxString SIGNATURE_FILE = "./temp/_update-manifest.sig";
const wxString AUTO_UPDATE = "./AutoUpdate";
// How long the busy notice may take to appear before the downloads start anyway.
constexpr int PAINT_DEADLINE_MS = 2000;

// A fetch into the file; false unless curl succeeded.
bool Download(const wxString& address, const wxString& file, const FetchLimits& limits, bool failOnHttpError)
{
    if (!IsWebAddress(address))
        return false;  // an address that is no web address counts as missing
    CurlRequest request(limits);
    if (failOnHttpError)
        request.FailOnHttpError();
    // The wrapper keeps curl's error output in a file, which the file-size limit
    // covers too: the meter of a long download would outgrow a small file's limit.
    request.NoProgressMeter();
    return SyncExecuteUsingJava(request.Output(file).Address(address).CommandLine()) == 0;
}

std::string FileBytes(const wxString& path)
{
    std::ifstream in(std::string(path.fn_str()), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void RemoveFiles(const wxArrayString& files)
{
    for (const wxString& file : files)
        ::unlink(file.fn_str());
}

void ShowCancelled(wxWindow* notice)
{
    ShowMessageBox(_("auto update cancelled."), "Message", wxOK | wxCENTRE, notice);
}

// Shows the busy notice and lets the window system draw it, text and all, before the
// downloads block the event loop: the frame is drawn only once it is mapped and
// exposed, which takes round trips to the display, so the loop runs until the frame's
// first paint (or a deadline), and once more so that the drawing reaches the display.
void ShowPainted(wxWindow* window)
{
    bool painted = false;
    const auto notePaint = [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    };
    window->Bind(wxEVT_PAINT, notePaint);
    window->Show();
    const wxLongLong deadline = wxGetLocalTimeMillis() + PAINT_DEADLINE_MS;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop && !painted && wxGetLocalTimeMillis() < deadline) {
        loop->YieldFor(wxEVT_CATEGORY_UI);
        wxMilliSleep(5);
    }
    window->Update();
    if (loop)
        loop->YieldFor(wxEVT_CATEGORY_UI);
    window->Unbind(wxEVT_PAINT, notePaint);
}

}  // namespace

void dlgUpdate::OnButtonAutoupdateClick(wxCommandEvent&)
{
    if (!BuildHasUpdateKey()) {
        ShowCancelled(this);  // nothing could pass the check: nothing is fetched
        return;
    }
    if (ShowMessageBox(_("Execute auto update?"), _("Execute auto update"), wxYES_NO | wxICON_QUESTION, this) !=
        wxYES)
        return;
    auto* wait = new frmWait(this, ID_FRMWAIT, _("frmWait"), wxDefaultPosition, wxSize(400, 300), wxCAPTION);
    ShowPainted(wait);

    wxArrayString runFiles, localPaths;
    const bool ready = FetchCheckedBuild(runFiles, localPaths);
    wait->Hide();
    if (ready && InstallAndQuit(localPaths))
        return;
    if (ready)
        RemoveFiles(runFiles);  // a tool already started finds nothing to install
    ShowCancelled(this);
}

// Fetches the manifest and its signature and checks them against the description,
// this program and the targets; both files are removed when they fail.
bool dlgUpdate::FetchCheckedManifest(UpdateManifest& manifest)
{
    UpdateFiles files;
    if (Download(UpdateManifestURL, MANIFEST_FILE, PAGE_LIMITS, true) &&
        Download(UpdateSignatureURL, SIGNATURE_FILE, PAGE_LIMITS, true)) {
        files.manifest = FileBytes(MANIFEST_FILE);
        files.signature = FileBytes(SIGNATURE_FILE);
        files.publicKeyPem = FileBytes(UpdatePublicKeyFile());
        files.latestVersion = offeredVersion;
        files.latestBuild = offeredBuild;
        files.runningVersion = runningVersion;
        files.runningBuild = runningBuild;
        files.names = buildNames;
        files.workingDirectory = wxGetCwd();
        if (ManifestPasses(files, manifest))
            return true;
    }
    ::unlink(MANIFEST_FILE.fn_str());
    ::unlink(SIGNATURE_FILE.fn_str());
    return false;
}

// The checked manifest, then each build file within its size and without a cap on its
// time, checked as it arrives. A failed download removes that item's file and keeps
// the earlier ones; a failed check removes every file of the run. True when every
// file passed.
bool dlgUpdate::FetchCheckedBuild(wxArrayString& runFiles, wxArrayString& localPaths)
{
    if (buildUrls.empty() || buildUrls.size() != buildNames.size())
        return false;  // nothing downloaded: the lists cannot be paired
    UpdateManifest manifest;
    if (!FetchCheckedManifest(manifest))
        return false;
    runFiles.Add(MANIFEST_FILE);
    runFiles.Add(SIGNATURE_FILE);
    for (size_t i = 0; i < buildUrls.size(); ++i) {
        wxString local;
        if (!LocalBuildPath(buildNames[i], local))
            return false;
        runFiles.Add(local);
        localPaths.Add(local);
        const ManifestEntry& entry = *EntryFor(manifest, buildNames[i]);  // the check gave every name one
        if (!Download(buildUrls[i], local, KnownSizeLimits(entry.size), false)) {
            ::unlink(local.fn_str());
            return false;
        }
        if (!FileMatchesEntry(entry, local)) {
            RemoveFiles(runFiles);
            return false;
        }
    }
    return true;
}

// Starts ./AutoUpdate for each file and ends the program; false, with the program
// still running, when the tool cannot be started.
bool dlgUpdate::InstallAndQuit(const wxArrayString& localPaths)
{
    if (::access(AUTO_UPDATE.fn_str(), X_OK) != 0)
        return false;
    for (size_t i = 0; i < localPaths.size(); ++i) {
        const wxString target = BuildTargetPath(buildNames[i]);
        if (!StartWithoutShell({AUTO_UPDATE, "-old", target, "-new", localPaths[i], "-exe", target}))
            return false;
    }
    ExitAtOnce(0);
    return true;
}
