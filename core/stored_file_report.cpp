/*
 * Collects, over one session, the kept files that exist but could not be read and those whose save
 * failed, each with its strerror reason, and turns each list into the message shown at the start
 * or at the close. Each message is empty when its list is.
 */
#include "core/stored_file_report.h"

#include <wx/intl.h>

namespace {

// The switch has no default, so the compiler can flag a new StoredContent value; SETTINGS, and any
// value outside the enum, fall through to the last return.
wxString NotKept(StoredContent content)
{
    switch (content) {
    case StoredContent::RESULTS:
        return _("This session's search results will not be kept in it.");
    case StoredContent::WORDS:
        return _("This session's search words will not be kept in it.");
    case StoredContent::SETTINGS:
        break;
    }
    return _("This session's settings will not be kept in it.");
}

}  // namespace

void StoredFileReport::NoteRead(const wxString& path, const FileResult& read, StoredContent content)
{
    if (read || read.Missing())
        return;
    unreadable.Add(wxString::Format(_("%s could not be read: %s."), path, read.Reason()) + "\n" + NotKept(content));
}

void StoredFileReport::NoteSave(const wxString& path, const FileResult& saved)
{
    if (!saved)
        unsaved.Add(path + ": " + saved.Reason());
}

wxString StoredFileReport::StartText() const
{
    wxString text;
    for (const wxString& file : unreadable)
        text += (text.empty() ? "" : "\n\n") + file;
    return text;
}

wxString StoredFileReport::CloseText() const
{
    if (unsaved.empty())
        return wxString();
    return _("These files could not be saved; each keeps what it held before:") + "\n" + wxJoin(unsaved, '\n', 0);
}
