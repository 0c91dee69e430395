/*
 * Opens and closes the application's real main window against the scratch bundle in the working
 * directory, and marks the update check as done in the settings file.
 */
#include "tests/support/main_window_fixture.h"

#include "app/frmMain.h"
#include "app/settings_table.h"
#include "platform/linux_startup.h"
#include "tests/support/gui_test.h"
#include "tests/support/scratch_bundle.h"

#include <wx/app.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>

#include <filesystem>

frmMain* OpenMainWindow()
{
    // The working directory is taken as the bundle's Contents/MacOS; the test presets are copied
    // there before the window reads them, and AppArgv0 places the program path inside that bundle.
    const std::string macos = std::filesystem::current_path().string();
    WriteFile(macos + "/cores_macosx/Transcoding-ipad.ini",
              ReadFile(QUIRVEL_SOURCE_DIR "/tests/fixtures/Transcoding-ipad.ini"));
    AppArgv0 = macos + "/Quirvel3ForiPad";
    auto* frame = new frmMain(nullptr, ID_FRMMAIN);
    ProcessPendingEvents();
    return frame;
}

void MarkUpdateCheckDone()
{
    wxFileConfig config(SETTINGS_APP_NAME, wxEmptyString, SettingsFileName(), wxEmptyString,
                        wxCONFIG_USE_LOCAL_FILE);
    // %x is the locale's date format; under a ScratchBundle, LANG is C.UTF-8.
    config.Write("param/LastUsedDay", wxDateTime::Now().Format("%x"));
    config.Flush();
}

void CloseMainWindow(frmMain*& frame)
{
    if (!frame)
        return;
    frame->Destroy();
    // Destroy only schedules deletion; running idle processing deletes the window now, so its
    // destructor has run before this returns.
    wxTheApp->ProcessIdle();
    frame = nullptr;
}
