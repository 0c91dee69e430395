// Fixed folders of the program, temporary files and the reading of fetched text.
// Paths are relative to the working directory (the bundle's Contents/MacOS).
#pragma once

#include "core/iconv_common.h"

#include <wx/string.h>

#include <string>

wxString TempDir();      // "./temp/"
wxString DataDir();      // "./data/"
wxString FFMpeg();       // "./cores_macosx/ffmpeg"

// Creates ./temp/ (mode 0700: it holds cookies and request bodies) when missing.
bool EnsureTempDir();

// A unique file name in ./temp/ that removes its file when deleted.
class TempFile {
public:
    explicit TempFile(const wxString& extension);
    virtual ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    wxString GetValue() const { return path; }

    static int m_count;

private:
    wxString path;
};

// A request body that holds a password or mail address: a TempFile written by the
// program itself, created exclusively with mode 0600, removed with the object.
class SecretBodyFile {
public:
    explicit SecretBodyFile(const wxString& body);  // written in UTF-8
    explicit SecretBodyFile(const std::string& body);  // written as these bytes
    bool IsOk() const { return ok; }
    wxString GetValue() const { return file.GetValue(); }

private:
    TempFile file;
    bool ok = false;
};

wxString AddSep(const wxString& path);
wxString RemoveSep(const wxString& path);
wxString GetCommandNameFromPath(const wxString& commandLine);

// Cleans a fetched file in place with iconv and reads it as UTF-8 lines, each
// followed by "\n". False when the file cannot be opened.
bool GetUTF8Text(const wxString& path, wxString& out);

// Replaces the file as a whole with the text in UTF-8, without byte-order mark.
bool WriteWholeFile(const wxString& path, const wxString& text);
// The file's first line, read with automatic encoding detection (UTF-8 unless a
// byte-order mark says otherwise). False when it is missing, unreadable or empty.
bool ReadFirstLine(const wxString& path, wxString& line);
// The file's bytes, each as one character 0..255; empty when it cannot be read.
wxString ReadRawBytes(const wxString& path);

// The files of the browser sync, in ./temp/.
extern const wxString scriptfile;     // "_sync.scpt", the sync script
extern const wxString UrlFile;        // "_sync-url.txt", Safari's address
extern const wxString TitleFilePath;  // "_sync-title.txt", Safari's raw title
extern const wxString TitleFile;      // "_sync-title.utf8.txt", the converted title
