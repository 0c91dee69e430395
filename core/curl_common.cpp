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

// The config file that hands curl the proxy's account, written for one account. It
// is written again when it has gone (the temporary folder cleared) and replaced when
// the account changes.
class ProxyCredentialsFile {
public:
    // The file's path, or empty when there is no account or the file cannot be
    // written (the proxy then asks for one, and the request fails).
    wxString PathFor(const std::string& account)
    {
        if (file && (account != written || !file->IsOk() || !StillThere()))
            file.reset();
        written = account;
        if (account.empty())
            return wxString();
        if (!file)
            file = std::make_unique<SecretBodyFile>(CurlConfigLine("proxy-user", account));
        return file->IsOk() ? file->GetValue() : wxString();
    }

    void Remove()
    {
        file.reset();
        written.clear();
    }

private:
    bool StillThere() const
    {
        struct stat info;
        return ::lstat(file->GetValue().fn_str(), &info) == 0 && S_ISREG(info.st_mode);
    }

    std::string written;
    std::unique_ptr<SecretBodyFile> file;
};

// Never destroyed: at the end of the process the toolkit that names the file is gone
// already. Every end of the program removes the file first (RemoveProxyCredentialsFile).
ProxyCredentialsFile& ProxyCredentials()
{
    static auto* const file = new ProxyCredentialsFile();
    return *file;
}

// The account of the setting, empty for none and for one that curl could not be
// given whole.
std::string AccountOf(const ProxyParts& proxy)
{
    std::string account;
    if (!proxy.userInfo.empty())
        ProxyAccount(proxy.userInfo, account);
    return account;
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
    const wxString credentials = ProxyCredentials().PathFor(AccountOf(proxy));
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

void RemoveProxyCredentialsFile()
{
    ProxyCredentials().Remove();
}
