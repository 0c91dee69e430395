// The settings dialogs of the File menu: each edits one of the main window's records
// in place; the records reach the settings file only when the window closes.
#include "app/frmMain.h"

#include "core/curl_common.h"
#include "core/message_box.h"
#include "core/proxy_credentials.h"
#include "dialogs/dlgDigestPhotoSetting.h"
#include "dialogs/dlgProxy.h"
#include "dialogs/dlgVistaSetting.h"
#include "dialogs/dlgYoutubeSetting.h"
#include "dialogs/record_controls.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

namespace {

constexpr long SETTINGS_DIALOG_STYLE = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER;

}  // namespace

void frmMain::OnMenuitemNicoLoginSettingClick(wxCommandEvent&)
{
    MenuitemVistaSetting();
}

void frmMain::OnMenuitemYoutubeLoginSettingClick(wxCommandEvent&)
{
    MenuitemYoutubeSetting();
}

void frmMain::MenuitemVistaSetting()
{
    EditRecordModally(new dlgVistaSetting(nullptr, ID_DLGVISTASETTING, _("dlgVistaSetting"), wxDefaultPosition,
                                          wxSize(400, 300), SETTINGS_DIALOG_STYLE),
                      nicoLogin);
    SavePasswordNow(NICO_PASSWORD_KEY, nicoLogin[NICO_PASSWORD], nicoLogin[NICO_SAVE_PASSWORD]);
}

void frmMain::MenuitemYoutubeSetting()
{
    EditRecordModally(new dlgYoutubeSetting(nullptr, ID_DLGYOUTUBESETTING, _("dlgYoutubeSetting"), wxDefaultPosition,
                                            wxSize(400, 300), SETTINGS_DIALOG_STYLE | wxTAB_TRAVERSAL),
                      youTubeLogin);
    SavePasswordNow(YOUTUBE_PASSWORD_KEY, youTubeLogin[YOUTUBE_PASSWORD], youTubeLogin[YOUTUBE_SAVE_PASSWORD]);
}

// Saved now rather than only when the window closes, so that a store that cannot keep
// the password is found while the user is there. The password stays in the record for
// this run either way, and the window's close saves it again.
void frmMain::SavePasswordNow(const wxString& key, const wxString& password, const wxString& saveFlag)
{
    if (saveFlag != "1" || password.empty())
        return;
    if (credentials.Store(key, password) || toldPasswordNotSaved)
        return;
    toldPasswordNotSaved = true;
    ShowMessageBox(_("The password could not be saved: no keyring is available."), wxMessageBoxCaptionStr,
                   wxOK | wxICON_WARNING, this);
}

void frmMain::OnMenuiteDigestPhotoClick(wxCommandEvent&)
{
    auto* dialog = new dlgDigestPhotoSetting(nullptr, ID_DLGDIGESTPHOTOSETTING, _("dlgDigestPhotoSetting"),
                                             wxDefaultPosition, wxSize(400, 300), SETTINGS_DIALOG_STYLE);
    dialog->FillLists();
    EditRecordModally(dialog, digestSettings);
}

void frmMain::OnMenuitemProxyClick(wxCommandEvent&)
{
    EditRecordModally(new dlgProxy(nullptr, ID_DLGPROXY, _("dlgProxySetting"), wxDefaultPosition, wxSize(600, 300),
                                   SETTINGS_DIALOG_STYLE),
                      networkSettings);
    PROXY = ProxyFromNetwork(networkSettings);
    SaveProxyAccountNow();
}

void frmMain::SaveProxyAccountNow()
{
    SavePasswordNow(PROXY_ACCOUNT_KEY, SplitProxySetting(networkSettings[NET_PROXY_ADDR]).userInfo, "1");
}
