// How the settings dialogs move a record's text slots into their controls and back:
// flags are "1" (checked) or anything else (unchecked, written back "0"); a stored
// choice position the list does not have selects its first entry. The main window
// runs each settings dialog the same way (EditRecordModally). GUI thread only.
#pragma once

#include <wx/string.h>

class wxCheckBox;
class wxItemContainerImmutable;

void FlagIntoCheck(const wxString& slot, wxCheckBox* box);
wxString FlagFromCheck(const wxCheckBox* box);

// Selects the position in the list, or its first entry when it has no such position.
void PositionIntoChoice(int position, wxItemContainerImmutable* choice);
// The same for a position stored as text (its leading decimal number).
void PositionTextIntoChoice(const wxString& slot, wxItemContainerImmutable* choice);
wxString PositionTextFromChoice(const wxItemContainerImmutable* choice);

// Copies the record into the dialog, runs it modally, copies every control back
// however it was closed (its result is not looked at) and destroys it.
template <typename Dialog, typename Record>
void EditRecordModally(Dialog* dialog, Record& record)
{
    dialog->CopyIn(record);
    dialog->ShowModal();
    dialog->CopyBack(record);
    dialog->Destroy();
}
