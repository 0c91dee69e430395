// Fixed folders, temporary files and the reading of fetched text.
#include "core/file_helpers.h"

#include "core/process_runners.h"
#include "core/shell_words.h"

#include <wx/convauto.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/textfile.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

wxString TempDir()
{
    return wxS("./temp/");
}

wxString DataDir()
{
    return wxS("./data/");
}

wxString FFMpeg()
{
    return wxS("./cores_macosx/ffmpeg");
}

bool EnsureTempDir()
{
    const wxString folder = RemoveSep(TempDir());
    const wxCharBuffer name = folder.fn_str();
    if (::mkdir(name.data(), 0700) == 0)
        return ::chmod(name.data(), 0700) == 0;  // exactly 0700, whatever the umask
    if (errno != EEXIST)
        return false;
    struct stat info;
    if (::lstat(name.data(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;  // a symbolic link or a file in its place is not our folder
    if ((info.st_mode & 07777) != 0700 && info.st_uid == ::geteuid())
        ::chmod(name.data(), 0700);
    return true;
}

int TempFile::m_count = 0;

TempFile::TempFile(const wxString& extension)
    : path(TempDir() + wxString::Format(wxS("_tmp.%d_%d.%s"), static_cast<int>(::getpid()), m_count, extension))
{
    ++m_count;
}

TempFile::~TempFile()
{
    // Removes the file if one exists at the path; failures are ignored.
    ::unlink(path.fn_str());
}

SecretBodyFile::SecretBodyFile(const wxString& body) : SecretBodyFile(body.utf8_string()) {}

SecretBodyFile::SecretBodyFile(const std::string& body) : file(wxS("body"))
{
    EnsureTempDir();
    const int fd = ::open(file.GetValue().fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    bool written = ::fchmod(fd, 0600) == 0;
    const char* data = body.data();
    size_t left = body.size();
    while (written && left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            written = false;
            break;
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::close(fd) != 0)
        written = false;
    ok = written;
}

wxString AddSep(const wxString& path)
{
    if (!path.empty() && path.Last() == wxS('/'))
        return path;
    return path + wxS("/");
}

wxString RemoveSep(const wxString& path)
{
    if (!path.empty() && path.Last() == wxS('/'))
        return path.Left(path.length() - 1);
    return path;
}

wxString GetCommandNameFromPath(const wxString& commandLine)
{
    // The program the shell runs, split as a file path (what wxSplitPath does): its
    // name without folder and without the extension after the last dot.
    wxString folder, name, extension;
    wxFileName::SplitPath(ShellProgram(commandLine), &folder, &name, &extension, wxPATH_UNIX);
    return name;
}

bool GetUTF8Text(const wxString& path, wxString& out)
{
    out.clear();
    // A missing file is an unreadable one: nothing is run and no empty file is left.
    if (!wxFileExists(path))
        return false;

    const wxString cleaned = path + wxS(".tmp");
    // Drops every byte sequence that is not valid UTF-8; the result is not examined.
    SyncExecute(iConvCommon() + wxS("-c -f UTF-8 -t UTF-8 ") + ShellQuote(path) + wxS(" > ") + ShellQuote(cleaned));
    ::rename(cleaned.fn_str(), path.fn_str());  // a failure is ignored

    wxLogNull quiet;  // an unreadable file is an answer, not a pop-up
    wxTextFile file;
    if (!file.Open(path, wxConvUTF8))
        return false;
    // Line ends LF, CR LF and a lone CR all end a line.
    size_t total = 0;
    for (size_t i = 0; i < file.GetLineCount(); ++i)
        total += file[i].length() + 1;
    out.reserve(total);
    for (size_t i = 0; i < file.GetLineCount(); ++i) {
        out += file[i];
        out += wxS('\n');
    }
    return true;
}

bool WriteWholeFile(const wxString& path, const wxString& text)
{
    wxFile file;
    if (!file.Create(path, true))
        return false;
    const wxScopedCharBuffer bytes = text.utf8_str();
    return file.Write(bytes.data(), bytes.length()) == bytes.length() && file.Close();
}

bool ReadFirstLine(const wxString& path, wxString& line)
{
    line.clear();
    wxLogNull quiet;  // a missing file is an answer
    wxTextFile file;
    if (!wxFileExists(path) || !file.Open(path, wxConvAuto()) || file.GetLineCount() == 0)
        return false;
    line = file[0];
    return true;
}

wxString ReadRawBytes(const wxString& path)
{
    wxLogNull quiet;
    wxFile file;
    if (!wxFileExists(path) || !file.Open(path))
        return wxString();
    wxString text;
    char buffer[65536];
    ssize_t count;
    while ((count = file.Read(buffer, sizeof buffer)) > 0)
        text.append(wxString(buffer, wxConvISO8859_1, size_t(count)));
    return text;
}

const wxString scriptfile(wxS("_sync.scpt"));
const wxString UrlFile(wxS("_sync-url.txt"));
const wxString TitleFilePath(wxS("_sync-title.txt"));
const wxString TitleFile(wxS("_sync-title.utf8.txt"));
