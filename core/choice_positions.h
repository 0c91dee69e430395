// Stored numbers and choice positions: settings keep them as text, and a stored
// position may not exist in the list that shows it. Pure; any thread.
#pragma once

#include <wx/string.h>

// The leading decimal number of a text (leading blanks and a sign allowed), 0 for none.
int LeadingNumber(const wxString& text);
// A stored choice position made safe for a choice of count entries: out of range gives
// 0, an empty choice -1 (nothing to select).
int SafePosition(int position, unsigned count);
