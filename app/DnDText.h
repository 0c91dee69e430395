// Drop targets of the main window: addresses dropped on an address text go through
// frmMain::AddDownloadEntry, text dropped on the batch list through
// frmMain::AddDownloadEntryBatch. Each is owned by its control. GUI thread only.
#pragma once

#include <wx/dnd.h>

class frmMain;
class wxTextCtrl;

// On an address text: the entry is made and the box holds the dropped text once.
class DnDText : public wxTextDropTarget {
public:
    DnDText(frmMain* mainWindow, wxTextCtrl* box) : mainWindow(mainWindow), box(box) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

    frmMain* mainWindow;

private:
    wxTextCtrl* box;  // the control that owns this target
};

// On the batch list: the text is appended as the batch list's own lines.
class DnDTextBatch : public wxTextDropTarget {
public:
    DnDTextBatch(frmMain* mainWindow, wxTextCtrl* list) : mainWindow(mainWindow), list(list) {}
    bool OnDropText(wxCoord x, wxCoord y, const wxString& text) override;

    frmMain* mainWindow;

private:
    wxTextCtrl* list;  // the control that owns this target
};
