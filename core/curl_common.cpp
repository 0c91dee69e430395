// The prefix of every curl command line.
#include "core/curl_common.h"

#include "core/file_helpers.h"
#include "core/process_runners.h"
#include "core/proxy_credentials.h"

#include <wx/filefn.h>

#include <memory>
#include <sys/stat.h>

const wxString UA(wxS("\"Mozilla/5.0\""));
wxString PROXY;

namespace {

// The config file that hands curl the proxy's credentials, written for one set of
// them. It is written again when it has gone (the temporary folder cleared) and
// replaced when the credentials change.
class ProxyCredentialsFile {
public:
    // The file's path, or empty when the credentials are empty or the file cannot
    // be written (the proxy then asks for them, and the request fails).
    wxString PathFor(const wxString& credentials)
    {
        if (file && (credentials != written || !file->IsOk() || !StillThere()))
            file.reset();
        written = credentials;
        if (credentials.empty())
            return wxString();
        if (!file)
            file = std::make_unique<SecretBodyFile>(CurlConfigLine(wxS("proxy-user"), credentials));
        return file->IsOk() ? file->GetValue() : wxString();
    }

private:
    bool StillThere() const
    {
        struct stat info;
        return ::lstat(file->GetValue().fn_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    wxString written;
    std::unique_ptr<SecretBodyFile> file;
};

// Never destroyed: at the end of the process the toolkit that names the file is gone
// already. The main window's close clears ./temp, the file with it.
ProxyCredentialsFile& ProxyCredentials()
{
    static auto* const file = new ProxyCredentialsFile();
    return *file;
}

}  // namespace

CurlWord FixedWord(const wxString& word)
{
    return {word, word};
}

CurlWord ValueWord(const wxString& value)
{
    return {ShellQuote(value), value};
}

std::vector<CurlWord> CurlCommonWords()
{
    std::vector<CurlWord> words{FixedWord(wxFileExists(wxS("/usr/bin/curl")) ? wxS("/usr/bin/curl") : wxS("curl"))};
    const ProxyParts proxy = SplitProxySetting(PROXY);
    const wxString credentials = ProxyCredentials().PathFor(proxy.credentials);
    if (!PROXY.empty())
        words.insert(words.end(), {FixedWord(wxS("-x")), ValueWord(proxy.address)});
    if (!credentials.empty())
        words.insert(words.end(), {FixedWord(wxS("-K")), ValueWord(credentials)});
    words.insert(words.end(), {FixedWord(wxS("-A")), {UA, wxS("Mozilla/5.0")}});
    return words;
}

wxString CurlCommon()
{
    // "/usr/bin/curl " and then " -x 'proxy'", " -A \"Mozilla/5.0\"" and a blank.
    const std::vector<CurlWord> words = CurlCommonWords();
    wxString prefix = words.front().shell + wxS(' ');
    for (size_t i = 1; i + 1 < words.size(); i += 2)
        prefix << wxS(' ') << words[i].shell << wxS(' ') << words[i + 1].shell;
    return prefix + wxS(' ');
}
