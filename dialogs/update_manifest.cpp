/*
 * Decides whether a downloaded update may be installed. ManifestPasses checks the Ed25519
 * signature over the raw manifest, then its line format. Next it checks that version and build
 * equal the advertised latest ones and are not older than the running ones. Last come the manifest
 * naming exactly the downloaded files and each target lying inside the running bundle at its own
 * real path. EntryFor and FileMatchesEntry then compare each local file's size and SHA-256 with
 * its line.
 */
#include "dialogs/update_manifest.h"

#include <wx/arrstr.h>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <sys/stat.h>
#include <cstdlib>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <sstream>

const char* const UPDATE_MANIFEST_PRODUCT = "Quirvel3ForiPad";

namespace {

using KeyPointer = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

KeyPointer ReadPublicKey(const std::string& pem)
{
    // The memory BIO only views pem's bytes, which outlive it here; a failed read yields an empty
    // key pointer, which the caller rejects.
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new_mem_buf(pem.data(), int(pem.size())), BIO_free);
    if (!bio)
        return KeyPointer(nullptr, EVP_PKEY_free);
    return KeyPointer(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr), EVP_PKEY_free);
}

bool IsDigits(const std::string& text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsLowerHex(const std::string& text)
{
    // 64 is the hex length of a SHA-256 digest; uppercase digits are refused, matching the
    // lowercase that FileDigest produces.
    return text.size() == 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// "1_0_1" or "1.0.1" as {1, 0, 1}; false when a part is not a number.
bool VersionParts(const std::string& text, std::vector<unsigned long>& parts)
{
    std::string part;
    std::istringstream in(text);
    // The separator is chosen once for the whole text: "." if it has one, else "_". So "1_0.1"
    // splits into "1_0" and "1" and fails; an empty part, as in "1..2", fails too.
    while (std::getline(in, part, text.find('.') != std::string::npos ? '.' : '_')) {
        // Nine digits at most keep stoul in range even for a 32-bit unsigned long.
        if (!IsDigits(part) || part.size() > 9)
            return false;
        parts.push_back(std::stoul(part));
    }
    return !parts.empty();
}

bool ParseEntry(const std::string& line, ManifestEntry& entry)
{
    const size_t first = line.find(' ');
    // A line is "hash size name", and everything after the second space is the name, so a name may
    // contain spaces.
    const size_t second = first == std::string::npos ? first : line.find(' ', first + 1);
    if (second == std::string::npos)
        return false;
    entry.sha256 = line.substr(0, first);
    const std::string size = line.substr(first + 1, second - first - 1);
    entry.name = line.substr(second + 1);
    // Fifteen digits at most keep the size within unsigned long long before stoull runs.
    if (!IsLowerHex(entry.sha256) || !IsDigits(size) || size.size() > 15 || entry.name.empty())
        return false;
    entry.size = std::stoull(size);
    return true;
}

// The file's SHA-256 as lowercase hex and its size; false when it cannot be read.
bool FileDigest(const wxString& path, std::string& hex, unsigned long long& size)
{
    std::unique_ptr<FILE, decltype(&fclose)> file(fopen(path.fn_str(), "rb"), fclose);
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!file || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1)
        return false;
    size = 0;
    // The file is hashed in 64 KiB chunks, and the bytes read are summed as the size; a read error
    // ends the loop like end of file, and ferror then tells the two apart.
    unsigned char buffer[65536];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        size += count;
        if (EVP_DigestUpdate(context.get(), buffer, count) != 1)
            return false;
    }
    if (ferror(file.get()))
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return false;
    static const char* const HEX = "0123456789abcdef";
    hex.clear();
    for (unsigned int i = 0; i < length; ++i) {
        hex += HEX[digest[i] >> 4];
        hex += HEX[digest[i] & 15];
    }
    return true;
}

// The path's components with an existing path replaced by its real path; false when
// an existing entry has none (a link that leads nowhere).
bool RealComponents(wxArrayString& parts)
{
    // The components are joined into an absolute path; lstat does not follow a final link, so a
    // link counts as existing even when its target does not.
    const std::string path = ("/" + wxJoin(parts, '/', '\0')).utf8_string();
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0)
        return true;  // nothing there yet: no link can lead elsewhere
    std::unique_ptr<char, decltype(&free)> real(::realpath(path.c_str(), nullptr), free);
    if (!real)
        return false;
    parts = wxSplit(wxString::FromUTF8(real.get()).Mid(1), '/', '\0');
    if (parts.size() == 1 && parts[0].empty())
        parts.clear();  // the root folder
    return true;
}

// The target resolved against the working directory, as its path components: "." and
// ".." steps taken in order and every component that exists resolved to its real path,
// so that a link inside the bundle cannot lead out of it unseen. False when a link
// leads nowhere.
bool ResolvedTarget(const wxString& target, const wxString& workingDirectory, wxArrayString& parts)
{
    const wxString path = target.StartsWith("/") ? target : workingDirectory + "/" + target;
    parts.clear();
    for (const wxString& part : wxSplit(path, '/', '\0')) {
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            // ".." at the root stays at the root; since each kept component is already resolved,
            // ".." steps up from a link's real location.
            if (!parts.empty())
                parts.RemoveAt(parts.size() - 1);
            continue;
        }
        parts.Add(part);
        // Resolving after each component means the next one is taken relative to where a link
        // really points.
        if (!RealComponents(parts))
            return false;
    }
    return true;
}

// The manifest names exactly the description's files, each once.
bool SameNames(const UpdateManifest& manifest, const wxArrayString& names)
{
    std::set<std::string> listed, described;
    for (const ManifestEntry& entry : manifest.entries)
        listed.insert(entry.name);
    for (const wxString& name : names)
        described.insert(name.utf8_string());
    // The size comparisons catch duplicate names on either side, which the sets alone would hide.
    return listed.size() == manifest.entries.size() && described.size() == names.size() && listed == described;
}

bool TargetsDistinctAndInside(const wxArrayString& names, const wxString& workingDirectory)
{
    std::set<wxString> targets;
    for (const wxString& name : names) {
        const wxString target = BuildTargetPath(name);
        wxArrayString resolved;
        if (target.empty() || !TargetInsideBundle(target, workingDirectory) ||
            !ResolvedTarget(target, workingDirectory, resolved))
            return false;
        // Two names whose targets reach the same real path are refused, however differently they
        // are spelled.
        if (!targets.insert(wxJoin(resolved, '/', '\0')).second)
            return false;
    }
    return true;
}

}  // namespace

bool VerifyManifestSignature(const std::string& manifest, const std::string& signature,
                             const std::string& publicKeyPem)
{
    const KeyPointer key = ReadPublicKey(publicKeyPem);
    // Only an Ed25519 key is accepted; its verify takes no digest, so init gets none and the
    // one-shot EVP_DigestVerify is used.
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
        return false;
    DigestContext context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()),
                            signature.size(), reinterpret_cast<const unsigned char*>(manifest.data()),
                            manifest.size()) == 1;
}

bool ParseManifest(const std::string& manifest, UpdateManifest& out)
{
    out = UpdateManifest();
    // The text must end in a newline and hold no CR or NUL; the UTF-8 check relies on
    // wxString::FromUTF8 giving an empty string for invalid input.
    if (manifest.empty() || manifest.back() != '\n' || manifest.find('\r') != std::string::npos ||
        manifest.find('\0') != std::string::npos || !wxString::FromUTF8(manifest.data(), manifest.size()).length())
        return false;
    std::vector<std::string> lines;
    std::istringstream in(manifest);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.size() < 4 || lines[0] != UPDATE_MANIFEST_PRODUCT || lines[1].empty() || lines[2].empty())
        return false;
    out.version = lines[1];
    out.build = lines[2];
    for (size_t i = 3; i < lines.size(); ++i) {
        ManifestEntry entry;
        if (!ParseEntry(lines[i], entry))
            return false;
        out.entries.push_back(entry);
    }
    return true;
}

bool VersionNotOlder(const std::string& a, const std::string& b)
{
    std::vector<unsigned long> left, right;
    if (!VersionParts(a, left) || !VersionParts(b, right))
        return false;
    const size_t count = std::max(left.size(), right.size());
    left.resize(count, 0);
    right.resize(count, 0);
    // Missing trailing parts count as zero, so "1_0" equals "1.0.0"; the result is true when a is
    // greater or equal, so {1,2} against {1,10} gives false.
    return !std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end());
}

bool LocalBuildPath(const wxString& name, wxString& path)
{
    // A name holding a slash is refused before it is appended to "./temp/".
    if (name.empty() || name.Contains("/"))
        return false;
    path = "./temp/" + name;
    return true;
}

wxString BuildTargetPath(const wxString& name)
{
    wxString target = name;
    // Replace changes every occurrence: "..---Resources---a.new" becomes "../Resources/a".
    target.Replace(".new", "");
    target.Replace("---", "/");
    return target;
}

bool TargetInsideBundle(const wxString& target, const wxString& workingDirectory)
{
    wxArrayString here, resolved;
    // The working directory must resolve to a path ending in Contents/MacOS; for
    // "/Apps/A.app/Contents/MacOS" the components are Apps, A.app, Contents, MacOS, and
    // bundleDepth becomes 2.
    if (!ResolvedTarget(".", workingDirectory, here) || here.size() < 3 || here[here.size() - 2] != "Contents" ||
        here.back() != "MacOS")
        return false;  // not run from a bundle: nothing is inside one
    const size_t bundleDepth = here.size() - 2;  // the folder that holds Contents/MacOS
    // The target needs more components than the bundle folder has, so the bundle folder itself
    // does not count as inside it.
    if (!ResolvedTarget(target, workingDirectory, resolved) || resolved.size() <= bundleDepth)
        return false;
    for (size_t i = 0; i < bundleDepth; ++i)
        if (resolved[i] != here[i])
            return false;
    return true;
}

bool ManifestPasses(const UpdateFiles& files, UpdateManifest& manifest)
{
    if (!VerifyManifestSignature(files.manifest, files.signature, files.publicKeyPem) ||
        !ParseManifest(files.manifest, manifest))
        return false;
    // Version and build must match the advertised latest values byte for byte, then are compared
    // as numbers with the running ones.
    if (manifest.version != files.latestVersion.utf8_string() || manifest.build != files.latestBuild.utf8_string() ||
        !VersionNotOlder(manifest.version, files.runningVersion.utf8_string()) ||
        !VersionNotOlder(manifest.build, files.runningBuild.utf8_string()))
        return false;
    // manifest stays filled from parsing even when these later checks fail.
    return !files.names.empty() && SameNames(manifest, files.names) &&
           TargetsDistinctAndInside(files.names, files.workingDirectory);
}

const ManifestEntry* EntryFor(const UpdateManifest& manifest, const wxString& name)
{
    for (const ManifestEntry& entry : manifest.entries)
        if (entry.name == name.utf8_string())
            return &entry;
    return nullptr;
}

bool FileMatchesEntry(const ManifestEntry& entry, const wxString& localPath)
{
    std::string digest;
    unsigned long long size = 0;
    return FileDigest(localPath, digest, size) && size == entry.size && digest == entry.sha256;
}
