// Trackdrop: adds one converted file to the media library and ends.
#pragma once

#include <wx/app.h>

class TrackdropApp : public wxApp {
    wxDECLARE_CLASS(TrackdropApp);
    wxDECLARE_EVENT_TABLE();

public:
    TrackdropApp() = default;
    ~TrackdropApp() override = default;

    bool OnInit() override;
    int OnExit() override;
};

wxDECLARE_APP(TrackdropApp);
