#include "core/xml_encoding.h"

#include <wx/strconv.h>
#include <wx/string.h>

#include <algorithm>

namespace {

// The longest byte sequence expat lets one character have.
constexpr int MAX_SEQUENCE = 4;

// The converter, and the length of the sequence each first byte starts.
struct Encoding {
    explicit Encoding(const char* name) : conv(wxString::FromUTF8(name)) {}

    wxCSConv conv;
    int length[256] = {};
};

// The one character that `count` bytes stand for, or -1. Expat takes characters of
// the basic plane only from an encoding of its caller.
int Decode(const wxCSConv& conv, const char* bytes, size_t count)
{
    wchar_t out[2];
    if (conv.ToWChar(out, 2, bytes, count) != 1 || out[0] > 0xFFFF)
        return -1;
    return int(out[0]);
}

// The length of the sequences that start with `first`: 1 when it stands alone (its
// character in `character`), up to MAX_SEQUENCE when some bytes after it complete a
// character, 0 when none do.
int SequenceLength(const wxCSConv& conv, unsigned char first, int& character)
{
    char bytes[MAX_SEQUENCE] = {char(first)};
    character = Decode(conv, bytes, 1);
    if (character >= 0)
        return 1;
    for (int length = 2; length <= MAX_SEQUENCE; ++length) {
        for (int next = 1; next < 256; ++next) {
            std::fill(bytes + 1, bytes + length, char(next));
            if (Decode(conv, bytes, size_t(length)) >= 0)
                return length;
        }
    }
    return 0;
}

}  // namespace

int XMLCALL FillUnknownEncoding(void*, const XML_Char* name, XML_Encoding* info)
{
    auto* encoding = new Encoding(name);
    info->map[0] = 0;
    for (int first = 1; first < 256; ++first) {
        int character = -1;
        const int length = SequenceLength(encoding->conv, (unsigned char)first, character);
        encoding->length[first] = length;
        info->map[first] = length == 1 ? character : length == 0 ? -1 : -length;
    }
    info->data = encoding;
    info->convert = [](void* data, const char* bytes) {
        const Encoding& e = *static_cast<const Encoding*>(data);
        return Decode(e.conv, bytes, size_t(e.length[(unsigned char)bytes[0]]));
    };
    info->release = [](void* data) { delete static_cast<Encoding*>(data); };
    return XML_STATUS_OK;
}
