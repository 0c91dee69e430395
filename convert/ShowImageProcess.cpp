#include "convert/ShowImageProcess.h"

#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "core/text_helpers.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/generic/statbmpg.h>
#include <wx/image.h>
#include <wx/log.h>


wxSize ThumbnailSize(int height)
{
    return wxSize(height * 4 / 3, height);
}

ShowImageProcess::ShowImageProcess(wxGenericStaticBitmap* target, const wxString& address)
    : imageFile(new TempFile(wxS("jpg"))), target(target)
{
    // Addresses come from the result pages: only web addresses reach curl.
    if (IsWebAddress(address))
        Execute(CurlRequest(CurlRequest::PAGE_FETCH).Output(imageFile->GetValue()).Address(address).CommandLine(),
                1000);
    if (!IsRunning())  // nothing to wait for: the first tick ends it
        Start(1000, wxTIMER_CONTINUOUS);
}

ShowImageProcess::~ShowImageProcess()
{
    delete imageFile;
}

void ShowImageProcess::Notify()
{
    if (ChildHasEnded())
        WhenTerminated();
}

void ShowImageProcess::WhenTerminated()
{
    Stop();
    const wxString path = imageFile->GetValue();
    // A picture past the page limit counts as a failed fetch and is not read.
    if (target && wxFileExists(path) && wxFileName::GetSize(path) <= wxULongLong(PAGE_MAX_BYTES)) {
        wxLogNull quiet;  // a page that is no image is an answer, not a pop-up
        wxImage image;
        const wxSize size = ThumbnailSize(target->GetSize().GetHeight());
        if (image.LoadFile(path, wxBITMAP_TYPE_ANY) && size.GetWidth() > 0 && size.GetHeight() > 0) {
            target->SetMinSize(size);
            target->SetBitmap(wxBitmap(image.Scale(size.GetWidth(), size.GetHeight(), wxIMAGE_QUALITY_NORMAL)));
            // Laid out again rather than hidden and shown: hiding the current
            // notebook page would switch the notebook to another page.
            target->GetParent()->Layout();
            target->Refresh();
        }
    }
    delete this;  // the temporary file goes with the object
}
