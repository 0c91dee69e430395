/*
 * Walks a window's children in layout order, carrying the current group title and the last label,
 * and records a name for each button, check box, text field, choice, combo box and slider. It then
 * extends names that would clash and sets the results on the accessibility objects of each
 * control's GTK widgets. Controls named through SetAccessibleName carry object data on their outer
 * widget, and they are left out of both steps.
 */
#include "platform/accessible_names.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>
#include <wx/window.h>

#include <gtk/gtk.h>

#include <map>
#include <set>
#include <vector>

namespace {

// Key of the object data that marks a name set by hand; only its presence is read.
const char* const EXPLICIT_NAME = "quirvel-accessible-name";

struct Control {
    wxWindow* window;
    wxString name;
    wxString group;  // title of the framed group or notebook page around it
    wxString label;  // the label that stood before it
};

// State threaded through one walk: group and label change as the walk passes framed sizers,
// notebook pages and static texts, and controls collects the finds in order.
struct Walk {
    wxString group;
    wxString label;
    std::vector<Control> controls;
};

// The widgets that stand for the control on the bus: the outer one, the one that
// takes input, and the entry of an editable combo box.
std::set<GtkWidget*> WidgetsOf(wxWindow* control)
{
    std::set<GtkWidget*> widgets;
    if (GtkWidget* outer = control->GetHandle()) {
        widgets.insert(outer);
        if (GTK_IS_COMBO_BOX(outer) && gtk_combo_box_get_has_entry(GTK_COMBO_BOX(outer)))
            widgets.insert(gtk_bin_get_child(GTK_BIN(outer)));
    }
    if (GtkWidget* inner = control->GetConnectWidget())
        widgets.insert(inner);
    // The entry child is inserted unchecked, so a null pointer is removed here.
    widgets.erase(nullptr);
    return widgets;
}

void ApplyName(wxWindow* control, const wxString& name)
{
    const wxScopedCharBuffer text = name.utf8_str();
    for (GtkWidget* widget : WidgetsOf(control))
        atk_object_set_name(gtk_widget_get_accessible(widget), text.data());
}

bool HasExplicitName(wxWindow* control)
{
    GtkWidget* outer = control->GetHandle();
    return outer && g_object_get_data(G_OBJECT(outer), EXPLICIT_NAME);
}

bool HasLetters(const wxString& text)
{
    for (const wxUniChar c : text)
        if (wxIsalpha(c))
            return true;
    return false;
}

// "Sharp:" names its slider "Sharp".
wxString LabelName(wxString text)
{
    // Example: " Sharp : " is trimmed to "Sharp :", loses its colon, and the last trim leaves
    // "Sharp".
    text.Trim(true).Trim(false);
    if (text.EndsWith(":"))
        text.RemoveLast();
    return text.Trim(true);
}

wxString ButtonName(wxButton* button)
{
    const wxString label = button->GetLabelText();
    if (!label.empty() || !button->GetToolTip())
        return label;
    return button->GetToolTip()->GetTip();
}

void VisitWindow(wxWindow* window, Walk& walk);

void VisitSizer(wxSizer* sizer, Walk& walk)
{
    // The state from before the box is restored at the end, so the box's title and any label
    // inside it do not reach the controls after it. Plain sizers restore nothing, so a label
    // carries on to their later siblings.
    const Walk outer = walk;
    if (auto* framed = dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        const wxString title = LabelName(framed->GetStaticBox()->GetLabelText());
        if (!title.empty()) {
            // The title also stands as the label, so a field that comes first in the box is named
            // by it.
            walk.group = title;
            walk.label = title;
        }
    }
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsWindow())
            VisitWindow(item->GetWindow(), walk);
        else if (item->IsSizer())
            VisitSizer(item->GetSizer(), walk);
    }
    if (dynamic_cast<wxStaticBoxSizer*>(sizer)) {
        walk.group = outer.group;
        walk.label = outer.label;
    }
}

void VisitChildren(wxWindow* window, Walk& walk)
{
    // A sizer gives the layout order. Without one, the children are taken in their own order, and
    // top-level windows such as dialogs are left out.
    if (window->GetSizer()) {
        VisitSizer(window->GetSizer(), walk);
        return;
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            VisitWindow(child, walk);
}

void Record(wxWindow* window, const wxString& name, Walk& walk)
{
    walk.controls.push_back({window, name, walk.group, walk.label});
}

void VisitWindow(wxWindow* window, Walk& walk)
{
    if (!window->IsShown() || dynamic_cast<wxStaticBox*>(window) || dynamic_cast<wxGrid*>(window))
        return;
    if (auto* label = dynamic_cast<wxStaticText*>(window)) {
        // A text without letters, such as a bare colon or a number, leaves the earlier label in
        // place.
        if (HasLetters(label->GetLabelText()))
            walk.label = LabelName(label->GetLabelText());
    } else if (auto* notebook = dynamic_cast<wxNotebook*>(window)) {
        const Walk outer = walk;
        for (size_t page = 0; page < notebook->GetPageCount(); ++page) {
            // Pages behind the current one count as hidden, but they are in the window.
            walk.group = walk.label = notebook->GetPageText(page);
            VisitChildren(notebook->GetPage(page), walk);
        }
        walk.group = outer.group;
        walk.label = outer.label;
    } else if (auto* button = dynamic_cast<wxButton*>(window)) {
        Record(window, ButtonName(button), walk);
    } else if (auto* check = dynamic_cast<wxCheckBox*>(window)) {
        Record(window, check->GetLabelText(), walk);
    } else if (dynamic_cast<wxTextCtrl*>(window) || dynamic_cast<wxChoice*>(window) ||
               dynamic_cast<wxComboBox*>(window) || dynamic_cast<wxSlider*>(window)) {
        // The label is not cleared after use, so two fields that follow one label get the same
        // name, which TellApart may then separate.
        Record(window, walk.label.empty() ? walk.group : walk.label, walk);
    } else {
        VisitChildren(window, walk);
    }
}

// Same-named controls take their group's name, or else their label's, when that
// tells them apart.
void TellApart(std::vector<Control*>& same)
{
    // Groups are tried first, then labels. A context is used only when every control has a
    // non-empty one and no two share it, because the set's size must equal the count. Example: two
    // "Apply" buttons in groups "Proxy" and "Colors" become "Apply Proxy" and "Apply Colors". If
    // one group were empty, the set would hold one entry and labels would be tried next. If
    // neither context works, the names stay as they are.
    for (wxString Control::*context : {&Control::group, &Control::label}) {
        std::set<wxString> distinct;
        for (const Control* control : same)
            if (!(control->*context).empty())
                distinct.insert(control->*context);
        if (distinct.size() != same.size())
            continue;
        for (Control* control : same)
            control->name << " " << control->*context;
        return;
    }
}

}  // namespace

void NameControlsForScreenReaders(wxWindow* window)
{
    Walk walk;
    VisitChildren(window, walk);
    std::map<wxString, std::vector<Control*>> byName;
    for (Control& control : walk.controls)
        if (!HasExplicitName(control.window))
            byName[control.name].push_back(&control);
    // Empty names are never extended. Hand-named controls never enter the map, so they neither
    // cause a clash nor change.
    for (auto& [name, same] : byName)
        if (same.size() > 1 && !name.empty())
            TellApart(same);
    for (const Control& control : walk.controls)
        if (!HasExplicitName(control.window) && !control.name.empty())
            ApplyName(control.window, control.name);
}

void SetAccessibleName(wxWindow* control, const wxString& name)
{
    ApplyName(control, name);
    if (GtkWidget* outer = control->GetHandle())
        g_object_set_data(G_OBJECT(outer), EXPLICIT_NAME, GINT_TO_POINTER(1));
}
