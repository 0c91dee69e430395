// What the user is told about the kept files of one session: once at the start, the
// files that exist but could not be read (they are left as they are and not written
// at the close); at the close, the files that could not be saved (each keeps what it
// held). No GUI. GUI thread only.
#pragma once

#include "core/whole_file.h"

#include <wx/arrstr.h>
#include <wx/string.h>

// What a kept file holds, for the words on what this session cannot keep in it.
enum class StoredContent { RESULTS, WORDS, SETTINGS };

class StoredFileReport {
public:
    // Notes a file that exists but could not be read; a read file or a missing one
    // (a first start) is no news.
    void NoteRead(const wxString& path, const FileResult& read, StoredContent content);
    // Notes a file that a save could not replace.
    void NoteSave(const wxString& path, const FileResult& saved);

    // The start's message; empty when every file could be read.
    wxString StartText() const;
    // The close's message; empty when every save went through.
    wxString CloseText() const;

private:
    wxArrayString unreadable, unsaved;
};
