// The self-update of the update notice: every file of the latest build downloaded
// into ./temp/ and checked against the maker's signed manifest, then ./AutoUpdate
// started once per file and the program ended.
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

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

const wxString MANIFEST_FILE = "./temp/_update-manifest.txt";
const wxString SIGNATURE_FILE = "./temp/_update-manifest.sig";
const wxString AUTO_UPDATE = "./AutoUpdate";

// A fetch into the file; false unless curl succeeded.
bool Download(const wxString& address, const wxString& file, bool failOnHttpError)
{
    if (!IsWebAddress(address))
        return false;  // an address that is no web address counts as missing
    CurlRequest request(CurlRequest::PAGE_FETCH);
    if (failOnHttpError)
        request.FailOnHttpError();
    return SyncExecuteUsingJava(request.Output(file).Address(address).CommandLine()) == 0 && PageWithinLimit(file);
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

void ShowCancelled()
{
    ShowMessageBox(_("auto update cancelled."), "Message", wxOK | wxCENTRE);
}

// The busy notice is drawn before the downloads block the event loop.
void PaintNow(wxWindow* window)
{
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_UI);
    window->Update();
}

}  // namespace

void dlgUpdate::OnButtonAutoupdateClick(wxCommandEvent&)
{
    if (ShowMessageBox(_("Execute auto update?"), _("Execute auto update"), wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    auto* wait = new frmWait(this, ID_FRMWAIT, _("frmWait"), wxDefaultPosition, wxSize(400, 300), wxCAPTION);
    wait->Show();
    PaintNow(wait);

    wxArrayString runFiles, localPaths;
    const bool ready = FetchAndCheckBuild(runFiles, localPaths);
    wait->Hide();
    if (ready && InstallAndQuit(localPaths))
        return;
    if (ready)
        RemoveFiles(runFiles);  // a tool already started finds nothing to install
    ShowCancelled();
}

// Downloads the manifest, its signature and every build file. A failed download
// removes that item's file and keeps the earlier ones; a failed check removes every
// file of the run. True when every file passed.
bool dlgUpdate::FetchAndCheckBuild(wxArrayString& runFiles, wxArrayString& localPaths)
{
    if (buildUrls.empty() || buildUrls.size() != buildNames.size())
        return false;  // nothing downloaded: the lists cannot be paired
    runFiles.Add(MANIFEST_FILE);
    runFiles.Add(SIGNATURE_FILE);
    if (!Download(UpdateManifestURL, MANIFEST_FILE, true) || !Download(UpdateSignatureURL, SIGNATURE_FILE, true)) {
        RemoveFiles(runFiles);
        return false;
    }
    for (size_t i = 0; i < buildUrls.size(); ++i) {
        wxString local;
        if (!LocalBuildPath(buildNames[i], local))
            return false;
        runFiles.Add(local);
        localPaths.Add(local);
        if (!Download(buildUrls[i], local, false)) {
            ::unlink(local.fn_str());
            return false;
        }
    }

    UpdateFiles files;
    files.manifest = FileBytes(MANIFEST_FILE);
    files.signature = FileBytes(SIGNATURE_FILE);
    files.publicKeyPem = wxFileExists(UpdatePublicKeyFile()) ? FileBytes(UpdatePublicKeyFile()) : std::string();
    files.latestVersion = offeredVersion;
    files.latestBuild = offeredBuild;
    files.runningVersion = runningVersion;
    files.runningBuild = runningBuild;
    files.names = buildNames;
    files.localPaths = localPaths;
    files.workingDirectory = wxGetCwd();
    if (!UpdateFilesPass(files)) {
        RemoveFiles(runFiles);
        return false;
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
