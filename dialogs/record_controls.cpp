/*
 * Moves record text slots into check boxes and choice lists and back: a flag is compared with "1",
 * and a position goes through SafePosition before it is selected.
 */
#include "dialogs/record_controls.h"

#include "core/choice_positions.h"
#include "core/integer_text.h"

#include <wx/checkbox.h>
#include <wx/ctrlsub.h>

void FlagIntoCheck(const wxString& slot, wxCheckBox* box)
{
    box->SetValue(slot == wxS("1"));
}

wxString FlagFromCheck(const wxCheckBox* box)
{
    return box->GetValue() ? wxS("1") : wxS("0");
}

void PositionIntoChoice(int position, wxItemContainerImmutable* choice)
{
    const int safe = SafePosition(position, choice->GetCount());
    // A negative result leaves the current selection as it was.
    if (safe >= 0)
        choice->SetSelection(safe);
}

void PositionTextIntoChoice(const wxString& slot, wxItemContainerImmutable* choice)
{
    PositionIntoChoice(ClampedInt(LeadingInteger(slot)), choice);
}

wxString PositionTextFromChoice(const wxItemContainerImmutable* choice)
{
    return wxString::Format(wxS("%d"), choice->GetSelection());
}
