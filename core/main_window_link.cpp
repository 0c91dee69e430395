/*
 * The window with ID_FRMMAIN as a link; null when absent or not one.
 */
#include "core/main_window_link.h"

#include "core/event_ids.h"

#include <wx/window.h>

MainWindowLink* FindMainWindowLink()
{
    return dynamic_cast<MainWindowLink*>(wxWindowBase::FindWindowById(ID_FRMMAIN));
}
