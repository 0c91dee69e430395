// Saved passwords, kept out of the settings file. Items are named by the password's
// settings key. GUI thread only; the Secret Service calls block while it answers.
#pragma once

#include <wx/string.h>

class CredentialStore {
public:
    virtual ~CredentialStore() = default;

    // The saved password, empty when there is none or the store cannot be reached.
    virtual wxString Load(const wxString& key) = 0;
    // Saves the password; an empty password removes the item. False when not kept.
    virtual bool Store(const wxString& key, const wxString& password) = 0;
    virtual bool Remove(const wxString& key) = 0;
};

// The Secret Service of the session bus (libsecret), one schema with the attribute
// "key". Without a session bus (DBUS_SESSION_BUS_ADDRESS unset) it never starts one:
// nothing is loaded or kept.
class SecretServiceStore : public CredentialStore {
public:
    wxString Load(const wxString& key) override;
    bool Store(const wxString& key, const wxString& password) override;
    bool Remove(const wxString& key) override;

    // Whether a session bus is there to ask.
    static bool HasSessionBus();
};

