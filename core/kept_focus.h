// Gives the keyboard focus back to the control that had it once what took it away is
// over: a modal box disables every window, and a run disables the controls, and the
// toolkit leaves the focus nowhere afterwards, so Tab would start again at the first
// control. GUI thread only.
#pragma once

#include <wx/window.h>
#include <wx/weakref.h>  // after the window: it needs <type_traits>, which the window brings

class KeptFocus {
public:
    // Remembers the control that has the focus now; with a window given, only when
    // that control lies in it.
    void Remember(const wxWindow* topLevel = nullptr);
    // Focuses the remembered control again when it can still take the focus (shown and
    // enabled), else the fallback; nothing when no control was remembered. Forgets it.
    void GiveBack(wxWindow* fallback = nullptr);

private:
    wxWeakRef<wxWindow> control;
};
