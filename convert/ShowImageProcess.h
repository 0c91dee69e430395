// The thumbnail of a search result: fetched by a polled curl child, then scaled to a
// 4:3 box in the picture control. The object deletes itself once the child has
// ended; nobody keeps a pointer to it. GUI thread only.
#pragma once

#include "core/process_runners.h"

#include <wx/gdicmn.h>
#include <wx/string.h>
#include <wx/weakref.h>

class TempFile;
class wxGenericStaticBitmap;

class ShowImageProcess : public AsyncTimer {
public:
    // Starts the fetch and returns at once; create with new and forget. An address
    // that is no web address fetches nothing and changes nothing.
    ShowImageProcess(wxGenericStaticBitmap* target, const wxString& address);
    ~ShowImageProcess() override;

    void Notify() override;
    // Shows the fetched image, if it is one, removes the file and deletes this.
    void WhenTerminated();

    TempFile* imageFile;
    wxWeakRef<wxGenericStaticBitmap> target;  // the picture may go before the fetch ends
};

// The picture's size for a control of that height: 4:3, the width truncated.
wxSize ThumbnailSize(int height);
