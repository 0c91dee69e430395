/*
 * Maps each `param/` key to a slot of the window's records through one row table, so reading and
 * writing walk the same rows in the same order. ReadRow fetches a key's text, uses the row's
 * default when the text is absent or empty, and converts it by the row's rule. WriteRow turns the
 * slot back into text and sends passwords and proxy credentials to the credential store instead of
 * the file. Slots are reached through accessor functions that take a SettingsSlots, so one table
 * serves whichever records the caller passes.
 */
#include "app/settings_table.h"

#include "app/credential_store.h"
#include "core/config_store.h"
#include "core/file_helpers.h"
#include "core/integer_text.h"
#include "core/proxy_credentials.h"

#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/utils.h>

// These names are also credential-store items: Secret rows use their key as the item name, and the
// Proxy row keeps its account under PROXY_ACCOUNT_KEY.
const char* const NICO_PASSWORD_KEY = "param/VistaPass";
const char* const YOUTUBE_PASSWORD_KEY = "param/YoutubePass";
const char* const PROXY_ACCOUNT_KEY = "param/ProxyAccount";

namespace {

// Kept private: only the table and StoredProxyHoldsAccount use it directly.
const char* const PROXY_ADDRESS_KEY = "param/ProxyAddr";

using S = SettingsSlots;
using R = SettingRule;

// Row makers: the slot accessors stay one short lambda each.
#define TEXT_SLOT(expr) [](S& s) -> wxString* { return &(expr); }
#define NUMBER_SLOT(expr) [](S& s) -> int* { return &(expr); }

// The Guarded and Secret rows come before the ChkMail and ChkPass rows that fill their guards.
// This causes no problem, because ReadRow never looks at a guard and WriteRow runs only after
// every slot has been read. A null defaultText, as for DestFolder, means DefaultDestFolder().
const SettingRow table[] = {
    {"param/LastUsedDay", R::Text, "", TEXT_SLOT(s.window.lastUsedDay), nullptr, nullptr},
    {"param/DownloadMode", R::Number, "", nullptr, NUMBER_SLOT(s.window.downloadMode), nullptr},
    {"param/SourceURL", R::Text, "", TEXT_SLOT(s.window.sourceURL), nullptr, nullptr},
    {"param/DestFolder", R::Text, nullptr, TEXT_SLOT(s.window.destFolder), nullptr, nullptr},
    {"param/Encode", R::Number, "2", nullptr, NUMBER_SLOT(s.window.encode), nullptr},
    {"param/NameRule", R::Number, "", nullptr, NUMBER_SLOT(s.window.nameRule), nullptr},
    {"param/StartYouTube", R::Flag, "", TEXT_SLOT(s.window.startYouTube), nullptr, nullptr},
    {"param/KeepAspect", R::Flag, "1", TEXT_SLOT(s.window.keepAspect), nullptr, nullptr},
    {"param/ImageEnhance", R::Flag, "0", TEXT_SLOT(s.window.imageEnhance), nullptr, nullptr},
    {"param/KeepFLV", R::Flag, "1", TEXT_SLOT(s.window.keepFLV), nullptr, nullptr},
    {"param/Digest", R::Flag, "0", TEXT_SLOT(s.window.digest), nullptr, nullptr},
    {"param/SearchMode2", R::Number, "", nullptr, NUMBER_SLOT(s.window.searchMode2), nullptr},
    {"param/CombSort", R::Number, "", nullptr, NUMBER_SLOT(s.window.combSort), nullptr},
    {"param/AutoSelect", R::Number, "", nullptr, NUMBER_SLOT(s.window.autoSelect), nullptr},
    {"param/KeywordTableCounts", R::Number, "", nullptr, NUMBER_SLOT(s.window.keywordTableCounts), nullptr},
    {"param/DigestThumbWidth", R::Text, "160", TEXT_SLOT(s.digest[DIGEST_WIDTH]), nullptr, nullptr},
    {"param/DigestThumbHeight", R::Text, "120", TEXT_SLOT(s.digest[DIGEST_HEIGHT]), nullptr, nullptr},
    {"param/DigestPostfix", R::Text, "", TEXT_SLOT(s.digest[DIGEST_POSTFIX]), nullptr, nullptr},
    {"param/DigestThumbRows", R::Text, "4", TEXT_SLOT(s.digest[DIGEST_ROWS]), nullptr, nullptr},
    {"param/DigestThumbCols", R::Text, "4", TEXT_SLOT(s.digest[DIGEST_COLS]), nullptr, nullptr},
    {"param/DigestThumbFormat", R::Text, "0", TEXT_SLOT(s.digest[DIGEST_FORMAT]), nullptr, nullptr},
    {"param/DigestThumbInfo", R::Flag, "1", TEXT_SLOT(s.digest[DIGEST_INFO]), nullptr, nullptr},
    {"param/DigestTimes", R::Flag, "1", TEXT_SLOT(s.digest[DIGEST_TIMES]), nullptr, nullptr},
    {"param/VistaMail", R::Guarded, "", TEXT_SLOT(s.nico[NICO_MAIL]), nullptr, TEXT_SLOT(s.nico[NICO_SAVE_MAIL])},
    {NICO_PASSWORD_KEY, R::Secret, "", TEXT_SLOT(s.nico[NICO_PASSWORD]), nullptr,
     TEXT_SLOT(s.nico[NICO_SAVE_PASSWORD])},
    {"param/VistaChkPass", R::Text, "1", TEXT_SLOT(s.nico[NICO_SAVE_PASSWORD]), nullptr, nullptr},
    {"param/VistaChkMail", R::Text, "1", TEXT_SLOT(s.nico[NICO_SAVE_MAIL]), nullptr, nullptr},
    {"param/VistaUseIE", R::Text, "", TEXT_SLOT(s.nico[NICO_USE_IE]), nullptr, nullptr},
    {"param/VistaChkPremium", R::Text, "0", TEXT_SLOT(s.nico[NICO_PREMIUM]), nullptr, nullptr},
    {"param/YoutubeMail", R::Guarded, "", TEXT_SLOT(s.youTube[YOUTUBE_MAIL]), nullptr,
     TEXT_SLOT(s.youTube[YOUTUBE_SAVE_MAIL])},
    {YOUTUBE_PASSWORD_KEY, R::Secret, "", TEXT_SLOT(s.youTube[YOUTUBE_PASSWORD]), nullptr,
     TEXT_SLOT(s.youTube[YOUTUBE_SAVE_PASSWORD])},
    {"param/YoutubeChkPass", R::Text, "1", TEXT_SLOT(s.youTube[YOUTUBE_SAVE_PASSWORD]), nullptr, nullptr},
    {"param/YoutubeChkMail", R::Text, "1", TEXT_SLOT(s.youTube[YOUTUBE_SAVE_MAIL]), nullptr, nullptr},
    {PROXY_ADDRESS_KEY, R::Proxy, "", TEXT_SLOT(s.network[NET_PROXY_ADDR]), nullptr, nullptr},
    {"param/ProxyPort", R::Text, "", TEXT_SLOT(s.network[NET_PROXY_PORT]), nullptr, nullptr},
    {"param/UseProxy", R::Text, "", TEXT_SLOT(s.network[NET_USE_PROXY]), nullptr, nullptr},
    {"param/UseYouTubeHDCheck", R::Text, "1", TEXT_SLOT(s.network[NET_HD_CHECK]), nullptr, nullptr},
    {"param/sldSharp", R::Encoder, "25", nullptr, NUMBER_SLOT(s.network.sldSharp), nullptr},
    {"param/sldGamma", R::Encoder, "128", nullptr, NUMBER_SLOT(s.network.sldGamma), nullptr},
    {"param/rdoUpscale", R::Encoder, "1", nullptr, NUMBER_SLOT(s.network.rdoUpscale), nullptr},
    {"param/cmboThreads", R::Encoder, "0", nullptr, NUMBER_SLOT(s.network.cmboThreads), nullptr},
    {"param/YouTubeMP4", R::Number, "1", nullptr, NUMBER_SLOT(s.window.youTubeMP4), nullptr},
};

#undef TEXT_SLOT
#undef NUMBER_SLOT

// If an encoder default changes, the text in its row must change with it; otherwise a fresh start
// would read a value other than the constant.
static_assert(FFMPEGDX_DEFAULT_SHARP == 25 && FFMPEGDX_DEFAULT_GAMMA == 128 && FFMPEGDX_DEFAULT_THREADS == 0,
              "the encoder rows of the table hold these defaults as text");

// A number only when the whole text is one that fits the slot.
bool WholeNumber(const wxString& text, int& value)
{
    long long number = 0;
    // Text that WholeInteger refuses, such as "25x", and any number that ClampedInt does not
    // return unchanged are both refused, and value keeps what it held.
    if (!WholeInteger(text, number) || ClampedInt(number) != number)
        return false;
    value = int(number);
    return true;
}

wxString DefaultText(const SettingRow& row)
{
    return row.defaultText ? wxString(row.defaultText) : DefaultDestFolder();
}

void ReadRow(const wxConfigBase& config, CredentialStore& credentials, const SettingRow& row, S& slots)
{
    // Secret rows read only the credential store, whatever their guard flag holds; the file is
    // never consulted for them.
    if (row.rule == R::Secret) {
        *row.text(slots) = credentials.Load(row.key);
        return;
    }
    wxString text;  // an absent key never keeps the value of the key before it
    config.Read(row.key, &text);
    if (text.empty())
        text = DefaultText(row);
    switch (row.rule) {
    // Example: "12abc" gives 12, and an empty text whose default is "" gives 0.
    case R::Number:
        *row.number(slots) = ClampedInt(LeadingInteger(text));
        break;
    case R::Encoder:
        // On a refused text the default is parsed instead, so sldGamma "abc" becomes 128. The
        // second call's result is ignored; the static_assert keeps the defaults parseable.
        if (!WholeNumber(text, *row.number(slots)))
            WholeNumber(row.defaultText, *row.number(slots));
        break;
    case R::Proxy:
        // A file written before the credentials moved keeps them in the address.
        if (SplitProxySetting(text).userInfo.empty())
            text = JoinProxySetting(text, credentials.Load(PROXY_ACCOUNT_KEY));
        *row.text(slots) = text;
        break;
    // Text, Flag and Guarded rows keep the text as read; a Flag is turned into "1" or "0" only
    // when it is written.
    default:
        *row.text(slots) = text;
        break;
    }
}

// The credential store's item of a row, null for a row that keeps none.
const char* CredentialItem(const SettingRow& row)
{
    if (row.rule == R::Secret)
        return row.key;
    return row.rule == R::Proxy ? PROXY_ACCOUNT_KEY : nullptr;
}

void WriteRow(wxConfigBase& config, CredentialStore& credentials, const SettingRow& row, S& slots)
{
    switch (row.rule) {
    case R::Text:
        config.Write(row.key, *row.text(slots));
        break;
    case R::Flag:
        config.Write(row.key, wxString(*row.text(slots) == "1" ? "1" : "0"));
        break;
    case R::Number:
    case R::Encoder:
        config.Write(row.key, wxString::Format("%d", *row.number(slots)));
        break;
    case R::Guarded:
        // With the guard off, the key is written empty rather than removed, so the mail address
        // previously stored in the file is overwritten.
        config.Write(row.key, *row.guard(slots) == "1" ? *row.text(slots) : wxString());
        break;
    case R::Secret:
        // The password follows its guard at every save: turning the check off deletes the stored
        // item.
        if (*row.guard(slots) == "1")
            credentials.Store(row.key, *row.text(slots));
        else
            credentials.Remove(row.key);
        break;
    case R::Proxy: {
        // Without a store the credentials are kept for this run only.
        const ProxyParts parts = SplitProxySetting(*row.text(slots));
        config.Write(row.key, parts.address);
        credentials.Store(PROXY_ACCOUNT_KEY, parts.userInfo);  // an empty one removes the item
        break;
    }
    }
}

}  // namespace

const char* const SETTINGS_APP_NAME = "example.quirvel.Quirvel3ForiPad";

SettingsStore* OpenSettingsStore()
{
    // wxLogNull silences logging for this scope, so opening the file produces no log output.
    wxLogNull quiet;
    // The caller owns the returned store.
    auto* config = new SettingsStore(SettingsFileName());
    // Without this, a value containing $NAME, such as a folder path, would be expanded when read.
    config->SetExpandEnvVars(false);
    return config;
}

wxString SettingsFileName()
{
    return wxFileConfig::GetLocalFileName(SETTINGS_APP_NAME);
}

const SettingRow* SettingsTable(size_t& count)
{
    count = WXSIZEOF(table);
    return table;
}

// slots is passed by value, but its members are references, so the caller's own records are
// filled.
void ReadSettings(const wxConfigBase& config, CredentialStore& credentials, SettingsSlots slots)
{
    for (const SettingRow& row : table)
        ReadRow(config, credentials, row, slots);
}

void WriteSettings(wxConfigBase& config, CredentialStore& credentials, SettingsSlots slots)
{
    for (const SettingRow& row : table)
        WriteRow(config, credentials, row, slots);
}

// This also removes the proxy account, since CredentialItem maps the Proxy row to
// PROXY_ACCOUNT_KEY.
void RemoveSavedPasswords(CredentialStore& credentials)
{
    for (const SettingRow& row : table)
        if (const char* item = CredentialItem(row))
            credentials.Remove(item);
}

bool StoredProxyHoldsAccount(const wxConfigBase& config)
{
    // Reads the raw file entry, not the slot, so it sees credentials that the file itself still
    // holds.
    return !SplitProxySetting(config.Read(PROXY_ADDRESS_KEY, wxString())).userInfo.empty();
}

wxString ProxyFromNetwork(const NetworkRecord& network)
{
    // Example: flag "1", address "proxy.local" and port "8080" give "proxy.local:8080". An empty
    // port still leaves the colon, and a flag of "true" gives "".
    if (network[NET_USE_PROXY] != "1")
        return wxString();
    return network[NET_PROXY_ADDR] + ":" + network[NET_PROXY_PORT];
}

wxString DefaultDestFolder()
{
    return AddSep(wxGetHomeDir()) + "Desktop";
}

