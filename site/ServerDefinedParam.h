// The scraping expressions, addresses and limits that the maker's server may replace,
// and what its last update description said about new builds and messages.
// Each scraping field starts with a built-in default; a non-empty value stored under
// its key in the settings store (group "param" of Config) replaces it on
// ReadConfigData. One instance, owned by the main window. GUI thread only.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// Fixed curl options of the niconico watch-page requests: the adult-content cookie
// and the channel host's confirmation page as referer.
extern const wxString DMM_KEY;

// An update description larger than this is refused, as one that does not load.
constexpr long long UPDATE_DESCRIPTION_MAX_BYTES = 1LL << 20;
// The longest value a description may store; one value longer refuses the whole
// description, so that no outside value slows every later start.
constexpr size_t MAX_STORED_VALUE_LENGTH = 4096;

class ServerDefinedParam {
public:
    ServerDefinedParam();
    ~ServerDefinedParam();

    // Replaces scraping fields with their non-empty stored values.
    void ReadConfigData();
    // Stores the values of the update description at xmlPath, reads the settings
    // again and removes the file. False, with nothing changed and the file kept,
    // when the file is not an update description or is over a bound.
    bool SetUpdateConfig(const wxString& xmlPath, const wxString& currentVersion);

    // Scraping fields.
    wxString dlPattern;
    wxString confirmPattern;
    wxString youtubeHDPattern;
    wxString nicoDlUrl;          // never read from the store: the built-in address for the whole run
    wxString nicoLoginPattern;   // taken from the store only when IsNicoLoginAddress
    wxString nicoPattern;
    wxString nicoPatternId;
    wxString nicoPatternLength;
    wxString nicoPatternThumb;
    wxString nicoPatternTitle;
    wxString nicoPatternView;
    wxString nicoPatternPubDate;
    wxString nicoPrefix;
    wxString nicoSearchPattern;
    wxString searchMaxPage;      // decimal text: pages per search word
    wxString searchMaxPageNico;  // decimal text: pages per search word
    wxString nicoHeader;
    wxString nicoThumbUrl;
    wxString nicoPlayKeyPattern;

    // Update fields: only what the last update description of this run said. An
    // address in messageUrls or latestBuildUrls that is not a web address is empty.
    wxArrayString messages;
    wxArrayString messageUrls;
    wxString latestVersion;
    wxString latestBuild;
    wxArrayString latestBuildUrls;
    wxArrayString latestBuildNames;
};

// What becomes of a parameter's stored value.
enum class ParamKind {
    Text,          // any non-empty stored value replaces the field
    WebAddress,    // an address curl fetches: only a web address replaces the field
    LoginAddress,  // the one address that receives the user's credentials: only IsNicoLoginAddress
    BuiltIn,       // a description stores it, but the field keeps its default for the whole run
    StoredOnly,    // a description stores it; no field, nothing reads it
    NeverStored,   // a password in a description: recognised, never written to the settings file
};

// One row per scraping field and per update-description element with a value to
// store: the settings key (none for NeverStored), the element, the kind, and the field
// with its built-in default (none for StoredOnly and NeverStored).
struct ParamRow {
    const char* key;
    const char* element;
    ParamKind kind;
    wxString ServerDefinedParam::*field;
    const wchar_t* defaultText;
};

// The table, in the order the keys are read.
const ParamRow* ServerParamTable(size_t& count);

// Whether an address may receive the niconico credentials: https on the host of
// the built-in login address.
bool IsNicoLoginAddress(const wxString& address);
