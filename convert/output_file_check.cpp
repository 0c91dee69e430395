#include "convert/output_file_check.h"

#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>

namespace {

struct Box {
    wxFileOffset start = 0;
    wxFileOffset end = 0;     // one past its last byte
    wxFileOffset header = 8;  // 16 with a 64-bit size
    char type[4] = {};
};

uint64_t BigEndian(const unsigned char* bytes, int count)
{
    uint64_t value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | bytes[i];
    return value;
}

// The box at `at`, which must end by `limit`; false when its header or its size
// goes past it (the file was cut off there).
bool ReadBox(wxFile& file, wxFileOffset at, wxFileOffset limit, Box& box)
{
    unsigned char bytes[16];
    if (limit - at < 8 || file.Seek(at) != at || file.Read(bytes, 8) != 8)
        return false;
    uint64_t size = BigEndian(bytes, 4);
    box.header = 8;
    if (size == 1) {
        if (limit - at < 16 || file.Read(bytes + 8, 8) != 8)
            return false;
        size = BigEndian(bytes + 8, 8);
        box.header = 16;
    } else if (size == 0) {
        size = static_cast<uint64_t>(limit - at);  // the last box: to the end
    }
    if (size < static_cast<uint64_t>(box.header) || size > static_cast<uint64_t>(limit - at))
        return false;
    box.start = at;
    box.end = at + static_cast<wxFileOffset>(size);
    for (int i = 0; i < 4; ++i)
        box.type[i] = static_cast<char>(bytes[4 + i]);
    return true;
}

// Whether the boxes from `begin` fill the range to `end` exactly; each is shown to
// `visit`, which may stop the walk by returning false.
bool BoxesFill(wxFile& file, wxFileOffset begin, wxFileOffset end, const std::function<bool(const Box&)>& visit)
{
    for (wxFileOffset at = begin; at < end;) {
        Box box;
        if (!ReadBox(file, at, end, box) || !visit(box))
            return false;
        at = box.end;
    }
    return true;
}

bool IsType(const Box& box, const char (&type)[5])
{
    return std::memcmp(box.type, type, 4) == 0;
}

bool IndexHoldsStream(wxFile& file, const Box& moov)
{
    bool stream = false;
    const bool whole = BoxesFill(file, moov.start + moov.header, moov.end, [&](const Box& child) {
        stream = stream || IsType(child, "trak");
        return true;
    });
    return whole && stream;
}

}  // namespace

IsoMediaCheck CheckIsoMediaFile(const wxString& path)
{
    wxLogNull quiet;  // an output that is gone is an answer, not a pop-up
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path))
        return IsoMediaCheck::NOT_ISO;
    const wxFileOffset length = file.Length();
    Box first;
    if (length < 0 || !ReadBox(file, 0, length, first) || !IsType(first, "ftyp"))
        return IsoMediaCheck::NOT_ISO;

    bool indexed = false;
    const bool whole = BoxesFill(file, 0, length, [&](const Box& box) {
        if (!IsType(box, "moov"))
            return true;
        indexed = IndexHoldsStream(file, box);
        return indexed;
    });
    return whole && indexed ? IsoMediaCheck::COMPLETE : IsoMediaCheck::INCOMPLETE;
}

wxString FirstSequenceFile(const wxString& name)
{
    wxString first;
    bool numbered = false;
    for (size_t i = 0; i < name.length(); ++i) {
        if (name[i] != '%') {
            first += name[i];
            continue;
        }
        size_t end = i + 1;
        while (end < name.length() && name[end] >= '0' && name[end] <= '9')
            ++end;
        if (end == i + 1 && end < name.length() && name[end] == '%') {
            first += '%';
        } else if (end < name.length() && name[end] == 'd' && !numbered) {
            unsigned long width = 0;
            if (!name.Mid(i + 1, end - i - 1).ToULong(&width))
                width = 0;
            first += wxString::Format("%0*d", static_cast<int>(std::min(width, 255UL)), 1);
            numbered = true;
        } else {
            return name;
        }
        i = end;
    }
    return numbered ? first : name;
}
