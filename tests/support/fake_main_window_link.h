// A main window as the workers and the links picker see it, with no window: what
// they ask it returns the fields below, and what they tell it is recorded there. Hand
// it to a worker whose test needs no real window's reaction. GUI thread only.
#pragma once

#include "core/main_window_link.h"
#include "site/ServerDefinedParam.h"

#include <wx/string.h>

#include <vector>

class FakeMainWindowLink : public MainWindowLink {
public:
    struct PostedCommand {
        int id;
        wxString text;
        int value;
    };

    int GetOutputFormatSelection() const override { return outputFormatSelection; }
    int GetYouTubeQualitySelection() const override { return youTubeQualitySelection; }
    bool IsKeepAspectChecked() const override { return keepAspect; }
    bool UseYouTubeHDCheck() const override { return youTubeHDCheck; }
    void SetCurrentInputFile(const wxString& path) override { currentInputFile = path; }
    void SetCurrentOutputFile(const wxString& path) override { currentOutputFile = path; }
    void AddToErrorList(const wxString& entry) override;
    void ShowHDMark(bool show) override { hdMarkShown = show; }
    void EnableStopButton(bool enable) override { stopButtonStates.push_back(enable); }
    void SetStatusField0(const wxString& text) override { statusField0Texts.push_back(text); }
    void ShowStatus(const wxString& text) override { shownStatusTexts.push_back(text); }
    void SelectMainPage(int page) override { selectedPages.push_back(page); }
    void UseSafari(const wxString& url) override { browsedAddresses.push_back(url); }
    bool AddDownloadEntryBatch(const wxString& url) override
    {
        batchEntries.push_back(url);
        return true;
    }
    const NicoLoginRecord& GetNicoLogin() const override { return nicoLogin; }
    const YouTubeLoginRecord& GetYouTubeLogin() const override { return youTubeLogin; }
    const ServerDefinedParam& GetServerParams() const override { return serverParams; }
    void PostCommandEvent(int id, const wxString& text, int value) override { posted.push_back({id, text, value}); }
    void GoOnWithoutConverting() override { ++goOnWithoutConverting; }
    void DownloadFailed() override { ++downloadsFailed; }

    // The posted commands with the id, in the order posted.
    std::vector<PostedCommand> Posted(int id) const;

    // What it answers.
    int outputFormatSelection = 0;
    int youTubeQualitySelection = 0;
    bool keepAspect = false;
    bool youTubeHDCheck = false;
    NicoLoginRecord nicoLogin;
    YouTubeLoginRecord youTubeLogin;
    ServerDefinedParam serverParams;  // the built-in values

    // What it was told.
    wxString currentInputFile, currentOutputFile;
    std::vector<wxString> errorList;  // each entry once, as the window lists it
    bool hdMarkShown = false;
    std::vector<bool> stopButtonStates;  // each enabling (true) or disabling, in order
    std::vector<wxString> statusField0Texts;
    std::vector<wxString> shownStatusTexts;
    std::vector<int> selectedPages;
    std::vector<wxString> browsedAddresses;
    std::vector<wxString> batchEntries;
    std::vector<PostedCommand> posted;
    int goOnWithoutConverting = 0;
    int downloadsFailed = 0;
};
