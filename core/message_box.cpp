#include "core/message_box.h"

#include "core/main_window_place.h"

#include <wx/intl.h>
#include <wx/msgdlg.h>

wxString ProgramName()
{
    return _("Quirvel3 for iPad");
}

int ShowMessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    const bool noCaption = caption.empty() || caption == wxString(wxMessageBoxCaptionStr);
    return wxMessageBox(message, noCaption ? ProgramName() : caption, style | wxCENTRE,
                        parent ? parent : ShownMainWindow());
}
