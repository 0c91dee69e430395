// The one builder of curl command lines.
#include "core/curl_request.h"

#include "core/curl_common.h"
#include "core/file_helpers.h"
#include "core/process_runners.h"

#include <sys/stat.h>

bool PageWithinLimit(const wxString& path)
{
    // curl refuses only answers that announce their length; one sent without can
    // still grow past the limit.
    struct stat info;
    return ::stat(path.fn_str(), &info) == 0 && info.st_size <= PAGE_MAX_BYTES;
}

CurlRequest::CurlRequest(Kind kind, Reader reader)
    : limited(kind == PAGE_FETCH), limits(PAGE_LIMITS), reader(reader)
{
}

CurlRequest::CurlRequest(const FetchLimits& limits, Reader reader) : limited(true), limits(limits), reader(reader) {}

wxString CurlRequest::Quote(const wxString& value) const
{
    if (reader == SHELL)
        return ShellQuote(value);
    return wxS("\"") + ShellQuoteInsideDoubleQuotes(value) + wxS("\"");
}

CurlRequest& CurlRequest::Add(const wxString& piece)
{
    pieces.push_back(piece);
    return *this;
}

CurlRequest& CurlRequest::Address(const wxString& address)
{
    return Add(Quote(address));
}

CurlRequest& CurlRequest::Follow()
{
    return Add(wxS("-L"));
}

CurlRequest& CurlRequest::Output(const wxString& file)
{
    return Add(wxS("-o ") + Quote(file));
}

CurlRequest& CurlRequest::SendCookies(const wxString& fileOrPair)
{
    return Add(wxS("-b ") + Quote(fileOrPair));
}

CurlRequest& CurlRequest::StoreCookies(const wxString& file)
{
    return Add(wxS("-c ") + Quote(file));
}

CurlRequest& CurlRequest::Referer(const wxString& address)
{
    return Add(wxS("-e ") + Quote(address));
}

CurlRequest& CurlRequest::Body(const wxString& body)
{
    return Add(wxS("-d ") + Quote(body));
}

CurlRequest& CurlRequest::BodyFile(const SecretBodyFile& file)
{
    // curl's read-body-from-file form: the at sign, then the path.
    return Add(wxS("-d @") + Quote(file.GetValue()));
}

CurlRequest& CurlRequest::Range(const wxString& bytes)
{
    return Add(wxS("-r ") + Quote(bytes));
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
    return Add(options);
}

wxString CurlRequest::LimitedHead() const
{
    // curl's own cap holds only for an announced length; the file-size limit cuts any
    // answer one byte past it (curl then ends by its signal, a failed fetch, without a
    // core file), so that a cut file is also told by its size.
    wxString head;
    head << wxS("/usr/bin/prlimit --core=0 --fsize=") << limits.maxBytes + 1 << wxS(' ') << CurlCommon() << wxS("-g")
         << wxS(" --connect-timeout ") << limits.connectSeconds << wxS(" -y ") << limits.stallSeconds << wxS(" -Y ")
         << limits.stallSpeed;
    if (limits.totalSeconds > 0)
        head << wxS(" -m ") << limits.totalSeconds;
    head << wxS(" --max-filesize ") << limits.maxBytes;
    return head;
}

wxString CurlRequest::CommandLine() const
{
    wxString line = limited ? LimitedHead() : CurlCommon() + wxS("-g");
    for (const wxString& piece : pieces)
        line << wxS(' ') << piece;
    return line;
}
