// A maker's signing key made at test time with the openssl CLI, and the signed
// manifest of a self-update. No private key is ever kept beyond the test's folder.
#pragma once

#include <string>
#include <utility>
#include <vector>

class SigningKey {
public:
    // Makes a new Ed25519 key pair in the folder.
    explicit SigningKey(const std::string& folder);

    const std::string& PublicKeyPem() const { return publicKeyPem; }
    // The detached signature of the bytes.
    std::string Sign(const std::string& bytes) const;

private:
    std::string folder, privateKeyFile, publicKeyPem;
};

// The lowercase hexadecimal SHA-256 of the bytes.
std::string Sha256Hex(const std::string& bytes);

// The manifest text: product line, version, build, then one line per (name, content).
std::string ManifestText(const std::string& version, const std::string& build,
                         const std::vector<std::pair<std::string, std::string>>& files);
