// Reading a command line as /bin/sh reads it: blanks and tabs outside quotes end a
// word; single quotes keep every character; double quotes keep every character but a
// backslash before \ " $ or `; outside quotes a backslash keeps the next character,
// whatever it is. An unterminated quote runs to the end of the text. Pure text
// functions, no shell is started.
#pragma once

#include <wx/string.h>

#include <vector>

// The command's words, each as it stands in the command, quotes and backslashes
// included.
std::vector<wxString> ShellWords(const wxString& command);

// What the shell hands a program for one word: the quotes and the escaping
// backslashes go.
wxString ShellUnquoteWord(const wxString& word);

// What the shell hands the program for each of the command's words, the program first.
std::vector<wxString> ShellArguments(const wxString& command);

// The command's first word (the program to run) as it stands; empty when the command
// has none. rest, when given, gets what follows the blank that ends it, as it stands.
wxString FirstShellWord(const wxString& command, wxString* rest = nullptr);
// The program the shell runs for the command: its first word, unquoted.
wxString ShellProgram(const wxString& command);

// The last of the command's words (as it stands) that holds the token, joined text
// and quotes included; empty when no word holds it.
wxString LastShellWordHolding(const wxString& command, const wxString& token);

// The command with every character that the shell reads as quoted (inside quotes or
// after an escaping backslash), and the quotes and backslashes that do so, replaced
// by mask; what stands outside quotes stays where it was.
wxString MaskShellQuoted(const wxString& command, wxUniChar mask);
