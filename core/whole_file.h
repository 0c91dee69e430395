// Kept files read and written as a whole. A file is replaced by writing a fresh file
// beside it and renaming that over it, so a failed write leaves the old one intact.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

#include <string>

// False when the bytes could not be put in place; the old file is then untouched.
bool ReplaceWholeFile(const wxString& path, const std::string& bytes);
// False when the file cannot be opened or read.
bool ReadWholeFile(const wxString& path, std::string& bytes);

// The text's UTF-8 bytes appended to out.
void AppendUtf8(std::string& out, const wxString& text);
// Text of a kept file: UTF-8 unless a byte-order mark names UTF-16 (a UTF-8 mark
// is dropped); a byte sequence that is not valid becomes U+FFFD.
wxString DecodeKeptText(const std::string& bytes);

// The lines of a kept text: each ended by a line feed (a carriage return before it
// is dropped); a last line without one still counts.
wxArrayString KeptTextLines(const wxString& text);
