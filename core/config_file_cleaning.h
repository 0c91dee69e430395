// Cleaning of a settings file before the toolkit's file configuration reads it: a
// repeated group, a line with an empty key or a stray carriage return made the
// toolkit assert, offering to abort the program before its window opened.
// GUI thread only.
#pragma once

#include <string>

class wxString;

// The file's text with carriage returns removed, lines that are neither blank, a
// comment, a group nor "key=value" with a key dropped, and the entries of each
// repeated group moved to its first appearance. A clean text comes back unchanged.
std::string CleanConfigText(const std::string& text);

// Replaces the file at path by its cleaned text, atomically, when cleaning changes
// it. A missing or unreadable file is left alone.
void CleanConfigFile(const wxString& path);
