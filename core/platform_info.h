// The program's version record, the system version and the processor name.
#pragma once

#include <wx/string.h>

class AppVersion {
public:
    AppVersion(int major, int minor, int release) : major(major), minor(minor), release(release) {}

    wxString GetString() const;     // "1.0.1", or "1.0" when release is 0
    wxString GetRegString() const;  // "1_0_1"
    void SetBuildString(const wxString& text) { build = text; }
    wxString GetBuildString() const { return build; }

    int major;
    int minor;
    int release;
    wxString build;
};

class OS_INFO {
public:
    static void GetVersion(long& major, long& minor, long& patch);
};

// Decodes the platform's BCD version parts (0x10, 0x58 for 10.5.8).
void DecodeVersionWord(int majorPart, int minorPart, long& major, long& minor, long& patch);

// Whether the program itself writes an entered or dropped address into its text boxes
// (systems before 10.5); from 10.5 on the system's text control inserts a drop itself.
bool EntryFillsAddressTexts(long major, long minor);

// The processor's name as /usr/bin/arch prints it, without trailing white space;
// asked once per process.
wxString MacCPU();
