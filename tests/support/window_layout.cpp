#include "tests/support/window_layout.h"

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/statbox.h>
#include <wx/window.h>

namespace {

std::string Name(const wxWindow* window)
{
    std::string name = wxString(window->GetClassInfo()->GetClassName()).utf8_string();
    name += " " + std::to_string(window->GetId());
    const wxString label = window->GetLabel();
    if (!label.empty())
        name += " \"" + label.utf8_string() + "\"";
    return name;
}

std::string RectText(const wxRect& rect)
{
    return "(" + std::to_string(rect.x) + "," + std::to_string(rect.y) + " " + std::to_string(rect.width) + "x" +
           std::to_string(rect.height) + ")";
}

// The children a look at the window sees in its client area: shown ones, of a book
// only its page, and not a frame's own status bar, which stands below that area.
std::vector<wxWindow*> SeenChildren(wxWindow* window)
{
    std::vector<wxWindow*> seen;
    auto* book = dynamic_cast<wxBookCtrlBase*>(window);
    auto* frame = dynamic_cast<wxFrame*>(window);
    for (wxWindow* child : window->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown())
            continue;
        if (book && book->FindPage(child) != wxNOT_FOUND && child != book->GetCurrentPage())
            continue;
        if (frame && child == frame->GetStatusBar())
            continue;
        seen.push_back(child);
    }
    return seen;
}

// A static box frames the controls laid out in it, which may be its siblings.
bool Frames(const wxWindow* outer, const wxRect& outerRect, const wxRect& innerRect)
{
    return dynamic_cast<const wxStaticBox*>(outer) && outerRect.Contains(innerRect);
}

void CheckChildren(wxWindow* window, std::vector<std::string>& faults)
{
    const wxRect client(wxPoint(0, 0), window->GetClientSize());
    // A book places its page itself; the toolkit gives the page's position relative
    // to another widget than the book, so only what lies on the page is checked.
    const bool book = dynamic_cast<wxBookCtrlBase*>(window) != nullptr;
    const std::vector<wxWindow*> children = SeenChildren(window);
    for (size_t i = 0; i < children.size(); ++i) {
        const wxRect rect = children[i]->GetRect();
        if (!book && !client.Contains(rect))
            faults.push_back(Name(children[i]) + " " + RectText(rect) + " outside " + Name(window) + " " +
                             RectText(client));
        for (size_t j = i + 1; j < children.size(); ++j) {
            const wxRect other = children[j]->GetRect();
            if (rect.Intersects(other) && !Frames(children[i], rect, other) && !Frames(children[j], other, rect))
                faults.push_back(Name(children[i]) + " " + RectText(rect) + " overlaps " + Name(children[j]) + " " +
                                 RectText(other));
        }
        CheckChildren(children[i], faults);
    }
}

}  // namespace

std::vector<std::string> LayoutFaults(wxWindow* window)
{
    std::vector<std::string> faults;
    CheckChildren(window, faults);
    return faults;
}
