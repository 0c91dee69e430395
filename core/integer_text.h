// Integers read from texts: stored settings, saved result lists, server answers,
// scraped pages and encoder output. Each is outside input, so one past what a long
// long holds reads as the nearest end of its range, never overflowing. Pure; any thread.
#pragma once

#include <wx/string.h>

#include <cstddef>

// The leading decimal integer of the bytes: blanks (space, tab, line ends, vertical
// tab, form feed) and one sign may stand before its digits; 0 when there are none.
// When used is given it gets how many bytes the integer took, those before it
// included (0 when there is none).
long long LeadingInteger(const char* bytes, size_t length, size_t* used = nullptr);
// The same for a text.
long long LeadingInteger(const wxString& text);
// Whether the whole text is one such integer, nothing after its digits; value gets it.
bool WholeInteger(const wxString& text, long long& value);

// The value as an int: one beyond an int's range is the nearest end of it.
int ClampedInt(long long value);
