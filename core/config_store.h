// The program's settings store, opened and owned by the main window; null while
// no window holds it. GUI thread only.
#pragma once

#include "core/whole_file.h"

#include <wx/fileconf.h>

#include <memory>
#include <string>

// The toolkit's file configuration on one file that it never writes itself: the file
// is read as UTF-8 (a line that is not, or that the toolkit would stumble on, is
// dropped, see CleanConfigText, and the file put right at once) and saved as a whole
// through ReplaceWholeFile. The toolkit's own writer removed the old file before it
// renamed the new one in and showed boxes of its own when it failed.
class SettingsStore : public wxFileConfig {
public:
    explicit SettingsStore(const wxString& path);
    // Saves what was not saved; a failure then goes unsaid.
    ~SettingsStore() override;

    // How the file was read: missing at a first start; a file that exists but could
    // not be read is left as it is for the whole session.
    FileResult Opened() const { return opened; }
    // Replaces the file when the store's text differs from what it holds.
    FileResult Save();
    bool Flush(bool currentOnly = false) override;
    // Also removes the file.
    bool DeleteAll() override;

private:
    struct FileText {
        FileResult opened;
        std::string bytes, cleaned;
    };
    SettingsStore(const wxString& path, const FileText& text);

    wxString path;
    FileResult opened;
    TextDigest stored;  // of what the file holds
};

extern SettingsStore* Config;

// Owns the one settings store and points Config at it while it lives; freeing it
// saves what was not saved (SettingsStore's destructor) and leaves Config null.
class HeldSettingsStore {
public:
    explicit HeldSettingsStore(SettingsStore* store);
    ~HeldSettingsStore();
    HeldSettingsStore(const HeldSettingsStore&) = delete;
    HeldSettingsStore& operator=(const HeldSettingsStore&) = delete;

private:
    std::unique_ptr<SettingsStore> store;
};
