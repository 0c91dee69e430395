// The text of a page that curl wrote into a temporary file.
#pragma once

#include <wx/string.h>

class TempFile;

// The cleaned UTF-8 text of the file; empty when curl wrote nothing, and for a file
// larger than PAGE_MAX_BYTES (a failed fetch, never read).
wxString ReadPage(const TempFile& file);
// Removes the file, so that the next step reads its own answer, never the one before.
void DiscardPage(const TempFile& file);
