/*
 * Wraps wxMessageBox: ShowMessageBox picks the caption and parent and restores the keyboard focus
 * around the modal call; ConfirmOverwrite builds a Yes/No question on it.
 */
#include "core/message_box.h"

#include "core/kept_focus.h"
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
    KeptFocus focus;
    // Taken before the box opens, since the modal box disables the windows and the focus is lost
    // afterwards.
    focus.Remember();
    const int answer = wxMessageBox(message, noCaption ? ProgramName() : caption, style | wxCENTRE,
                                    parent ? parent : ShownMainWindow());
    focus.GiveBack();
    return answer;
}

bool ConfirmOverwrite(const wxString& name)
{
    const int answer = ShowMessageBox(wxString::Format(_("%s is already downloaded. you wish overwrite it?"), name),
                                      _("Quirvel"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    // Any answer but Yes keeps the file.
    return answer == wxYES;
}
