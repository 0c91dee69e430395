// The program's version record, the system version and the processor name.
#include "core/platform_info.h"

#include "core/process_runners.h"

wxString AppVersion::GetString() const
{
    if (release == 0)
        return wxString::Format(wxS("%d.%d"), major, minor);
    return wxString::Format(wxS("%d.%d.%d"), major, minor, release);
}

wxString AppVersion::GetRegString() const
{
    return wxString::Format(wxS("%d_%d_%d"), major, minor, release);
}

void DecodeVersionWord(int majorPart, int minorPart, long& major, long& minor, long& patch)
{
    // The major part's hexadecimal digits read as decimal (0x10: 10); the minor part's
    // high digit is the minor number (0x58: 5), its low digit the patch number (8).
    major = 0;
    long scale = 1;
    for (unsigned int rest = static_cast<unsigned int>(majorPart); rest != 0; rest >>= 4) {
        major += static_cast<long>(rest & 0xF) * scale;
        scale *= 10;
    }
    minor = (minorPart >> 4) & 0xF;
    patch = minorPart & 0xF;
}

void OS_INFO::GetVersion(long& major, long& minor, long& patch)
{
    // The version the program was made for, Mac OS X 10.5.8 (version word 0x1058).
    DecodeVersionWord(0x10, 0x58, major, minor, patch);
}

namespace {

wxString AskArch()
{
    wxString out, err;
    SyncExecute(wxS("/usr/bin/arch"), out, err);
    out.Trim(true);
    return out;
}

}  // namespace

// The processor does not change while the program runs: asked on the first call only.
wxString MacCPU()
{
    static const wxString cpu = AskArch();
    return cpu;
}

bool EntryFillsAddressTexts(long major, long minor)
{
    return !(major == 10 && minor >= 5);
}
