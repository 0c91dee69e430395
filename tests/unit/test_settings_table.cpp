// The main window's settings table against an in-memory store: every key read and
// written, the first-start defaults, the rules of each kind of key, and the positions
// that no longer fit their choice.
#include "app/credential_store.h"
#include "app/settings_table.h"

#include <gtest/gtest.h>

#include <wx/memconf.h>
#include <wx/utils.h>

#include <climits>
#include <map>
#include <set>

namespace {

// Stands in for the Secret Service, which the settings code only reaches through
// this interface; the real service is exercised by the main window's tests.
class MemoryCredentials : public CredentialStore {
public:
    std::map<wxString, wxString> items;

    wxString Load(const wxString& key) override { return items.count(key) ? items[key] : wxString(); }
    bool Store(const wxString& key, const wxString& password) override
    {
        if (password.empty())
            return Remove(key);
        items[key] = password;
        return true;
    }
    bool Remove(const wxString& key) override
    {
        items.erase(key);
        return true;
    }
};

struct Settings {
    WindowSettings window;
    DigestRecord digest;
    NicoLoginRecord nico;
    YouTubeLoginRecord youTube;
    NetworkRecord network;

    SettingsSlots Slots() { return SettingsSlots{window, digest, nico, youTube, network}; }
};

const char* const kKeysInOrder[] = {
    "param/LastUsedDay",      "param/DownloadMode",     "param/SourceURL",        "param/DestFolder",
    "param/Encode",           "param/NameRule",         "param/StartYouTube",     "param/KeepAspect",
    "param/ImageEnhance",     "param/KeepFLV",          "param/Digest",           "param/SearchMode2",
    "param/CombSort",         "param/AutoSelect",       "param/KeywordTableCounts", "param/DigestThumbWidth",
    "param/DigestThumbHeight", "param/DigestPostfix",   "param/DigestThumbRows",  "param/DigestThumbCols",
    "param/DigestThumbFormat", "param/DigestThumbInfo", "param/DigestTimes",      "param/VistaMail",
    "param/VistaPass",        "param/VistaChkPass",     "param/VistaChkMail",     "param/VistaUseIE",
    "param/VistaChkPremium",  "param/YoutubeMail",      "param/YoutubePass",      "param/YoutubeChkPass",
    "param/YoutubeChkMail",   "param/ProxyAddr",        "param/ProxyPort",        "param/UseProxy",
    "param/UseYouTubeHDCheck", "param/sldSharp",        "param/sldGamma",         "param/rdoUpscale",
    "param/cmboThreads",      "param/YouTubeMP4",
};

}  // namespace

TEST(SettingsTable, HoldsEveryKeyOnceInReadingOrder)
{
    size_t count = 0;
    const SettingRow* rows = SettingsTable(count);
    ASSERT_EQ(count, WXSIZEOF(kKeysInOrder));
    std::set<wxString> seen;
    for (size_t i = 0; i < count; ++i) {
        EXPECT_STREQ(rows[i].key, kKeysInOrder[i]);
        EXPECT_TRUE(seen.insert(rows[i].key).second) << rows[i].key;
        const bool numberRule = rows[i].rule == SettingRule::Number || rows[i].rule == SettingRule::Encoder;
        EXPECT_EQ(rows[i].number != nullptr, numberRule) << rows[i].key;
        EXPECT_EQ(rows[i].text != nullptr, !numberRule) << rows[i].key;
        const bool guarded = rows[i].rule == SettingRule::Guarded || rows[i].rule == SettingRule::Secret;
        EXPECT_EQ(rows[i].guard != nullptr, guarded) << rows[i].key;
    }
}

TEST(SettingsTable, FirstStartTakesTheDefaults)
{
    wxMemoryConfig config;
    MemoryCredentials credentials;
    Settings s;
    s.window.encode = 99;  // every slot is overwritten, none keeps an old value
    s.nico[NICO_MAIL] = "old";
    ReadSettings(config, credentials, s.Slots());

    EXPECT_EQ(s.window.lastUsedDay, "");
    EXPECT_EQ(s.window.downloadMode, 0);
    EXPECT_EQ(s.window.destFolder, wxGetHomeDir() + "/Desktop");
    EXPECT_EQ(s.window.encode, 2);
    EXPECT_EQ(s.window.nameRule, 0);
    EXPECT_EQ(s.window.startYouTube, "");
    EXPECT_EQ(s.window.keepAspect, "1");
    EXPECT_EQ(s.window.imageEnhance, "0");
    EXPECT_EQ(s.window.keepFLV, "1");
    EXPECT_EQ(s.window.digest, "0");
    EXPECT_EQ(s.window.youTubeMP4, 1);
    const DigestRecord digest = {"160", "120", "4", "4", "0", "1", "1", ""};
    EXPECT_EQ(s.digest, digest);
    const NicoLoginRecord nico = {"", "1", "", "1", "", "0"};
    EXPECT_EQ(s.nico, nico);
    const YouTubeLoginRecord youTube = {"", "1", "", "1"};
    EXPECT_EQ(s.youTube, youTube);
    EXPECT_EQ(s.network[NET_USE_PROXY], "");
    EXPECT_EQ(s.network[NET_HD_CHECK], "1");
    EXPECT_EQ(s.network.sldSharp, FFMPEGDX_DEFAULT_SHARP);
    EXPECT_EQ(s.network.sldGamma, FFMPEGDX_DEFAULT_GAMMA);
    EXPECT_EQ(s.network.rdoUpscale, 1);
    EXPECT_EQ(s.network.cmboThreads, FFMPEGDX_DEFAULT_THREADS);
    EXPECT_EQ(ProxyFromNetwork(s.network), "");
}

TEST(SettingsTable, EveryKeyIsWrittenAndReadBack)
{
    wxMemoryConfig config;
    MemoryCredentials credentials;
    Settings out;
    out.window = {"01/02/25", 1, "http://www.youtube.com/watch?v=a", "/out", 1, 3, "1", "0", "1", "0", "1",
                  2, 5, 7, 3, 3};
    out.digest = {"320", "240", "2", "3", "1", "1", "0", "sheet"};
    out.nico = {"me@example.com", "1", "nico-secret", "1", "1", "1"};
    out.youTube = {"tube", "1", "tube-secret", "1"};
    out.network.slots = {"proxy.example", "8080", "1", "", "", "0"};
    out.network.rdoUpscale = 3;
    out.network.sldSharp = 40;
    out.network.sldGamma = 100;
    out.network.cmboThreads = 4;
    WriteSettings(config, credentials, out.Slots());

    for (const char* key : kKeysInOrder) {
        const bool password = wxString(key) == "param/VistaPass" || wxString(key) == "param/YoutubePass";
        EXPECT_EQ(config.HasEntry(key), !password) << key;
    }
    EXPECT_EQ(credentials.items["param/VistaPass"], "nico-secret");
    EXPECT_EQ(credentials.items["param/YoutubePass"], "tube-secret");

    Settings in;
    ReadSettings(config, credentials, in.Slots());
    EXPECT_EQ(in.window.downloadMode, 1);
    EXPECT_EQ(in.window.sourceURL, out.window.sourceURL);
    EXPECT_EQ(in.window.destFolder, "/out");
    EXPECT_EQ(in.window.encode, 1);
    EXPECT_EQ(in.window.nameRule, 3);
    EXPECT_EQ(in.window.startYouTube, "1");
    EXPECT_EQ(in.window.keepAspect, "0");
    EXPECT_EQ(in.window.searchMode2, 2);
    EXPECT_EQ(in.window.combSort, 5);
    EXPECT_EQ(in.window.autoSelect, 7);
    EXPECT_EQ(in.window.keywordTableCounts, 3);
    EXPECT_EQ(in.window.youTubeMP4, 3);
    EXPECT_EQ(in.digest, out.digest);
    EXPECT_EQ(in.nico, out.nico);
    EXPECT_EQ(in.youTube, out.youTube);
    EXPECT_EQ(in.network.slots, out.network.slots);
    EXPECT_EQ(in.network.rdoUpscale, 3);
    EXPECT_EQ(in.network.sldSharp, 40);
    EXPECT_EQ(in.network.sldGamma, 100);
    EXPECT_EQ(in.network.cmboThreads, 4);
    EXPECT_EQ(ProxyFromNetwork(in.network), "proxy.example:8080");
}

TEST(SettingsTable, SaveFlagsDecideWhatIsKept)
{
    wxMemoryConfig config;
    MemoryCredentials credentials;
    credentials.items["param/VistaPass"] = "left from before";
    Settings s;
    ReadSettings(config, credentials, s.Slots());
    s.nico[NICO_MAIL] = "me@example.com";
    s.nico[NICO_SAVE_MAIL] = "0";
    s.nico[NICO_SAVE_PASSWORD] = "0";
    s.youTube[YOUTUBE_MAIL] = "tube";
    s.youTube[YOUTUBE_PASSWORD] = "tube-secret";
    s.youTube[YOUTUBE_SAVE_PASSWORD] = "yes";  // only "1" counts as on
    s.digest[DIGEST_INFO] = "yes";
    s.window.digest = "";
    WriteSettings(config, credentials, s.Slots());

    wxString text;
    config.Read("param/VistaMail", &text);
    EXPECT_EQ(text, "");
    config.Read("param/VistaChkMail", &text);
    EXPECT_EQ(text, "0");
    config.Read("param/YoutubeMail", &text);
    EXPECT_EQ(text, "tube");
    config.Read("param/DigestThumbInfo", &text);
    EXPECT_EQ(text, "0");
    config.Read("param/Digest", &text);
    EXPECT_EQ(text, "0");
    EXPECT_TRUE(credentials.items.empty());  // both password items removed

    Settings again;
    ReadSettings(config, credentials, again.Slots());
    EXPECT_EQ(again.nico[NICO_MAIL], "");
    EXPECT_EQ(again.nico[NICO_SAVE_MAIL], "0");
    EXPECT_EQ(again.nico[NICO_PASSWORD], "");
}

TEST(SettingsTable, ResetRemovesEveryKeptPasswordAndNothingElse)
{
    wxMemoryConfig config;
    MemoryCredentials credentials;
    credentials.items["other/Item"] = "not ours";
    Settings s;
    ReadSettings(config, credentials, s.Slots());
    s.nico[NICO_PASSWORD] = "nico-secret";
    s.youTube[YOUTUBE_PASSWORD] = "tube-secret";
    s.nico[NICO_SAVE_PASSWORD] = s.youTube[YOUTUBE_SAVE_PASSWORD] = "1";
    WriteSettings(config, credentials, s.Slots());
    ASSERT_EQ(credentials.items.size(), 3u);

    RemoveSavedPasswords(credentials);
    EXPECT_EQ(credentials.items, (std::map<wxString, wxString>{{"other/Item", "not ours"}}));
}

TEST(SettingsTable, ProxyCredentialsLeaveTheFileForTheCredentialStore)
{
    const struct {
        wxString proxy, file, account;
    } cases[] = {
        {"http://CORP\\alice:p%40ss@proxy.example", "http://proxy.example", "CORP\\alice:p%40ss"},
        {"bob:it's@x@10.0.0.1", "10.0.0.1", "bob:it's@x"},
        {"alice@10.0.0.1", "10.0.0.1", "alice"},
    };
    for (const auto& c : cases) {
        const wxString& proxy = c.proxy;
        SCOPED_TRACE(proxy.utf8_string());
        wxMemoryConfig config;
        MemoryCredentials credentials;
        config.Write("param/ProxyAddr", proxy);  // as the file kept it before
        Settings s;
        ReadSettings(config, credentials, s.Slots());
        EXPECT_EQ(s.network[NET_PROXY_ADDR], proxy);
        EXPECT_TRUE(StoredProxyHoldsAccount(config));

        WriteSettings(config, credentials, s.Slots());
        EXPECT_EQ(config.Read("param/ProxyAddr", wxString()), c.file);
        EXPECT_FALSE(StoredProxyHoldsAccount(config));
        EXPECT_EQ(credentials.items, (std::map<wxString, wxString>{{PROXY_ACCOUNT_KEY, c.account}}));

        Settings again;
        ReadSettings(config, credentials, again.Slots());
        EXPECT_EQ(again.network[NET_PROXY_ADDR], proxy);

        // An address without credentials removes the item; so does Initialize Setting.
        again.network[NET_PROXY_ADDR] = "proxy.example";
        WriteSettings(config, credentials, again.Slots());
        EXPECT_TRUE(credentials.items.empty());
        credentials.items[PROXY_ACCOUNT_KEY] = "u:p";
        RemoveSavedPasswords(credentials);
        EXPECT_TRUE(credentials.items.empty());
    }
}

TEST(SettingsTable, StoredTextsBecomeNumbersByTheirRule)
{
    struct Case {
        const char* text;
        int position;  // param/Encode: the leading decimal number, "" takes the default 2
        int sharp;     // param/sldSharp: the whole text when it fits, else the default 25
    };
    // A position past an int's range is its nearest end, a position no choice has.
    const Case cases[] = {
        {"3", 3, 3},     {"", 2, 25},    {"7abc", 7, 25},             {"abc", 0, 25},
        {" 12", 12, 12}, {"-1", -1, -1}, {"99999999999", INT_MAX, 25}, {"-99999999999", INT_MIN, 25},
    };
    for (const Case& c : cases) {
        wxMemoryConfig config;
        MemoryCredentials credentials;
        config.Write("param/Encode", wxString(c.text));
        config.Write("param/sldSharp", wxString(c.text));
        Settings s;
        ReadSettings(config, credentials, s.Slots());
        EXPECT_EQ(s.window.encode, c.position) << "'" << c.text << "'";
        EXPECT_EQ(s.network.sldSharp, c.sharp) << "'" << c.text << "'";
    }
    // Shown as a choice, a stored position past the range selects the first entry.
    EXPECT_EQ(SafePosition(INT_MAX, 5), 0);
    EXPECT_EQ(SafePosition(INT_MIN, 5), 0);
}

TEST(SettingsTable, ProxyNeedsTheFlagExactlyOn)
{
    NetworkRecord network;
    network[NET_PROXY_ADDR] = "10.0.0.1";
    network[NET_PROXY_PORT] = "3128";
    for (const char* flag : {"", "0", "yes", "1 "}) {
        network[NET_USE_PROXY] = flag;
        EXPECT_EQ(ProxyFromNetwork(network), "") << flag;
    }
    network[NET_USE_PROXY] = "1";
    EXPECT_EQ(ProxyFromNetwork(network), "10.0.0.1:3128");
}

TEST(SettingsTable, PositionsOutsideTheirChoiceSelectTheFirstEntry)
{
    struct Case {
        int position;
        unsigned count;
        int expected;
    };
    const Case cases[] = {{2, 3, 2}, {0, 3, 0}, {3, 3, 0}, {-1, 3, 0}, {2, 1, 0}, {0, 0, -1}, {5, 0, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(SafePosition(c.position, c.count), c.expected) << c.position << " of " << c.count;
}
