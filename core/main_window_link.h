// What the workers (site client, encoder driver) read and write of the main window.
// frmMain implements it; workers find it by ID_FRMMAIN, so they need no GUI header
// of the main window. GUI thread only.
#pragma once

#include <wx/string.h>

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
};

// The main window if it exists, else null.
MainWindowLink* FindMainWindowLink();
