// Empties PROXY, or sets it, for one test and puts the old value back when the test
// ends, an ASSERT that ends it early included.
#pragma once

#include "core/curl_common.h"

class ProxyGuard {
public:
    explicit ProxyGuard(const wxString& proxy = wxString()) : saved(PROXY) { PROXY = proxy; }
    ~ProxyGuard() { PROXY = saved; }
    ProxyGuard(const ProxyGuard&) = delete;
    ProxyGuard& operator=(const ProxyGuard&) = delete;

private:
    wxString saved;
};
