// The rules of address entry that need no window: what a batch-list addition
// appends, and whether a fetched watch page offers HD.
#pragma once

#include <wx/string.h>

// What to append to the batch list so that url starts on a line of its own and the
// list ends with a line end: "\n" first when the last line is not empty.
wxString BatchListAddition(const wxString& list, const wxString& url);

// Whether a fetched watch page names format 22 first (the HD mark is shown then).
bool PageOffersHD(const wxString& page, const wxString& hdPattern);

// The HD check's fetch: the first 8193 bytes of the watch page for the id in format
// 22, following redirections, into the file.
wxString HDCheckCommand(const wxString& id, const wxString& page);
