#include "core/kept_focus.h"

#include <wx/toplevel.h>

namespace {

// wxWindow::CanAcceptFocus says yes for a control on a notebook page that is not shown.
bool CanTakeFocus(const wxWindow* window)
{
    return window->AcceptsFocus() && window->IsEnabled() && window->IsShownOnScreen();
}

}  // namespace

void KeptFocus::Remember(const wxWindow* topLevel)
{
    wxWindow* const focus = wxWindow::FindFocus();
    const bool inside = focus && (!topLevel || wxGetTopLevelParent(focus) == topLevel);
    control = inside ? focus : nullptr;
}

void KeptFocus::GiveBack(wxWindow* fallback)
{
    wxWindow* target = control.get();
    control = nullptr;
    if (!target)
        return;
    if (!CanTakeFocus(target))
        target = fallback;
    if (target && CanTakeFocus(target))
        target->SetFocus();
}
