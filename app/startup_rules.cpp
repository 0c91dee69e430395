/*
 * Works out which bundle the program runs from by reading the folder path it was started in, and
 * rebuilds the bundle's executable folder from a name. A development folder anywhere in the path
 * takes priority over the bundle marker.
 */
#include "app/startup_rules.h"

#include <wx/filename.h>

const wxString ShippedBundleName = "Quirvel3ForiPad";

namespace {
const wxString kBundleMarker = ".app/Contents/MacOS/";
const wxString kDevelopmentFolder = "GCCUnicodeRelease";
}  // namespace

wxString ProgramFolder(const wxString& programPath)
{
    return wxFileName(programPath).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR, wxPATH_NATIVE);
}

BundleNameDecision DecideBundleName(const wxString& programFolder)
{
    BundleNameDecision decision;
    // Checked first, so a development build is never flagged as a renamed bundle.
    if (programFolder.Contains(kDevelopmentFolder)) {
        decision.name = "Quirvel3";
        return decision;
    }
    const int marker = programFolder.Find(kBundleMarker);
    // With no marker, the name stays empty and wrongName stays false.
    if (marker == wxNOT_FOUND)
        return decision;
    // For example, "/Apps/Quirvel3.app/Contents/MacOS/" gives "/Apps/Quirvel3", then "Quirvel3",
    // which differs from the shipped name and so sets wrongName.
    decision.name = programFolder.Left(marker).AfterLast('/');
    decision.wrongName = decision.name != ShippedBundleName;
    return decision;
}

wxString BundleExecutableFolder(const wxString& bundleName)
{
    return "./" + bundleName + kBundleMarker;
}
