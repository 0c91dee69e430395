/*
 * Passwords are kept in the Secret Service through libsecret's blocking calls, with every item
 * under one schema and found by its "key" attribute. Each call first checks for a session bus
 * address, so none of them starts a bus. Without one, Load gives an empty string and Store and
 * Remove give false. Errors are only freed and show up as an empty or false result.
 */
#include "app/credential_store.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace {

const SecretSchema* PasswordSchema()
{
    // The attribute list ends with an entry whose name is null, which is how libsecret finds its
    // end.
    static const SecretSchema schema = {
        "example.quirvel.Quirvel3ForiPad.Password",
        SECRET_SCHEMA_NONE,
        {
            {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// The service's own error text is the only report: a failure means "not kept".
void Drop(GError* error)
{
    if (error)
        g_error_free(error);
}

}  // namespace

bool SecretServiceStore::HasSessionBus()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

wxString SecretServiceStore::Load(const wxString& key)
{
    if (!HasSessionBus())
        return wxString();
    GError* error = nullptr;
    // The trailing nullptr ends the attribute arguments. The key is passed as UTF-8.
    gchar* password = secret_password_lookup_sync(PasswordSchema(), nullptr, &error, "key",
                                                  static_cast<const char*>(key.utf8_str()), nullptr);
    Drop(error);
    if (!password)
        return wxString();
    wxString result = wxString::FromUTF8(password);
    // The copy is made first, then libsecret's buffer is freed with its own free call.
    secret_password_free(password);
    return result;
}

bool SecretServiceStore::Store(const wxString& key, const wxString& password)
{
    // An empty password turns into a removal, so an empty value is never stored.
    if (password.empty())
        return Remove(key);
    if (!HasSessionBus())
        return false;
    const wxString label = "Quirvel3ForiPad " + key;
    GError* error = nullptr;
    gboolean stored = secret_password_store_sync(
        PasswordSchema(), SECRET_COLLECTION_DEFAULT, label.utf8_str(), password.utf8_str(), nullptr, &error, "key",
        static_cast<const char*>(key.utf8_str()), nullptr);
    Drop(error);
    return stored;
}

bool SecretServiceStore::Remove(const wxString& key)
{
    if (!HasSessionBus())
        return false;
    GError* error = nullptr;
    secret_password_clear_sync(PasswordSchema(), nullptr, &error, "key", static_cast<const char*>(key.utf8_str()),
                               nullptr);
    // The clear call's own boolean result is not used; only an error makes Remove return false.
    const bool ok = !error;
    Drop(error);
    return ok;
}
