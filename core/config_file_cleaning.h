// Cleaning of a settings file's text before the toolkit's file configuration reads
// it: a repeated group, a line with an empty key or a stray carriage return made the
// toolkit assert, offering to abort the program before its window opened; a line that
// is not UTF-8 made it read the whole file as Latin-1. GUI thread only.
#pragma once

#include <string>

// The file's text with carriage returns removed, lines that are neither blank, a
// comment, a group nor "key=value" with a key (or that hold a NUL, or are not valid
// UTF-8) dropped, and the entries of each repeated group moved to its first
// appearance. Lines are read as the toolkit reads them: backslash escapes, a group by
// the path its name resolves to. A clean text comes back unchanged.
std::string CleanConfigText(const std::string& text);
