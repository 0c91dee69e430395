// The server-defined parameters against a real settings file: defaults, stored
// values, update descriptions and what survives a restart.
#include "core/config_store.h"
#include "core/hosts.h"
#include "site/ServerDefinedParam.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/fileconf.h>
#include <wx/log.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <stdlib.h>

namespace {

const wxString kFixtures = QUIRVEL_SOURCE_DIR "/tests/fixtures/update/";

// Counts the errors and warnings that would have reached the user.
class CountingLog : public wxLog {
public:
    int problems = 0;

protected:
    void DoLogRecord(wxLogLevel level, const wxString&, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning)
            ++problems;
    }
};

class ServerDefinedParamTest : public testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quirvel-params-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir = wxString(folder) + "/";
        OpenStore();
    }

    void TearDown() override
    {
        CloseStore();
        wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
    }

    void OpenStore()
    {
        store = std::make_unique<SettingsStore>(dir + "settings.ini");
        store->SetExpandEnvVars(false);
        Config = store.get();
    }

    void CloseStore()
    {
        Config = nullptr;
        store.reset();
    }

    // A new run of the program on the same settings file.
    std::unique_ptr<ServerDefinedParam> Restart()
    {
        CloseStore();
        OpenStore();
        auto params = std::make_unique<ServerDefinedParam>();
        params->ReadConfigData();
        return params;
    }

    // Copies a fixture into the scratch folder, since a successful read removes it.
    wxString Fixture(const wxString& name)
    {
        const wxString path = dir + name;
        EXPECT_TRUE(wxCopyFile(kFixtures + name, path));
        return path;
    }

    wxString Description(const wxString& body)
    {
        const wxString path = dir + "_update.xml";
        wxFFile file(path, "w");
        file.Write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<downloader>" + body + "</downloader>\n");
        return path;
    }

    wxString Stored(const wxString& key)
    {
        return Config->Read(key, "<absent>");
    }

    wxString dir;
    std::unique_ptr<SettingsStore> store;
};

wxArrayString List(std::initializer_list<wxString> items)
{
    wxArrayString list;
    for (const wxString& item : items)
        list.Add(item);
    return list;
}

const wxString kLoginDefault = "https://" QUIRVEL_HOST_NICO_SECURE "/secure/login?site=niconico";

TEST_F(ServerDefinedParamTest, BuiltInDefaults)
{
    const ServerDefinedParam p;
    EXPECT_EQ(p.dlPattern, "&t=(.*?%3D)&");
    EXPECT_EQ(p.confirmPattern, "action_confirm");
    EXPECT_EQ(p.youtubeHDPattern, "&fmt_map=([0123456789]+?)%");
    EXPECT_EQ(p.nicoDlUrl, "http://" QUIRVEL_HOST_NICO "/api/getflv?v=");
    EXPECT_EQ(p.nicoLoginPattern, kLoginDefault);
    EXPECT_EQ(p.nicoPattern, "url=(.*?)&");
    EXPECT_EQ(p.nicoPatternId, "<a href=\"watch/(.*?)\".*?alt=\".*?\".*?src=\".*?\".*?class=");
    EXPECT_EQ(p.nicoPatternLength,
              wxString::FromUTF8("<strong>([0-9,]+:[0-9,]+)</strong>.*?\n\xE5\x86\x8D\xE7\x94\x9F\xEF\xBC\x9A"
                                 "<strong>[0-9,]*?</strong>"));
    EXPECT_EQ(p.nicoPatternView,
              wxString::FromUTF8("<strong>[0-9,]+:[0-9,]+</strong>.*?\n\xE5\x86\x8D\xE7\x94\x9F\xEF\xBC\x9A"
                                 "<strong>([0-9,]*?)</strong>"));
    EXPECT_EQ(p.nicoPrefix, wxString::FromUTF8("\xE2\x80\x90\xE3\x83\x8B\xE3\x82\xB3\xE3\x83\x8B\xE3\x82\xB3"
                                               "\xE5\x8B\x95\xE7\x94\xBB(9)"));
    EXPECT_EQ(p.nicoSearchPattern, "http://" QUIRVEL_HOST_NICO "/search/");
    EXPECT_EQ(p.searchMaxPage, "10");
    EXPECT_EQ(p.searchMaxPageNico, "5");
    EXPECT_EQ(p.nicoHeader, "Referer: http://" QUIRVEL_HOST_PORTAL "/");
    EXPECT_EQ(p.nicoThumbUrl, "http://" QUIRVEL_HOST_NICO "/thumb_watch/");
    EXPECT_EQ(p.nicoPlayKeyPattern, "thumbPlayKey.*?'(.*?)'");
    EXPECT_TRUE(p.messages.empty() && p.messageUrls.empty());
    EXPECT_TRUE(p.latestBuildUrls.empty() && p.latestBuildNames.empty());
    EXPECT_TRUE(p.latestVersion.empty() && p.latestBuild.empty());
    EXPECT_EQ(DMM_KEY, "-b DMM_R18=1 -e http://" QUIRVEL_HOST_NICO_CHANNEL "/static/DMM_confirm.html");
}

TEST_F(ServerDefinedParamTest, StoredValueReplacesOnlyItsOwnField)
{
    Config->Write("param/DlPattern", "stored-dl");
    Config->Write("param/ConfirmPattern", "");
    ServerDefinedParam p;
    p.ReadConfigData();
    EXPECT_EQ(p.dlPattern, "stored-dl");
    EXPECT_EQ(p.confirmPattern, "action_confirm");
    EXPECT_EQ(p.nicoPattern, "url=(.*?)&");

    // An empty stored value later in the run keeps the last non-empty one.
    Config->Write("param/DlPattern", "");
    p.ReadConfigData();
    EXPECT_EQ(p.dlPattern, "stored-dl");
}

TEST_F(ServerDefinedParamTest, LoginAddressIsTakenOnlyOverHttpsOnTheLoginHost)
{
    const struct {
        wxString address;
        bool taken;
    } cases[] = {
        {"https://" QUIRVEL_HOST_NICO_SECURE "/secure/login?site=niconico&v=3", true},
        {"HTTPS://" QUIRVEL_HOST_NICO_SECURE "/login", true},
        {"http://" QUIRVEL_HOST_NICO_SECURE "/secure/login?site=niconico", false},
        {"https://login.evil.example/secure/login?site=niconico", false},
        {"https://" QUIRVEL_HOST_NICO_SECURE ".evil.example/secure/login", false},
        {"https://" QUIRVEL_HOST_NICO_SECURE "@evil.example/secure/login", false},
        {"https://evil.example/" QUIRVEL_HOST_NICO_SECURE "/secure/login", false},
        {"https:" QUIRVEL_HOST_NICO_SECURE "/secure/login", false},
        {"ftp://" QUIRVEL_HOST_NICO_SECURE "/secure/login", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // Through the update description, as the server would send it.
        ASSERT_TRUE(ServerDefinedParam().SetUpdateConfig(
            Description("<nico_login_pattern><![CDATA[" + c.address + "]]></nico_login_pattern>"), "1_0_1"));
        EXPECT_EQ(Stored("param/NicoLoginPattern"), c.address);
        EXPECT_EQ(Restart()->nicoLoginPattern, c.taken ? c.address : kLoginDefault);
    }
    EXPECT_FALSE(IsNicoLoginAddress(""));
}

TEST_F(ServerDefinedParamTest, FetchedAddressesMustBeWebAddresses)
{
    Config->Write("param/NicoSearchPattern", "file:///etc/passwd");
    Config->Write("param/NicoThumbUrl", "-o /tmp/x http://evil.example/");
    auto p = Restart();
    EXPECT_EQ(p->nicoSearchPattern, "http://" QUIRVEL_HOST_NICO "/search/");
    EXPECT_EQ(p->nicoThumbUrl, "http://" QUIRVEL_HOST_NICO "/thumb_watch/");

    Config->Write("param/NicoSearchPattern", "https://search.example/s/");
    p->ReadConfigData();
    EXPECT_EQ(p->nicoSearchPattern, "https://search.example/s/");
}

TEST_F(ServerDefinedParamTest, UpdateDescriptionIsStoredAndTakesEffect)
{
    ServerDefinedParam p;
    const wxString path = Fixture("full.xml");
    ASSERT_TRUE(p.SetUpdateConfig(path, "1_0_1"));
    EXPECT_FALSE(wxFileExists(path));

    const wxString sameWithCdataOrEntities = "<a href=\"watch/(\\w+)\" class=\"v2\">";
    const wxString lengthPattern = wxString::FromUTF8("<b>([0-9:]+)</b>.*?\n\xE5\x86\x8D\xE7\x94\x9F\xEF\xBC\x9A<b>");
    const wxString prefix = wxString::FromUTF8("\xE2\x80\x90\xE3\x83\x8B\xE3\x82\xB3\xE3\x83\x8B\xE3\x82\xB3"
                                               "\xE5\x8B\x95\xE7\x94\xBB(RC2)");
    const struct {
        const char* key;
        wxString value;
        wxString ServerDefinedParam::*field;
    } rows[] = {
        {"param/DlPattern", "&t=(.*?%3D)&v2", &ServerDefinedParam::dlPattern},
        {"param/ConfirmPattern", "verify_age_2", &ServerDefinedParam::confirmPattern},
        {"param/YoutubeHDPattern", "&fmt_list=([0-9]+?)%", &ServerDefinedParam::youtubeHDPattern},
        {"param/NicoLoginPattern", kLoginDefault + "&v=2", &ServerDefinedParam::nicoLoginPattern},
        {"param/NicoPattern", "url=(.*?)&v2", &ServerDefinedParam::nicoPattern},
        {"param/NicoPatternId", sameWithCdataOrEntities, &ServerDefinedParam::nicoPatternId},
        {"param/NicoPatternTitle", sameWithCdataOrEntities, &ServerDefinedParam::nicoPatternTitle},
        {"param/NicoPatternLength", lengthPattern, &ServerDefinedParam::nicoPatternLength},
        {"param/NicoPatternThumb", "thumb-v2", &ServerDefinedParam::nicoPatternThumb},
        {"param/NicoPatternView", "view-v2", &ServerDefinedParam::nicoPatternView},
        {"param/NicoPatternPubDate", "pubdate-v2", &ServerDefinedParam::nicoPatternPubDate},
        {"param/NicoPrefix", prefix, &ServerDefinedParam::nicoPrefix},
        {"param/NicoSearchPattern", "http://www.nicovideo.jp/search2/", &ServerDefinedParam::nicoSearchPattern},
        {"param/Search_Max_Page", "12", &ServerDefinedParam::searchMaxPage},
        {"param/Search_Max_Page_Nico", "3", &ServerDefinedParam::searchMaxPageNico},
        {"param/NicoHeader", "Referer: http://www.portal.example/v2/", &ServerDefinedParam::nicoHeader},
        {"param/NicoThumbUrl", "http://www.nicovideo.jp/thumb_watch2/", &ServerDefinedParam::nicoThumbUrl},
        {"param/NicoPlayKeyPattern", "playKey2.*?'(.*?)'", &ServerDefinedParam::nicoPlayKeyPattern},
        {"param/NicoDlUrl", "http://www.nicovideo.jp/api/getflv2?v=", nullptr},
        {"param/DevID", "dev-1234", nullptr},
        {"param/Prefix", " - YouTube", nullptr},
        {"param/Search_Per_Page", "20", nullptr},
        {"param/YoutubeLoginPattern", "https://www.google.com/accounts/ServiceLogin", nullptr},
        {"param/YoutubeLoginForm", "loginForm2", nullptr},
        {"param/NicoLoginMail", "maker@quirvel.example", nullptr},
        {"param/NicoMethod", "POST", nullptr},
        {"param/NicoMovieTypePattern", "movieType=(.*?)&", nullptr},
        {"param/LatestVersion", "1_0_2", nullptr},
        {"param/Version", "1_0_1", nullptr},
    };
    auto restarted = Restart();
    for (const auto& row : rows) {
        SCOPED_TRACE(row.key);
        EXPECT_EQ(Stored(row.key), row.value);
        if (row.field) {
            EXPECT_EQ(p.*row.field, row.value);
            EXPECT_EQ(restarted.get()->*row.field, row.value);
        }
    }
    // The settings file never holds a password, and the getflv address stays built in.
    EXPECT_EQ(Stored("param/NicoLoginPass"), "<absent>");
    EXPECT_EQ(p.nicoDlUrl, "http://" QUIRVEL_HOST_NICO "/api/getflv?v=");

    EXPECT_EQ(p.latestVersion, "1_0_2");
    EXPECT_EQ(p.latestBuild, "B20");
    EXPECT_EQ(p.latestBuildUrls, List({"http://update.quirvel.example/build/Quirvel3ForiPad",
                                                                     "http://update.quirvel.example/build/Snap"}));
    EXPECT_EQ(p.latestBuildNames, List({"Quirvel3ForiPad", "Snap"}));
    EXPECT_EQ(p.messages, List({"New patterns for the search page.", "Second message"}));
    EXPECT_EQ(p.messageUrls, List({"http://www.quirvel.example/news/1",
                                                                 "http://www.quirvel.example/news/2"}));
}

TEST_F(ServerDefinedParamTest, EachDescriptionReplacesTheLists)
{
    ServerDefinedParam p;
    ASSERT_TRUE(p.SetUpdateConfig(Fixture("full.xml"), "1_0_1"));
    ASSERT_TRUE(p.SetUpdateConfig(Fixture("second.xml"), "1_0_1"));
    // An address off the web counts as missing but keeps its place beside its name.
    EXPECT_EQ(p.latestBuildUrls, List({"http://update.quirvel.example/build/Trackdrop", ""}));
    EXPECT_EQ(p.latestBuildNames, List({"Trackdrop", "passwd"}));
    EXPECT_EQ(p.messages, List({"Only message"}));
    EXPECT_EQ(p.messageUrls, List({"http://www.quirvel.example/news/3"}));
    EXPECT_EQ(p.latestBuild, "B21");
    EXPECT_EQ(p.latestVersion, "1_0_2");  // not named again, so kept

    ASSERT_TRUE(p.SetUpdateConfig(Description(""), "1_0_1"));
    EXPECT_TRUE(p.latestBuildUrls.empty() && p.latestBuildNames.empty());
    EXPECT_TRUE(p.messages.empty() && p.messageUrls.empty());
}

TEST_F(ServerDefinedParamTest, EmptyElementKeepsTheRunningValueAndFallsBackAtRestart)
{
    ServerDefinedParam p;
    ASSERT_TRUE(p.SetUpdateConfig(Fixture("full.xml"), "1_0_1"));
    ASSERT_TRUE(p.SetUpdateConfig(Fixture("empty_values.xml"), "1_0_1"));
    EXPECT_EQ(Stored("param/DlPattern"), "");
    EXPECT_EQ(Stored("param/Search_Max_Page_Nico"), "");
    EXPECT_EQ(p.dlPattern, "&t=(.*?%3D)&v2");
    EXPECT_EQ(p.searchMaxPageNico, "3");

    auto restarted = Restart();
    EXPECT_EQ(restarted->dlPattern, "&t=(.*?%3D)&");
    EXPECT_EQ(restarted->searchMaxPageNico, "5");
    EXPECT_EQ(restarted->confirmPattern, "verify_age_2");
}

TEST_F(ServerDefinedParamTest, NonDescriptionChangesNothingKeepsTheFileAndStaysQuiet)
{
    ServerDefinedParam p;
    ASSERT_TRUE(p.SetUpdateConfig(Fixture("full.xml"), "1_0_1"));
    const wxString settingsBefore = [&] {
        Config->Flush();
        wxString text;
        wxFFile(dir + "settings.ini").ReadAll(&text);
        return text;
    }();

    CountingLog* counter = new CountingLog;
    wxLog* previous = wxLog::SetActiveTarget(counter);
    wxFFile(dir + "empty.xml", "w").Close();
    const wxString longValue(MAX_STORED_VALUE_LENGTH + 1, 'x'), longestValue(MAX_STORED_VALUE_LENGTH, 'x');
    const wxString overLong = Description("<latest_version>9_9_9</latest_version><dl_pattern>" + longValue +
                                          "</dl_pattern><nico_dl_pattern>" + longestValue + "</nico_dl_pattern>");
    wxRenameFile(overLong, dir + "over-long.xml");
    // Over the size bound, with a comment the loader would skip.
    Description("<dl_pattern>big</dl_pattern><!--" + wxString(UPDATE_DESCRIPTION_MAX_BYTES, ' ') + "-->");
    wxRenameFile(dir + "_update.xml", dir + "over-size.xml");
    for (const wxString& path : {Fixture("wrong_root.xml"), Fixture("malformed.xml"), dir + "empty.xml",
                                 dir + "over-long.xml", dir + "over-size.xml"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(p.SetUpdateConfig(path, "9_9_9"));
        EXPECT_TRUE(wxFileExists(path));
    }
    EXPECT_FALSE(p.SetUpdateConfig(dir + "missing.xml", "9_9_9"));
    wxLog::SetActiveTarget(previous);
    EXPECT_EQ(counter->problems, 0);
    delete counter;

    EXPECT_EQ(p.dlPattern, "&t=(.*?%3D)&v2");
    EXPECT_EQ(p.latestVersion, "1_0_2");
    EXPECT_EQ(p.latestBuildNames.size(), 2u);
    EXPECT_EQ(p.messages.size(), 2u);
    Config->Flush();
    wxString settingsAfter;
    wxFFile(dir + "settings.ini").ReadAll(&settingsAfter);
    EXPECT_EQ(settingsAfter, settingsBefore);
}

TEST_F(ServerDefinedParamTest, ADescriptionOfOneLongTokenWithinTheBoundIsRead)
{
    // Within the size bound, one text, comment or attribute nearly a megabyte long.
    const wxString token(1040000, 'p');
    const struct {
        wxString body;
        size_t messages;
    } cases[] = {
        {"<messages><item><mes>" + token + "</mes></item></messages>", 1},
        {"<!-- " + token + " -->", 0},
        {"<messages a=\"" + token + "\"></messages>", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body.Left(24));
        ServerDefinedParam p;
        ASSERT_TRUE(p.SetUpdateConfig(Description(c.body), "1_0_1"));
        ASSERT_EQ(p.messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(p.messages[0], token);
        }
    }
}

TEST_F(ServerDefinedParamTest, ADescriptionInShiftJisWithValuesOnLinesOfTheirOwnIsRead)
{
    const char bytes[] = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<downloader>\n"
                         "<nico_prefix>\x81\x5d\x83\x6a\x83\x52(10)</nico_prefix>\n"
                         "<confirm_pattern>\n  verify_age_3\n</confirm_pattern>\n"
                         "<messages><item>\n<mes>\n\x95\x5c</mes>\n<url>\nhttp://www.quirvel.example/news/4</url>\n"
                         "</item></messages>\n</downloader>\n";
    const wxString path = dir + "_update.xml";
    ASSERT_TRUE(wxFFile(path, "wb").Write(bytes, sizeof bytes - 1));
    ServerDefinedParam p;
    ASSERT_TRUE(p.SetUpdateConfig(path, "1_0_1"));
    EXPECT_EQ(p.nicoPrefix, wxString::FromUTF8("\xE2\x80\x90\xE3\x83\x8B\xE3\x82\xB3(10)"));
    // A line end that opens a value is not part of it; the one that closes it is.
    EXPECT_EQ(p.confirmPattern, "  verify_age_3\n");
    EXPECT_EQ(p.messages, List({wxString::FromUTF8("\xE8\xA1\xA8")}));
    EXPECT_EQ(p.messageUrls, List({"http://www.quirvel.example/news/4"}));
}

TEST(ServerParamTableTest, EachRowsKindSaysWhatItHolds)
{
    size_t count = 0;
    const ParamRow* rows = ServerParamTable(count);
    const ServerDefinedParam built;
    std::set<std::string> keys, elements;
    std::vector<wxString ServerDefinedParam::*> fields;
    for (size_t i = 0; i < count; ++i) {
        const ParamRow& row = rows[i];
        SCOPED_TRACE(row.element);
        EXPECT_TRUE(elements.insert(row.element).second);
        // Only a password is never stored.
        EXPECT_EQ(row.key == nullptr, row.kind == ParamKind::NeverStored);
        if (row.key) {
            EXPECT_TRUE(keys.insert(row.key).second);
        }
        const bool hasField = row.kind != ParamKind::StoredOnly && row.kind != ParamKind::NeverStored;
        EXPECT_EQ(row.field != nullptr, hasField);
        EXPECT_EQ(row.defaultText != nullptr, hasField);
        if (!row.field || !row.defaultText)
            continue;
        EXPECT_FALSE(wxString(row.defaultText).empty());
        EXPECT_EQ(built.*row.field, row.defaultText);
        EXPECT_EQ(std::count(fields.begin(), fields.end(), row.field), 0);
        fields.push_back(row.field);
    }
}

}  // namespace
