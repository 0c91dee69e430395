// The reader of the conversion preset file: one section per preset, read once.
// GUI thread only.
#pragma once

#include <wx/hashmap.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

// One section: key to value, keys compared exactly.
typedef wxStringToStringHashMap section;
// The sections in the order of their headers.
typedef std::vector<std::unique_ptr<section>> IniFileData;

class ReadTransCoding {
public:
    // Reads the whole file; a missing or unreadable file gives no sections.
    explicit ReadTransCoding(const wxString& path);
    virtual ~ReadTransCoding();
    ReadTransCoding(const ReadTransCoding&) = delete;
    ReadTransCoding& operator=(const ReadTransCoding&) = delete;

    unsigned Count() const;
    // The key's value in the section at index; "" for a missing key or index.
    wxString GetValueString(int index, const wxString& key) const;

    // The section names, each followed by a zero; result: characters stored. A name
    // that no longer fits ends the list.
    static std::uint16_t GetPrivateProfileSectionNames(wxChar* buffer, std::uint16_t size, const wxString& path);
    // The body lines of every section of that name, each followed by a zero; the
    // first line that no longer fits ends the storing.
    static std::uint16_t GetPrivateProfileSection(const wxString& name, wxChar* buffer, std::uint16_t size,
                                                  const wxString& path);

private:
    void ReadIniFile(const wxString& path);

    std::unique_ptr<IniFileData> sections;
};
