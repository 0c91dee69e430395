// The checks of a self-update: a manifest signed with the maker's Ed25519 key names the
// version, the build and each file's SHA-256 digest and size; it is checked before any
// build file is fetched, and each fetched file against its entry. Also the rules of the build names:
// where each file goes and whether that lies inside the application bundle.
// Files and folders are only read, never written; callable from any thread.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>
#include <vector>

// The product line the manifest begins with.
extern const char* const UPDATE_MANIFEST_PRODUCT;

struct ManifestEntry {
    std::string sha256;  // 64 lowercase hexadecimal digits
    unsigned long long size;
    std::string name;    // a build name of the update description
};

struct UpdateManifest {
    std::string version;
    std::string build;
    std::vector<ManifestEntry> entries;
};

// Whether signature is the Ed25519 signature of the exact bytes by the PEM public key.
bool VerifyManifestSignature(const std::string& manifest, const std::string& signature,
                             const std::string& publicKeyPem);
// Reads a verified manifest: UTF-8 lines ended by LF; the product line, the version,
// the build, then "sha256hex size name" per file. False for anything else.
bool ParseManifest(const std::string& manifest, UpdateManifest& out);

// Version texts ("1_0_1") or builds ("001") as numbers; false when a is older than b
// or either is not made of numbers.
bool VersionNotOlder(const std::string& a, const std::string& b);

// The local file of a build name in ./temp/; false for an empty name or one with "/".
bool LocalBuildPath(const wxString& name, wxString& path);
// The target of a build name: every ".new" removed, then every "---" made "/".
wxString BuildTargetPath(const wxString& name);
// Whether the target, resolved against the working directory (the bundle's
// Contents/MacOS) with every existing component taken by its real path, lies strictly
// inside the bundle, compared component by component.
bool TargetInsideBundle(const wxString& target, const wxString& workingDirectory);

// What the check of the manifest needs to know.
struct UpdateFiles {
    std::string manifest, signature, publicKeyPem;
    wxString latestVersion, latestBuild;    // from the update description
    wxString runningVersion, runningBuild;  // of this program
    wxArrayString names;                    // the description's build names
    wxString workingDirectory;
};
// The check before any build file is fetched: the signature first, then the manifest
// against the description, the program and the targets. True, with the manifest read,
// only when every part holds; then every name has its entry.
bool ManifestPasses(const UpdateFiles& files, UpdateManifest& manifest);
// The manifest's entry of a build name; nullptr when it has none.
const ManifestEntry* EntryFor(const UpdateManifest& manifest, const wxString& name);
// Whether a downloaded file has its entry's size and SHA-256 digest.
bool FileMatchesEntry(const ManifestEntry& entry, const wxString& localPath);
