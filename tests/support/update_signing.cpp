/*
 * Produces update-signing material with the openssl command-line tool. Key generation, signatures
 * and digests all work through files with unique names, and ManifestText puts the digests into the
 * manifest's line layout. Each openssl run is checked with EXPECT_EQ, so a failed run is reported
 * and the function still returns whatever it read.
 */
#include "tests/support/update_signing.h"

#include "dialogs/update_manifest.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

std::string FreshName(const std::string& folder, const char* stem)
{
    // A process-wide atomic counter keeps names unique across keys and calls.
    static std::atomic<int> count{0};
    return folder + "/" + stem + std::to_string(++count);
}

}  // namespace

SigningKey::SigningKey(const std::string& folder) : folder(folder), privateKeyFile(FreshName(folder, "signing-key"))
{
    const std::string publicFile = privateKeyFile + ".pub";
    // genpkey writes the private key as PEM; pkey -pubout derives the public half, which is read
    // back as PEM text.
    EXPECT_EQ(0, RunProgram({"openssl", "genpkey", "-algorithm", "ed25519", "-out", privateKeyFile}));
    EXPECT_EQ(0, RunProgram({"openssl", "pkey", "-in", privateKeyFile, "-pubout", "-out", publicFile}));
    publicKeyPem = ReadFile(publicFile);
}

std::string SigningKey::Sign(const std::string& bytes) const
{
    const std::string data = FreshName(folder, "signed"), signature = data + ".sig";
    WriteFile(data, bytes);
    // -rawin is needed because Ed25519 signs the message itself, not a precomputed digest.
    EXPECT_EQ(0, RunProgram({"openssl", "pkeyutl", "-sign", "-inkey", privateKeyFile, "-rawin", "-in", data, "-out",
                             signature}));
    return ReadFile(signature);
}

std::string Sha256Hex(const std::string& bytes)
{
    // Written under gtest's temporary folder, since no key folder is at hand here.
    const std::string data = FreshName(::testing::TempDir(), "digest");
    WriteFile(data, bytes);
    std::string output;
    EXPECT_EQ(0, RunProgram({"openssl", "dgst", "-sha256", "-r", data}, &output));
    // With -r, openssl prints the digest first, so the first 64 characters are the 32-byte digest
    // in hex.
    return output.substr(0, 64);
}

std::string ManifestText(const std::string& version, const std::string& build,
                         const std::vector<std::pair<std::string, std::string>>& files)
{
    // For files {("a", "xy")}, the fourth line is the SHA-256 of "xy", then 2, then a.
    std::string text = std::string(UPDATE_MANIFEST_PRODUCT) + "\n" + version + "\n" + build + "\n";
    for (const auto& [name, content] : files)
        text += Sha256Hex(content) + " " + std::to_string(content.size()) + " " + name + "\n";
    return text;
}
