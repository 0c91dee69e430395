// The one builder of curl command lines.
#include "core/curl_request.h"

#include "core/curl_common.h"
#include "core/file_helpers.h"
#include "core/process_runners.h"

#include <wx/tokenzr.h>

#include <sys/stat.h>

bool PageWithinLimit(const wxString& path)
{
    // curl refuses only answers that announce their length; one sent without can
    // still grow past the limit.
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && info.st_size <= PAGE_MAX_BYTES;
}

namespace {

CurlWord Number(long long number)
{
    return FixedWord(wxString::Format(wxS("%lld"), number));
}

// The words as the shell line writes them, a blank between two.
wxString ShellText(const std::vector<CurlWord>& words)
{
    wxString text;
    for (const CurlWord& word : words)
        text << (text.empty() ? wxS("") : wxS(" ")) << word.shell;
    return text;
}

void AppendArguments(std::vector<wxString>& arguments, const std::vector<CurlWord>& words)
{
    for (const CurlWord& word : words)
        arguments.push_back(word.argument);
}

}  // namespace

CurlRequest::CurlRequest(Kind kind) : limited(kind == PAGE_FETCH), limits(PAGE_LIMITS) {}

CurlRequest::CurlRequest(const FetchLimits& limits) : limited(true), limits(limits) {}

CurlRequest& CurlRequest::Add(const wxString& option)
{
    words.push_back(FixedWord(option));
    return *this;
}

CurlRequest& CurlRequest::Add(const wxString& option, const wxString& value)
{
    Add(option);
    words.push_back(ValueWord(value));
    return *this;
}

CurlRequest& CurlRequest::Address(const wxString& address)
{
    words.push_back(ValueWord(address));
    return *this;
}

CurlRequest& CurlRequest::Follow()
{
    return Add(wxS("-L"));
}

CurlRequest& CurlRequest::Output(const wxString& file)
{
    return Add(wxS("-o"), file);
}

CurlRequest& CurlRequest::SendCookies(const wxString& fileOrPair)
{
    return Add(wxS("-b"), fileOrPair);
}

CurlRequest& CurlRequest::StoreCookies(const wxString& file)
{
    return Add(wxS("-c"), file);
}

CurlRequest& CurlRequest::Referer(const wxString& address)
{
    return Add(wxS("-e"), address);
}

CurlRequest& CurlRequest::Body(const wxString& body)
{
    return Add(wxS("-d"), body);
}

CurlRequest& CurlRequest::BodyFile(const SecretBodyFile& file)
{
    // curl's read-body-from-file form: the at sign, then the path.
    Add(wxS("-d"));
    words.push_back({wxS("@") + ShellQuote(file.GetValue()), wxS("@") + file.GetValue()});
    return *this;
}

CurlRequest& CurlRequest::Range(const wxString& bytes)
{
    return Add(wxS("-r"), bytes);
}

CurlRequest& CurlRequest::FailOnHttpError()
{
    return Add(wxS("-f"));
}

CurlRequest& CurlRequest::NoProgressMeter()
{
    return Add(wxS("-sS"));
}

CurlRequest& CurlRequest::FixedOptions(const wxString& options)
{
    for (const wxString& word : wxStringTokenize(options, wxS(" "), wxTOKEN_STRTOK))
        Add(word);
    return *this;
}

std::vector<CurlWord> CurlRequest::LimitWords() const
{
    // curl's own cap holds only for an announced length; the file-size limit cuts any
    // answer one byte past it (curl then ends by its signal, a failed fetch, without a
    // core file), so that a cut file is also told by its size.
    if (!limited)
        return {};
    return {FixedWord(wxS("/usr/bin/prlimit")), FixedWord(wxS("--core=0")),
            FixedWord(wxString::Format(wxS("--fsize=%lld"), limits.maxBytes + 1))};
}

std::vector<CurlWord> CurlRequest::AfterCommon() const
{
    std::vector<CurlWord> after{FixedWord(wxS("-g"))};
    if (limited) {
        after.insert(after.end(), {FixedWord(wxS("--connect-timeout")), Number(limits.connectSeconds),
                                   FixedWord(wxS("-y")), Number(limits.stallSeconds), FixedWord(wxS("-Y")),
                                   Number(limits.stallSpeed)});
        if (limits.totalSeconds > 0)
            after.insert(after.end(), {FixedWord(wxS("-m")), Number(limits.totalSeconds)});
        after.insert(after.end(), {FixedWord(wxS("--max-filesize")), Number(limits.maxBytes)});
    }
    after.insert(after.end(), words.begin(), words.end());
    return after;
}

wxString CurlRequest::CommandLine() const
{
    const wxString head = ShellText(LimitWords());
    return (head.empty() ? head : head + wxS(' ')) + CurlCommon() + ShellText(AfterCommon());
}

std::vector<wxString> CurlRequest::Arguments() const
{
    std::vector<wxString> arguments;
    AppendArguments(arguments, LimitWords());
    AppendArguments(arguments, CurlCommonWords());
    AppendArguments(arguments, AfterCommon());
    return arguments;
}
