#include "app/single_instance_rules.h"

#include "core/text_helpers.h"
#include "core/whole_file.h"

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Arguments cannot hold a NUL, so it ends each field.
const std::string HEADER = std::string("Quirvel3ForiPad start 1") + '\0';

// FNV-1a: stable across builds and runs, unlike std::hash.
uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

// The NUL-ended fields after the header; false when the last one is not ended.
bool SplitFields(const std::string& body, std::vector<std::string>& fields)
{
    size_t start = 0;
    while (start < body.size()) {
        const size_t end = body.find('\0', start);
        if (end == std::string::npos)
            return false;
        fields.push_back(body.substr(start, end - start));
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string InstanceName(const wxString& bundleFolder)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(Fnv1a(bundleFolder.utf8_string())));
    return std::string("Quirvel3ForiPad-") + hex;
}

std::string HandOverMessage(const wxArrayString& arguments)
{
    if (arguments.size() != 2)
        return HEADER;
    std::string message = HEADER + arguments[0].utf8_string() + '\0' + arguments[1].utf8_string() + '\0';
    return message.size() <= MAX_HAND_OVER_BYTES ? message : HEADER;
}

HandOver ParseHandOver(const std::string& message)
{
    HandOver handOver;
    if (message.size() > MAX_HAND_OVER_BYTES || message.compare(0, HEADER.size(), HEADER) != 0)
        return handOver;
    std::vector<std::string> fields;
    if (!SplitFields(message.substr(HEADER.size()), fields) || (fields.size() != 0 && fields.size() != 2))
        return handOver;
    handOver.valid = true;
    if (fields.empty())
        return handOver;
    // Outside texts: what is not UTF-8 shows as U+FFFD, never past Unicode.
    const wxString address = DecodeUtf8Text(fields[0].data(), fields[0].size());
    if (!IsWebAddress(address))
        return handOver;
    const wxString title = DecodeUtf8Text(fields[1].data(), fields[1].size());
    handOver.address = address;
    handOver.title = title;
    return handOver;
}
