// Folders, temporary files and file text; the secret request body.
#include "core/curl_request.h"
#include "core/file_helpers.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Converts a toolkit string to UTF-8 bytes so that paths and texts compare with the std::string
// values that ReadFile and TempPath give.
std::string Narrow(const wxString& text)
{
    return std::string(text.utf8_str());
}

// Builds the name a TempFile is expected to get, ./temp/_tmp.<process id>_<counter>.<extension>;
// for process 4711, counter 3 and "html" that is ./temp/_tmp.4711_3.html.
std::string TempPath(int count, const char* extension)
{
    return "./temp/_tmp." + std::to_string(::getpid()) + "_" + std::to_string(count) + "." + extension;
}

// Each test in its own scratch bundle, with ./temp/ present.
class FileHelpers : public testing::Test {
protected:
    // Every fixture test starts with ./temp/ made, because the temporary files and the secret body
    // file are put there; a failed assertion here stops the test before its body runs.
    void SetUp() override { ASSERT_TRUE(EnsureTempDir()); }
    ScratchBundle bundle;
};

}  // namespace

TEST_F(FileHelpers, FixedPaths)
{
    EXPECT_EQ(TempDir(), wxS("./temp/"));
    EXPECT_EQ(DataDir(), wxS("./data/"));
    EXPECT_EQ(FFMpeg(), wxS("./cores_macosx/ffmpeg"));
    EXPECT_EQ(iConvCommon(), wxS("/usr/bin/iconv "));
}

TEST_F(FileHelpers, TempDirIsMadeReadableByTheUserAlone)
{
    // Removes the folder the fixture made so that EnsureTempDir has to create it; rmdir succeeds
    // only because the folder is still empty.
    ASSERT_EQ(::rmdir("./temp"), 0);
    ASSERT_TRUE(EnsureTempDir());
    struct stat info;
    ASSERT_EQ(::stat("./temp", &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type,
    // so only an exact 0700 passes.
    EXPECT_EQ(info.st_mode & 07777, 0700u);
    // Again, with the folder present (and a looser mode put back to 0700).
    ASSERT_EQ(::chmod("./temp", 0755), 0);
    EXPECT_TRUE(EnsureTempDir());
    ASSERT_EQ(::stat("./temp", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700u);
}

TEST_F(FileHelpers, TempDirRefusesAFileInItsPlace)
{
    ASSERT_EQ(::rmdir("./temp"), 0);
    // A plain file named ./temp must make EnsureTempDir fail rather than be used; the unlink
    // afterwards removes it again.
    WriteFile("./temp", "not a folder");
    EXPECT_FALSE(EnsureTempDir());
    ASSERT_EQ(::unlink("./temp"), 0);
}

TEST_F(FileHelpers, TempFileNamesAndCounter)
{
    // m_count is static and shared by every test in the process, so expected names are taken
    // relative to its value at the start, not from zero.
    const int first = TempFile::m_count;
    {
        TempFile html(wxS("html"));
        TempFile txt(wxS("txt"));
        // Two objects made one after the other take consecutive counter values, first and first +
        // 1.
        EXPECT_EQ(Narrow(html.GetValue()), TempPath(first, "html"));
        EXPECT_EQ(Narrow(txt.GetValue()), TempPath(first + 1, "txt"));
        EXPECT_EQ(TempFile::m_count, first + 2);
        // The constructor creates no file.
        EXPECT_FALSE(FileExists(TempPath(first, "html")));
    }
    // The counter never goes back, also after the objects are deleted.
    TempFile next(wxS("xml"));
    EXPECT_EQ(Narrow(next.GetValue()), TempPath(first + 2, "xml"));
}

TEST_F(FileHelpers, TempFileRemovesItsFile)
{
    std::string path;
    {
        TempFile file(wxS("html"));
        path = Narrow(file.GetValue());
        // The test writes the file, not TempFile, so the destructor is the only thing left that
        // can remove it.
        WriteFile(path, "<html></html>");
        ASSERT_TRUE(FileExists(path));
    }
    EXPECT_FALSE(FileExists(path));
    // Deleting one whose file was never written does nothing.
    { TempFile unused(wxS("txt")); }
}

TEST_F(FileHelpers, SecretBodyFileIsTheUsersAloneAndGoesWithTheObject)
{
    // The body holds a password; the test checks that it reaches curl only through the file and
    // never on the command line.
    const wxString body = wxS("mail_tel=a%40b.example&password=s3cr%27t");
    std::string path;
    {
        SecretBodyFile secret(body);
        ASSERT_TRUE(secret.IsOk());
        path = Narrow(secret.GetValue());
        // rfind with position 0 tests for a prefix: it returns 0 only when the path starts with
        // ./temp/_tmp..
        EXPECT_EQ(path.rfind("./temp/_tmp.", 0), 0u);
        struct stat info;
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        // Mode 0600 means only the owning user can read or write the body while it exists.
        EXPECT_EQ(info.st_mode & 07777, 0600u);
        EXPECT_EQ(ReadFile(path), Narrow(body));
        const wxString request = CurlRequest(CurlRequest::PAGE_FETCH).BodyFile(secret).CommandLine();
        // The request names the file in curl's -d @file form, quoted for the shell, so the body
        // text itself never appears among the arguments.
        EXPECT_TRUE(request.EndsWith(" -d @'" + path + "'")) << request;
        EXPECT_FALSE(request.Contains(wxS("password")));
    }
    EXPECT_FALSE(FileExists(path));
}

TEST_F(FileHelpers, SecretBodyFileDoesNotWriteThroughALink)
{
    // Something already at the next path (here a link to another file) is not opened.
    const std::string next = TempPath(TempFile::m_count, "body");
    WriteFile("./victim.txt", "untouched");
    // The link target is relative to ./temp, so it points at ./victim.txt beside the temp folder.
    ASSERT_EQ(::symlink("../victim.txt", next.c_str()), 0);
    {
        SecretBodyFile secret(wxS("password=x"));
        EXPECT_FALSE(secret.IsOk());
    }
    // The victim keeps its text, so the failed object wrote nothing through the link.
    EXPECT_EQ(ReadFile("./victim.txt"), "untouched");
}

TEST(PathHelpers, AddSep)
{
    EXPECT_EQ(AddSep(wxS("/Users/me/Movies")), wxS("/Users/me/Movies/"));
    EXPECT_EQ(AddSep(wxS("/Users/me/Movies/")), wxS("/Users/me/Movies/"));
    // An empty path gets a lone separator.
    EXPECT_EQ(AddSep(wxString()), wxS("/"));
    EXPECT_EQ(AddSep(wxS("/")), wxS("/"));
}

TEST(PathHelpers, RemoveSep)
{
    EXPECT_EQ(RemoveSep(wxS("./temp/")), wxS("./temp"));
    // Only one trailing separator is removed per call.
    EXPECT_EQ(RemoveSep(wxS("./temp//")), wxS("./temp/"));
    EXPECT_EQ(RemoveSep(wxS("./temp")), wxS("./temp"));
    // The root loses its only character and becomes empty.
    EXPECT_EQ(RemoveSep(wxS("/")), wxString());
    EXPECT_EQ(RemoveSep(wxString()), wxString());
}

TEST(PathHelpers, GetCommandNameFromPath)
{
    EXPECT_EQ(GetCommandNameFromPath(wxS("./cores_macosx/ffmpeg -i \"in.flv\" -y \"out.mp4\"")), wxS("ffmpeg"));
    EXPECT_EQ(GetCommandNameFromPath(wxS("./Snap -vid=Quirvel -w=160")), wxS("Snap"));
    // Only the last extension is dropped from the base name, so x.tar.gz gives x.tar.
    EXPECT_EQ(GetCommandNameFromPath(wxS("./tools/x.tar.gz -v")), wxS("x.tar"));
    EXPECT_EQ(GetCommandNameFromPath(wxS("ffmpeg")), wxS("ffmpeg"));
    EXPECT_EQ(GetCommandNameFromPath(wxS("../Trackdrop.app/Contents/MacOS/Trackdrop mp4")), wxS("Trackdrop"));
    EXPECT_EQ(GetCommandNameFromPath(wxString()), wxString());
    // The program the shell runs, a quoted blank and all.
    EXPECT_EQ(GetCommandNameFromPath(wxS("'./my tools/ffmpeg' -i x")), wxS("ffmpeg"));
}

TEST_F(FileHelpers, GetUTF8TextDropsAnInvalidByteFromTextAndFile)
{
    const std::string path = "./temp/page.html";
    // The \xff byte can start no UTF-8 sequence; the rest of the text is valid.
    WriteFile(path, "caf\xc3\xa9 \xff\xe5\x8b\x95\xe7\x94\xbb\nend");
    wxString text;
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    EXPECT_EQ(text, wxS("caf\u00e9 \u52d5\u753b\nend\n"));
    // GetUTF8Text also rewrites the file on disk without the invalid byte, and leaves no .tmp file
    // behind from doing so.
    EXPECT_EQ(ReadFile(path), "caf\xc3\xa9 \xe5\x8b\x95\xe7\x94\xbb\nend");
    EXPECT_FALSE(FileExists(path + ".tmp"));
}

TEST_F(FileHelpers, GetUTF8TextEndsTheLastLine)
{
    const std::string path = "./temp/last.txt";
    WriteFile(path, "one\ntwo");
    wxString text;
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    // A missing final newline is added to the text read, not to the file.
    EXPECT_EQ(text, wxS("one\ntwo\n"));
    WriteFile(path, "one\n\nthree\n");
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    EXPECT_EQ(text, wxS("one\n\nthree\n"));
}

TEST_F(FileHelpers, GetUTF8TextLineEnds)
{
    const std::string path = "./temp/ends.txt";
    WriteFile(path, "dos\r\nmac\runix\nlast");
    wxString text;
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    // CR LF and a lone CR both become LF.
    EXPECT_EQ(text, wxS("dos\nmac\nunix\nlast\n"));
}

TEST_F(FileHelpers, GetUTF8TextOfAnEmptyFile)
{
    const std::string path = "./temp/empty.txt";
    WriteFile(path, "");
    wxString text = wxS("old");
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    // An empty file gives an empty text, not one holding a lone newline, and the old contents of
    // text are cleared.
    EXPECT_EQ(text, wxString());
}

TEST_F(FileHelpers, GetUTF8TextOfAMissingFile)
{
    wxString text = wxS("old");
    EXPECT_FALSE(GetUTF8Text(wxS("./temp/missing.html"), text));
    // On failure the output is cleared as well, so a caller never sees the previous text; nothing
    // is created in the missing file's place.
    EXPECT_EQ(text, wxString());
    EXPECT_FALSE(FileExists("./temp/missing.html"));
    EXPECT_FALSE(FileExists("./temp/missing.html.tmp"));
}

TEST_F(FileHelpers, GetUTF8TextOfAPathWithQuotesAndBlanks)
{
    // A path with an apostrophe and a blank must still be read and cleaned like any other.
    const std::string path = "./temp/it's a page.html";
    WriteFile(path, "x\xfey\n");
    wxString text;
    ASSERT_TRUE(GetUTF8Text(wxString::FromUTF8(path), text));
    EXPECT_EQ(text, wxS("xy\n"));
}
