/*
 * Builds the update server's addresses from the build's scheme, host and paths, and finds the
 * public key file that self-update needs.
 */
#include "core/update_addresses.h"

#include "core/hosts.h"

#include <wx/filefn.h>

namespace {

wxString OnUpdateServer(const char* path)
{
    return wxString(QUIRVEL_UPDATE_SCHEME "://" QUIRVEL_HOST_UPDATE) + path;
}

}  // namespace

const wxString UpdateURL = OnUpdateServer("/quirvel/dl/quirvel3-update/?app=vqlix04m");
const wxString RulesURL = OnUpdateServer("/quirvel/dl/quirvel3-update/rules.txt");
const wxString UpdateManifestURL = OnUpdateServer(QUIRVEL_UPDATE_MANIFEST_PATH);
const wxString UpdateSignatureURL = OnUpdateServer(QUIRVEL_UPDATE_SIGNATURE_PATH);

wxString UpdatePublicKeyFile()
{
    // A relative path, so it is resolved against the current working directory, not the
    // executable's folder.
    return "./update-key.pem";
}

bool BuildHasUpdateKey()
{
    return wxFileExists(UpdatePublicKeyFile());
}
