#include "core/config_store.h"

#include "core/config_file_cleaning.h"

#include <wx/mstream.h>

#include <cerrno>
#include <unistd.h>

SettingsStore* Config = nullptr;

HeldSettingsStore::HeldSettingsStore(SettingsStore* opened) : store(opened)
{
    Config = opened;
}

HeldSettingsStore::~HeldSettingsStore()
{
    if (Config == store.get())
        Config = nullptr;
}

namespace {

// A stream that lives to the end of the expression that made it.
wxInputStream& Stream(wxMemoryInputStream&& stream)
{
    return stream;
}

// The settings hold mail addresses and watch addresses: a file made anew is the
// user's alone; one that exists keeps the mode it has.
FileResult ReplaceSettingsFile(const wxString& path, const std::string& text)
{
    return ReplaceWholeFile(path, text, 0600);
}

}  // namespace

SettingsStore::SettingsStore(const wxString& path) : SettingsStore(path, [&path] {
    FileText text;
    text.opened = ReadWholeFile(path, text.bytes);
    text.cleaned = CleanConfigText(text.bytes);
    return text;
}())
{
}

SettingsStore::SettingsStore(const wxString& path, const FileText& text)
    : wxFileConfig(Stream(wxMemoryInputStream(text.cleaned.data(), text.cleaned.size())), wxConvUTF8),
      path(path),
      opened(text.opened)
{
    // A damaged file is put right at once, as it is read.
    const bool putRight = opened && text.cleaned != text.bytes && ReplaceSettingsFile(path, text.cleaned);
    const std::string& held = putRight ? text.cleaned : text.bytes;
    stored.Add(held.data(), held.size());
}

SettingsStore::~SettingsStore()
{
    Save();
}

FileResult SettingsStore::Save()
{
    if (!opened && !opened.Missing())
        return FileResult();  // said at the start: this session's settings are not kept in it
    wxMemoryOutputStream out;
    wxFileConfig::Save(out, wxConvUTF8);
    const size_t size = size_t(out.GetLength());
    std::string text(size, '\0');
    if (size)
        out.CopyTo(&text[0], size);
    TextDigest digest;
    digest.Add(text.data(), text.size());
    if (digest == stored)
        return FileResult();
    const FileResult saved = ReplaceSettingsFile(path, text);
    if (saved)
        stored = digest;
    return saved;
}

bool SettingsStore::Flush(bool)
{
    return bool(Save());
}

bool SettingsStore::DeleteAll()
{
    wxFileConfig::DeleteAll();
    stored = TextDigest();
    return ::unlink(path.fn_str()) == 0 || errno == ENOENT;
}
