#include "app/maker_addresses.h"

#include "core/hosts.h"

// The query key k carries the product code.
const wxString SUPPORT_URL = wxS("http://" QUIRVEL_HOST_MAKER "/support/product.htm?k=vqlix04m");
const wxString FIREFOX_PLUGIN_URL = wxS("http://" QUIRVEL_HOST_UPDATE "/quirvel/dl/quirvel3-update/firefox");
