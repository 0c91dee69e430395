// The rules of one running program per bundle that need no window: the name under
// which a bundle's program is found, and the message in which a later start hands its
// address and title to it.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// The longest hand-over message read or sent; a longer one is not taken.
inline constexpr size_t MAX_HAND_OVER_BYTES = 64 * 1024;

// The name of the program of the bundle whose working folder (absolute, as the
// program sits in it) is given: the same folder always gives the same name, another
// folder another one. Only letters, digits and "-", so it can name files.
std::string InstanceName(const wxString& bundleFolder);

// What a later start sends: its address and title when it was given exactly those
// two, else nothing but the request to come to the front.
std::string HandOverMessage(const wxArrayString& arguments);

struct HandOver {
    bool valid = false;  // a message of this program, whole
    wxString address;    // empty: no address that counts; only come to the front
    wxString title;
};

// Reads a received message. The address counts only when it is a web address; the
// title comes with it or not at all. Bytes that are not UTF-8 read as U+FFFD.
HandOver ParseHandOver(const std::string& message);
