// What the workers (site client, encoder driver) and the dialogs read and write of
// the main window. frmMain implements it and hands itself to the workers it makes;
// so they need no header of the main window, and a test can hand them a link of its
// own. GUI thread only.
#pragma once

#include "core/settings_records.h"

#include <wx/string.h>

class ServerDefinedParam;

class MainWindowLink {
public:
    virtual ~MainWindowLink() = default;

    virtual int GetOutputFormatSelection() const = 0;     // outputFormatChoice
    virtual int GetYouTubeQualitySelection() const = 0;   // youTubeQualityChoice
    virtual bool IsKeepAspectChecked() const = 0;         // keepAspectCheck
    virtual bool UseYouTubeHDCheck() const = 0;           // networkSettings[5] == "1"
    virtual void SetCurrentInputFile(const wxString& path) = 0;
    virtual void SetCurrentOutputFile(const wxString& path) = 0;
    virtual void AddToErrorList(const wxString& entry) = 0;  // once per entry
    virtual void ShowHDMark(bool show) = 0;                  // hdMark
    virtual void EnableStopButton(bool enable) = 0;          // stopButton
    virtual void SetStatusField0(const wxString& text) = 0;  // statusBar field 0
    virtual void ShowStatus(const wxString& text) = 0;

    // What the links picker needs besides the quality choice.
    virtual void SelectMainPage(int page) = 0;               // mainNotebook (CurlParam::DownloadMode)
    virtual void UseSafari(const wxString& url) = 0;         // open an address in the browser
    virtual bool AddDownloadEntryBatch(const wxString& url) = 0;  // append a line to the batch list
    virtual const NicoLoginRecord& GetNicoLogin() const = 0;
    virtual const YouTubeLoginRecord& GetYouTubeLogin() const = 0;
    virtual const ServerDefinedParam& GetServerParams() const = 0;

    // Queues a command event (core/event_ids.h) on the window, handled later from
    // its event loop in the order of queuing.
    virtual void PostCommandEvent(int id, const wxString& text, int value) = 0;
    // The current entry of a run ends without a conversion: later, in the order of
    // queuing, the run goes on with its next entry or ends.
    virtual void GoOnWithoutConverting() = 0;
    // The current entry's download failed or never started (no media address), so
    // nothing is converted: later, in the order of queuing, a batch goes on with its
    // next entry, and a run with none left ends showing its failures.
    virtual void DownloadFailed() = 0;
};
