#include "site/ServerDefinedParam.h"

#include "core/config_store.h"
#include "core/hosts.h"
#include "core/text_helpers.h"
#include "core/xml_document_file.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/uri.h>
#include <wx/wxcrt.h>
#include <wx/xml/xml.h>

#include <climits>
#include <sys/stat.h>

const wxString DMM_KEY =
    "-b DMM_R18=1 -e http://" QUIRVEL_HOST_NICO_CHANNEL "/static/DMM_confirm.html";

namespace {

// One row per update-description element with a stored value: its settings key (none:
// recognised but not stored), the element, the field it fills (none for the values
// that are only stored) and the test a stored value must pass to be taken (none:
// any non-empty value).
struct ParamRow {
    const char* key;
    const char* element;
    wxString ServerDefinedParam::*field;
    bool (*accept)(const wxString&);
};

const ParamRow kParamTable[] = {
    {"param/DlPattern", "dl_pattern", &ServerDefinedParam::dlPattern, nullptr},
    {"param/ConfirmPattern", "confirm_pattern", &ServerDefinedParam::confirmPattern, nullptr},
    {"param/YoutubeHDPattern", "youtube_hd_pattern", &ServerDefinedParam::youtubeHDPattern, nullptr},
    // The one address that receives the user's credentials.
    {"param/NicoLoginPattern", "nico_login_pattern", &ServerDefinedParam::nicoLoginPattern, IsNicoLoginAddress},
    {"param/NicoPattern", "nico_dl_pattern", &ServerDefinedParam::nicoPattern, nullptr},
    {"param/NicoPatternId", "nico_pattern_id", &ServerDefinedParam::nicoPatternId, nullptr},
    {"param/NicoPatternLength", "nico_pattern_length", &ServerDefinedParam::nicoPatternLength, nullptr},
    {"param/NicoPatternThumb", "nico_pattern_thumb", &ServerDefinedParam::nicoPatternThumb, nullptr},
    {"param/NicoPatternTitle", "nico_pattern_title", &ServerDefinedParam::nicoPatternTitle, nullptr},
    {"param/NicoPatternView", "nico_pattern_view", &ServerDefinedParam::nicoPatternView, nullptr},
    {"param/NicoPatternPubDate", "nico_pattern_pubdate", &ServerDefinedParam::nicoPatternPubDate, nullptr},
    {"param/NicoPrefix", "nico_prefix", &ServerDefinedParam::nicoPrefix, nullptr},
    // Addresses that curl fetches: only web addresses count.
    {"param/NicoSearchPattern", "nico_search_pattern", &ServerDefinedParam::nicoSearchPattern, IsWebAddress},
    {"param/Search_Max_Page", "search_max_page", &ServerDefinedParam::searchMaxPage, nullptr},
    {"param/Search_Max_Page_Nico", "search_max_page_nico", &ServerDefinedParam::searchMaxPageNico, nullptr},
    {"param/NicoHeader", "nico_dl_header", &ServerDefinedParam::nicoHeader, nullptr},
    {"param/NicoThumbUrl", "nico_dl_thumb_url", &ServerDefinedParam::nicoThumbUrl, IsWebAddress},
    {"param/NicoPlayKeyPattern", "nico_dl_playkey", &ServerDefinedParam::nicoPlayKeyPattern, nullptr},
    // Stored only: nothing reads these keys.
    {"param/NicoDlUrl", "nico_dl_url", nullptr, nullptr},
    {"param/DevID", "dev_id", nullptr, nullptr},
    {"param/Prefix", "prefix", nullptr, nullptr},
    {"param/Search_Per_Page", "search_per_page", nullptr, nullptr},
    {"param/YoutubeLoginPattern", "youtube_login_pattern", nullptr, nullptr},
    {"param/YoutubeLoginForm", "youtube_login_form", nullptr, nullptr},
    {"param/NicoLoginMail", "nico_login_mail", nullptr, nullptr},
    // A password never goes into the settings file; nothing reads this one anyway.
    {nullptr, "nico_login_pass", nullptr, nullptr},
    {"param/NicoMethod", "nico_dl_method", nullptr, nullptr},
    {"param/NicoMovieTypePattern", "nico_dl_movietype", nullptr, nullptr},
};

const ParamRow* FindRowByElement(const wxString& element)
{
    for (const ParamRow& row : kParamTable)
        if (element == row.element)
            return &row;
    return nullptr;
}

// The text of an element's first text or CDATA child, or empty.
wxString ElementValue(const wxXmlNode* element)
{
    for (const wxXmlNode* child = element->GetChildren(); child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    return wxString();
}

// For each item of a list element: every child named `addressName` appends to
// `addresses`, every child named `textName` to `texts`. An address that is not a web
// address counts as missing: it appends an empty entry, so that the n-th text still
// belongs to the n-th address.
void AppendItemValues(const wxXmlNode* listElement, const wxString& addressName, wxArrayString& addresses,
                      const wxString& textName, wxArrayString& texts)
{
    for (const wxXmlNode* item = listElement->GetChildren(); item; item = item->GetNext()) {
        if (item->GetType() != wxXML_ELEMENT_NODE)
            continue;
        for (const wxXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
            if (child->GetType() != wxXML_ELEMENT_NODE)
                continue;
            const wxString value = ElementValue(child);
            if (child->GetName() == addressName)
                addresses.Add(IsWebAddress(value) ? value : wxString());
            else if (child->GetName() == textName)
                texts.Add(value);
        }
    }
}

// Whether the description stores an element's value in the settings.
bool IsStoredElement(const wxString& name)
{
    const ParamRow* row = FindRowByElement(name);
    return name == "latest_version" || (row && row->key);
}

// Whether every value the description would store is within MAX_STORED_VALUE_LENGTH.
bool StoredValuesFit(const wxXmlNode* root)
{
    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && IsStoredElement(node->GetName()) &&
            ElementValue(node).length() > MAX_STORED_VALUE_LENGTH)
            return false;
    return true;
}

bool DescriptionSizeFits(const wxString& xmlPath)
{
    struct stat info;
    return ::stat(xmlPath.fn_str(), &info) == 0 && info.st_size <= UPDATE_DESCRIPTION_MAX_BYTES;
}

}  // namespace

ServerDefinedParam::ServerDefinedParam()
    : dlPattern("&t=(.*?%3D)&"),
      confirmPattern("action_confirm"),
      youtubeHDPattern("&fmt_map=([0123456789]+?)%"),
      nicoDlUrl("http://" QUIRVEL_HOST_NICO "/api/getflv?v="),
      nicoLoginPattern("https://" QUIRVEL_HOST_NICO_SECURE "/secure/login?site=niconico"),
      nicoPattern("url=(.*?)&"),
      nicoPatternId("<a href=\"watch/(.*?)\".*?alt=\".*?\".*?src=\".*?\".*?class="),
      nicoPatternLength(L"<strong>([0-9,]+:[0-9,]+)</strong>.*?\n再生：<strong>[0-9,]*?</strong>"),
      nicoPatternThumb("<a href=\"watch/.*?\".*?alt=\".*?\".*?src=\"(.*?)\".*?class="),
      nicoPatternTitle("<a href=\"watch/.*?\".*?alt=\"(.*?)\".*?src=\".*?\".*?class="),
      nicoPatternView(L"<strong>[0-9,]+:[0-9,]+</strong>.*?\n再生：<strong>([0-9,]*?)</strong>"),
      nicoPatternPubDate("<p class=\".*?\"><strong>([0-9]+/.*?)</strong>.*?<br>"),
      nicoPrefix(L"\u2010ニコニコ動画(9)"),
      nicoSearchPattern("http://" QUIRVEL_HOST_NICO "/search/"),
      searchMaxPage("10"),
      searchMaxPageNico("5"),
      nicoHeader("Referer: http://" QUIRVEL_HOST_PORTAL "/"),
      nicoThumbUrl("http://" QUIRVEL_HOST_NICO "/thumb_watch/"),
      nicoPlayKeyPattern("thumbPlayKey.*?'(.*?)'")
{
}

ServerDefinedParam::~ServerDefinedParam() = default;

void ServerDefinedParam::ReadConfigData()
{
    if (!Config)
        return;
    for (const ParamRow& row : kParamTable) {
        if (!row.field)
            continue;
        wxString stored;
        Config->Read(row.key, &stored);
        if (stored.empty() || (row.accept && !row.accept(stored)))
            continue;
        this->*row.field = stored;
    }
}

bool ServerDefinedParam::SetUpdateConfig(const wxString& xmlPath, const wxString& currentVersion)
{
    if (!Config || !DescriptionSizeFits(xmlPath))
        return false;
    // Read in one piece: within its bound, a description of any shape loads at once.
    wxXmlDocument doc;
    if (!LoadXmlDocument(xmlPath, doc))
        return false;
    const wxXmlNode* root = doc.GetRoot();
    if (!root || root->GetName() != "downloader" || !StoredValuesFit(root))
        return false;

    messages.Clear();
    messageUrls.Clear();
    latestBuildUrls.Clear();
    latestBuildNames.Clear();

    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext()) {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        if (name == "latest_version") {
            latestVersion = ElementValue(node);
            Config->Write("param/LatestVersion", latestVersion);
            Config->Write("param/Version", currentVersion);
        } else if (name == "latest_build") {
            latestBuild = ElementValue(node);
        } else if (name == "latest_build_items") {
            AppendItemValues(node, "latest_build_url", latestBuildUrls, "latest_build_name", latestBuildNames);
        } else if (name == "messages") {
            AppendItemValues(node, "url", messageUrls, "mes", messages);
        } else if (const ParamRow* row = FindRowByElement(name); row && row->key) {
            Config->Write(row->key, ElementValue(node));
        }
    }

    Config->Flush();
    ReadConfigData();
    wxLogNull quiet;
    wxRemoveFile(xmlPath);
    return true;
}

bool IsNicoLoginAddress(const wxString& address)
{
    const wxURI uri(address);
    return uri.GetScheme().IsSameAs("https", false) &&
           uri.GetServer().IsSameAs(QUIRVEL_HOST_NICO_SECURE, false);
}

int SearchPageCount(const wxString& text)
{
    size_t i = 0;
    while (i < text.length() && wxIsspace(text[i]))
        ++i;
    long long count = 0;
    for (; i < text.length() && text[i] >= '0' && text[i] <= '9'; ++i) {
        count = count * 10 + (text[i] - '0');
        if (count > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(count);
}
