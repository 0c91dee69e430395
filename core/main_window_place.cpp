/*
 * Finds the shown main window by its id and centres windows over it, clamped to the client area of
 * its display; without a shown main window, or for the main window itself, the toolkit's own
 * centring is used.
 */
#include "core/main_window_place.h"

#include "core/event_ids.h"

#include <wx/display.h>
#include <wx/toplevel.h>

wxWindow* ShownMainWindow()
{
    wxWindow* main = wxWindow::FindWindowById(ID_FRMMAIN);
    return main && main->IsShown() ? main : nullptr;
}

void CentreOnMainWindow(wxTopLevelWindow* window)
{
    wxWindow* main = ShownMainWindow();
    if (!main || main == window) {
        window->Centre(wxBOTH);
        return;
    }
    const wxRect around = main->GetScreenRect();
    const wxSize size = window->GetSize();
    wxPoint place(around.x + (around.width - size.x) / 2, around.y + (around.height - size.y) / 2);
    const int display = wxDisplay::GetFromWindow(main);
    const wxRect screen = wxDisplay(display == wxNOT_FOUND ? 0 : unsigned(display)).GetClientArea();
    // Keeps the window inside the display's work area: a 400-wide window over a 300-wide main
    // window at x=-100 would start at -150, so it moves to screen.x.
    place.x = std::max(screen.x, std::min(place.x, screen.GetRight() + 1 - size.x));
    place.y = std::max(screen.y, std::min(place.y, screen.GetBottom() + 1 - size.y));
    window->Move(place);
}
