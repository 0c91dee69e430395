#include "import/trackdrop_app.h"

#include "import/library_import.h"
#include "import/notice_window.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>

wxIMPLEMENT_APP(TrackdropApp);
wxIMPLEMENT_CLASS(TrackdropApp, wxApp);

wxBEGIN_EVENT_TABLE(TrackdropApp, wxApp)
wxEND_EVENT_TABLE()

namespace {

// The English catalog beside the program turns the window's title key into words. It
// is looked up in the program's own folder: the working directory is the main
// program's. No locale is set up, so the system's settings stay as they are.
void UseOwnCatalog()
{
    auto* translations = new wxTranslations;
    wxTranslations::Set(translations);
    translations->SetLanguage(wxLANGUAGE_ENGLISH);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(
        wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    wxLogNull quiet;  // without its catalog the title shows its key: no pop-up for that
    translations->AddCatalog("Trackdrop");
}

}  // namespace

// The work runs here, before the event loop; the loop only destroys the closed
// notice window, after which the program ends.
bool TrackdropApp::OnInit()
{
    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    UseOwnCatalog();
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
