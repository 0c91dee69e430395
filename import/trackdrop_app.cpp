#include "import/trackdrop_app.h"

#include "import/library_import.h"
#include "import/notice_window.h"

#include <wx/image.h>
#include <wx/intl.h>

wxIMPLEMENT_APP(TrackdropApp);
wxIMPLEMENT_CLASS(TrackdropApp, wxApp);

wxBEGIN_EVENT_TABLE(TrackdropApp, wxApp)
wxEND_EVENT_TABLE()

// The work runs here, before the event loop; the loop only destroys the closed
// notice window, after which the program ends.
bool TrackdropApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    frmMain* notice = new frmMain(nullptr, ID_NOTICE_FRAME, _("frmMain"));
    notice->Show(true);
    ImportIntoLibrary(argc, argv);
    notice->Close();
    return true;
}

int TrackdropApp::OnExit()
{
    return wxApp::OnExit();
}
