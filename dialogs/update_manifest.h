// The check that every downloaded file of a self-update passes before anything is
// installed: a manifest signed with the maker's Ed25519 key names the version, the
// build and each file's SHA-256 digest and size. Also the rules of the build names:
// where each file goes and whether that lies inside the application bundle.
// Pure code (files are only read); callable from any thread.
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
// Contents/MacOS), lies strictly inside the bundle, compared component by component.
bool TargetInsideBundle(const wxString& target, const wxString& workingDirectory);

// What the check needs to know.
struct UpdateFiles {
    std::string manifest, signature, publicKeyPem;
    wxString latestVersion, latestBuild;    // from the update description
    wxString runningVersion, runningBuild;  // of this program
    wxArrayString names;                    // the description's build names
    wxArrayString localPaths;               // the downloaded files, by position
    wxString workingDirectory;
};
// The whole check: signature first, then manifest against description, program,
// targets and files. True only when every part holds.
bool UpdateFilesPass(const UpdateFiles& files);
