// The maker's update server: the update interface, the links rule file, and the
// signed manifest of a self-update. Scheme and host are build settings.
#pragma once

#include <wx/string.h>

extern const wxString UpdateURL;          // the update interface; its query already holds a key
extern const wxString RulesURL;           // the links rule file
extern const wxString UpdateManifestURL;  // the manifest of the latest build's files
extern const wxString UpdateSignatureURL; // its detached Ed25519 signature

// The public key that signs the manifest, placed in the bundle by the build; absent
// when the build names none, and then no self-update is ever installed.
wxString UpdatePublicKeyFile();
// Whether this build has that key, so that it can install an update at all.
bool BuildHasUpdateKey();
