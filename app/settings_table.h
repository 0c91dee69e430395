// The main window's settings: the four records the dialogs edit, the values of the
// window's own controls, and the one table of `param/` keys that reads them at start
// and writes them at exit. No GUI: tests call it with any wxConfigBase.
// GUI thread only (the credential store may block while the Secret Service answers).
#pragma once

#include "core/choice_positions.h"  // SafePosition
#include "core/config_store.h"      // SettingsStore
#include "core/settings_records.h"  // the records, their slots, the encoder defaults

#include <wx/string.h>

class wxConfigBase;
class CredentialStore;

// The settings store's application name: a reverse-domain name of maker and product.
extern const char* const SETTINGS_APP_NAME;

// The keys of the two passwords: the credential store's items are named by them.
extern const char* const NICO_PASSWORD_KEY;     // "param/VistaPass"
extern const char* const YOUTUBE_PASSWORD_KEY;  // "param/YoutubePass"
// The item of the proxy's "user:password", which never stands in the settings file.
extern const char* const PROXY_ACCOUNT_KEY;  // "param/ProxyAccount"

// Opens the user's settings file (created on the first save), with environment
// variables in values left as they are.
SettingsStore* OpenSettingsStore();
// The path of the user's settings file.
wxString SettingsFileName();

// What the window's own controls keep across a restart. Flags are "1"/"0" texts,
// positions are numbers (-1 when a choice has no selection).
struct WindowSettings {
    wxString lastUsedDay;
    int downloadMode = 0;
    wxString sourceURL;
    wxString destFolder;
    int encode = 0;
    int nameRule = 0;
    wxString startYouTube;
    wxString keepAspect;
    wxString imageEnhance;
    wxString keepFLV;
    wxString digest;
    int searchMode2 = 0;
    int combSort = 0;
    int autoSelect = 0;
    int keywordTableCounts = 0;
    int youTubeMP4 = 0;
};

// The places the table reads into and writes from.
struct SettingsSlots {
    WindowSettings& window;
    DigestRecord& digest;
    NicoLoginRecord& nico;
    YouTubeLoginRecord& youTube;
    NetworkRecord& network;
};

// How a key's text maps to its slot.
enum class SettingRule {
    Text,      // the text itself
    Flag,      // written "1" when the slot is "1", else "0"
    Number,    // leading decimal number of the text (none gives 0); written "%d"
    Encoder,   // the whole text as a number, else the default; written "%d"
    Guarded,   // written only when the guard slot is "1", else written empty
    Secret,    // kept in the credential store while the guard slot is "1", else removed
    Proxy,     // a proxy address: its credentials in the store's PROXY_ACCOUNT_KEY, the rest in the file
};

struct SettingRow {
    const char* key;
    SettingRule rule;
    const char* defaultText;                // for an absent or empty key
    wxString* (*text)(SettingsSlots&);      // the slot of a text rule, else null
    int* (*number)(SettingsSlots&);         // the slot of a number rule, else null
    wxString* (*guard)(SettingsSlots&);     // the flag of Guarded and Secret, else null
};

// The table, in the order the keys are read and written.
const SettingRow* SettingsTable(size_t& count);

// Fills every slot from the store (absent keys take their defaults) and the passwords
// from the credential store.
void ReadSettings(const wxConfigBase& config, CredentialStore& credentials, SettingsSlots slots);
// Writes every slot back; passwords go to the credential store, never to the file.
void WriteSettings(wxConfigBase& config, CredentialStore& credentials, SettingsSlots slots);
// Removes every password the table keeps in the credential store.
void RemoveSavedPasswords(CredentialStore& credentials);
// Whether the file's proxy address still holds its credentials (written so before
// they moved to the credential store); the next WriteSettings moves them.
bool StoredProxyHoldsAccount(const wxConfigBase& config);

// "address:port" when the use-proxy flag is exactly "1", else empty.
wxString ProxyFromNetwork(const NetworkRecord& network);
// The output folder of a first start: the home folder's Desktop.
wxString DefaultDestFolder();
