// The settings dialogs of the File menu: each edits one of the main window's records
// in place; the records reach the settings file only when the window closes.
#include "app/frmMain.h"

#include "core/curl_common.h"
#include "dialogs/dlgDigestPhotoSetting.h"
#include "dialogs/dlgProxy.h"
#include "dialogs/dlgVistaSetting.h"
#include "dialogs/dlgYoutubeSetting.h"
#include "dialogs/record_controls.h"

#include <wx/intl.h>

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
}

void frmMain::MenuitemYoutubeSetting()
{
    EditRecordModally(new dlgYoutubeSetting(nullptr, ID_DLGYOUTUBESETTING, _("dlgYoutubeSetting"), wxDefaultPosition,
                                            wxSize(400, 300), SETTINGS_DIALOG_STYLE | wxTAB_TRAVERSAL),
                      youTubeLogin);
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
}
