/*
 * Constructs the main frame with its fixed title and makes sure the temporary and data folders
 * exist.
 */
#include "app/frmMain.h"

#include "core/file_helpers.h"

#include <wx/filefn.h>
#include <wx/intl.h>

frmMain::frmMain(wxWindow* parent, wxWindowID id, const wxString&, const wxPoint& pos,
                 const wxSize& size, long style)
    : wxFrame(parent, id, _("Quirvel3 for iPad"), pos, size, style)
{
    EnsureTempDir();
    if (!wxDirExists(DataDir()))
        wxMkdir(DataDir());
}
