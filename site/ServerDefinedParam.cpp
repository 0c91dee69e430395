/*
 * Drives every scraping parameter from one table that ties a settings key, an update-description
 * element, a kind and a field with its default. The constructor copies the defaults into the
 * fields, and ReadConfigData overlays the stored values that each row's kind accepts.
 * SetUpdateConfig checks a downloaded description against the size and length bounds, writes its
 * values to the store, then calls ReadConfigData so the fields follow within the same run. Values
 * are written unfiltered and filtered only when read back, so a stored value its kind refuses
 * leaves the field as it was.
 */
#include "site/ServerDefinedParam.h"

#include "core/config_store.h"
#include "core/hosts.h"
#include "core/text_helpers.h"
#include "core/xml_document_file.h"

#include <wx/fileconf.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/uri.h>
#include <wx/xml/xml.h>

#include <sys/stat.h>

const wxString DMM_KEY =
    "-b DMM_R18=1 -e http://" QUIRVEL_HOST_NICO_CHANNEL "/static/DMM_confirm.html";

namespace {

using K = ParamKind;
using P = ServerDefinedParam;

// Rows without a field (StoredOnly, NeverStored) give no default, and the constructor and
// ReadConfigData skip them. The password row has no key, so FindRowByElement still finds it, but
// nothing writes it or counts it against the length bound.
const ParamRow kParamTable[] = {
    {"param/DlPattern", "dl_pattern", K::Text, &P::dlPattern, L"&t=(.*?%3D)&"},
    {"param/ConfirmPattern", "confirm_pattern", K::Text, &P::confirmPattern, L"action_confirm"},
    {"param/YoutubeHDPattern", "youtube_hd_pattern", K::Text, &P::youtubeHDPattern, L"&fmt_map=([0123456789]+?)%"},
    {"param/NicoDlUrl", "nico_dl_url", K::BuiltIn, &P::nicoDlUrl, L"http://" QUIRVEL_HOST_NICO "/api/getflv?v="},
    {"param/NicoLoginPattern", "nico_login_pattern", K::LoginAddress, &P::nicoLoginPattern,
     L"https://" QUIRVEL_HOST_NICO_SECURE "/secure/login?site=niconico"},
    {"param/NicoPattern", "nico_dl_pattern", K::Text, &P::nicoPattern, L"url=(.*?)&"},
    {"param/NicoPatternId", "nico_pattern_id", K::Text, &P::nicoPatternId,
     L"<a href=\"watch/(.*?)\".*?alt=\".*?\".*?src=\".*?\".*?class="},
    {"param/NicoPatternLength", "nico_pattern_length", K::Text, &P::nicoPatternLength,
     L"<strong>([0-9,]+:[0-9,]+)</strong>.*?\n再生：<strong>[0-9,]*?</strong>"},
    {"param/NicoPatternThumb", "nico_pattern_thumb", K::Text, &P::nicoPatternThumb,
     L"<a href=\"watch/.*?\".*?alt=\".*?\".*?src=\"(.*?)\".*?class="},
    {"param/NicoPatternTitle", "nico_pattern_title", K::Text, &P::nicoPatternTitle,
     L"<a href=\"watch/.*?\".*?alt=\"(.*?)\".*?src=\".*?\".*?class="},
    {"param/NicoPatternView", "nico_pattern_view", K::Text, &P::nicoPatternView,
     L"<strong>[0-9,]+:[0-9,]+</strong>.*?\n再生：<strong>([0-9,]*?)</strong>"},
    {"param/NicoPatternPubDate", "nico_pattern_pubdate", K::Text, &P::nicoPatternPubDate,
     L"<p class=\".*?\"><strong>([0-9]+/.*?)</strong>.*?<br>"},
    {"param/NicoPrefix", "nico_prefix", K::Text, &P::nicoPrefix, L"\u2010ニコニコ動画(9)"},
    {"param/NicoSearchPattern", "nico_search_pattern", K::WebAddress, &P::nicoSearchPattern,
     L"http://" QUIRVEL_HOST_NICO "/search/"},
    {"param/Search_Max_Page", "search_max_page", K::Text, &P::searchMaxPage, L"10"},
    {"param/Search_Max_Page_Nico", "search_max_page_nico", K::Text, &P::searchMaxPageNico, L"5"},
    {"param/NicoHeader", "nico_dl_header", K::Text, &P::nicoHeader, L"Referer: http://" QUIRVEL_HOST_PORTAL "/"},
    {"param/NicoThumbUrl", "nico_dl_thumb_url", K::WebAddress, &P::nicoThumbUrl,
     L"http://" QUIRVEL_HOST_NICO "/thumb_watch/"},
    {"param/NicoPlayKeyPattern", "nico_dl_playkey", K::Text, &P::nicoPlayKeyPattern, L"thumbPlayKey.*?'(.*?)'"},
    {"param/DevID", "dev_id", K::StoredOnly, nullptr, nullptr},
    {"param/Prefix", "prefix", K::StoredOnly, nullptr, nullptr},
    {"param/Search_Per_Page", "search_per_page", K::StoredOnly, nullptr, nullptr},
    {"param/YoutubeLoginPattern", "youtube_login_pattern", K::StoredOnly, nullptr, nullptr},
    {"param/YoutubeLoginForm", "youtube_login_form", K::StoredOnly, nullptr, nullptr},
    {"param/NicoLoginMail", "nico_login_mail", K::StoredOnly, nullptr, nullptr},
    {nullptr, "nico_login_pass", K::NeverStored, nullptr, nullptr},
    {"param/NicoMethod", "nico_dl_method", K::StoredOnly, nullptr, nullptr},
    {"param/NicoMovieTypePattern", "nico_dl_movietype", K::StoredOnly, nullptr, nullptr},
};

// Whether a stored value replaces its row's field.
bool TakesStoredValue(const ParamRow& row, const wxString& stored)
{
    // A key missing from the store leaves stored empty, so a missing key and an empty value both
    // keep the field as it is.
    if (stored.empty())
        return false;
    switch (row.kind) {
    case K::Text:
        return true;
    case K::WebAddress:
        return IsWebAddress(stored);
    case K::LoginAddress:
        return IsNicoLoginAddress(stored);
    // BuiltIn falls through to false: a description may write nicoDlUrl's key, but the field never
    // takes the stored value.
    case K::BuiltIn:
    case K::StoredOnly:
    case K::NeverStored:
        break;
    }
    return false;
}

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
    // Element children are passed over, so for <a><b/>x</a> the result is x.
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
    // latest_version is not in the table, but SetUpdateConfig writes it, so it counts; a table row
    // counts only when it has a key, which leaves out the password element.
    const ParamRow* row = FindRowByElement(name);
    return name == "latest_version" || (row && row->key);
}

// Whether every value the description would store is within MAX_STORED_VALUE_LENGTH.
bool StoredValuesFit(const wxXmlNode* root)
{
    // Only top-level elements are checked, which are the ones SetUpdateConfig may write. A single
    // such value of 4097 characters makes it return false before anything is cleared or written.
    for (const wxXmlNode* node = root->GetChildren(); node; node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && IsStoredElement(node->GetName()) &&
            ElementValue(node).length() > MAX_STORED_VALUE_LENGTH)
            return false;
    return true;
}

// A file that cannot be stat'ed, including a missing one, does not fit; one of exactly 1,048,576
// bytes does.
bool DescriptionSizeFits(const wxString& xmlPath)
{
    struct stat info;
    return ::stat(xmlPath.fn_str(), &info) == 0 && info.st_size <= UPDATE_DESCRIPTION_MAX_BYTES;
}

}  // namespace

// Only rows with a field have a default; the null defaults of the other rows are never assigned.
ServerDefinedParam::ServerDefinedParam()
{
    for (const ParamRow& row : kParamTable)
        if (row.field)
            this->*row.field = row.defaultText;
}

ServerDefinedParam::~ServerDefinedParam() = default;

void ServerDefinedParam::ReadConfigData()
{
    // Without a settings store the fields keep what they hold, which is the defaults on a first
    // call.
    if (!Config)
        return;
    for (const ParamRow& row : kParamTable) {
        if (!row.field)
            continue;
        wxString stored;
        Config->Read(row.key, &stored);
        if (TakesStoredValue(row, stored))
            this->*row.field = stored;
    }
}

bool ServerDefinedParam::SetUpdateConfig(const wxString& xmlPath, const wxString& currentVersion)
{
    // The size is checked before parsing, so an oversized file is never loaded.
    if (!Config || !DescriptionSizeFits(xmlPath))
        return false;
    // Read in one piece: within its bound, a description of any shape loads at once.
    wxXmlDocument doc;
    if (!LoadXmlDocument(xmlPath, doc))
        return false;
    const wxXmlNode* root = doc.GetRoot();
    // Every check comes before the update fields are cleared or anything is written, so a refused
    // description changes nothing.
    if (!root || root->GetName() != "downloader" || !StoredValuesFit(root))
        return false;

    // The lists hold only this description's items, because AppendItemValues only appends.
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
            // The running version is written beside the latest one each time a description names a
            // latest version.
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

    // The store is flushed before it is read again, so that ReadConfigData applies the new values
    // to this run.
    Config->Flush();
    ReadConfigData();
    // wxLogNull silences the toolkit's message if the file cannot be removed; the result stays
    // true because the values are already stored.
    wxLogNull quiet;
    wxRemoveFile(xmlPath);
    return true;
}

const ParamRow* ServerParamTable(size_t& count)
{
    count = WXSIZEOF(kParamTable);
    return kParamTable;
}

bool IsNicoLoginAddress(const wxString& address)
{
    const wxURI uri(address);
    // Scheme and host compare case-insensitively, and the port is not part of the host. So https
    // on that host with any port passes, while http, or https on any other host, fails.
    return uri.GetScheme().IsSameAs("https", false) &&
           uri.GetServer().IsSameAs(QUIRVEL_HOST_NICO_SECURE, false);
}
