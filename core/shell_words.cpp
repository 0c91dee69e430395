#include "core/shell_words.h"

namespace {

// What one character of a command line is to the shell.
enum class Role {
    Plain,   // outside quotes
    Blank,   // a blank or tab outside quotes: ends a word
    Quote,   // a quote that opens or closes a quoted piece
    Escape,  // a backslash that makes the next character quoted
    Quoted,  // inside quotes or after an escaping backslash
};

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

// Between double quotes a backslash escapes only these; before any other character
// it stands for itself.
bool EscapesInDoubleQuotes(wxUniChar c)
{
    return c == '\\' || c == '"' || c == '$' || c == '`';
}

// The role of each character of the command, in order.
std::vector<Role> Roles(const wxString& command)
{
    std::vector<Role> roles(command.length(), Role::Quoted);
    wxUniChar quote = 0;  // the open quote, 0 outside
    for (size_t i = 0; i < command.length(); ++i) {
        const wxUniChar c = command[i];
        const bool hasNext = i + 1 < command.length();
        if (quote == 0 && c == '\\' && hasNext) {
            roles[i++] = Role::Escape;
        } else if (quote == 0 && (c == '"' || c == '\'')) {
            roles[i] = Role::Quote;
            quote = c;
        } else if (quote == 0) {
            roles[i] = IsBlank(c) ? Role::Blank : Role::Plain;
        } else if (quote == '"' && c == '\\' && hasNext && EscapesInDoubleQuotes(command[i + 1])) {
            roles[i++] = Role::Escape;
        } else if (c == quote) {
            roles[i] = Role::Quote;
            quote = 0;
        }
    }
    return roles;
}

}  // namespace

std::vector<wxString> ShellWords(const wxString& command)
{
    const std::vector<Role> roles = Roles(command);
    std::vector<wxString> words;
    wxString word;
    for (size_t i = 0; i < command.length(); ++i) {
        if (roles[i] != Role::Blank) {
            word << command[i];
            continue;
        }
        if (!word.empty())
            words.push_back(word);
        word.clear();
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

wxString ShellUnquoteWord(const wxString& word)
{
    const std::vector<Role> roles = Roles(word);
    wxString plain;
    for (size_t i = 0; i < word.length(); ++i)
        if (roles[i] != Role::Quote && roles[i] != Role::Escape)
            plain << word[i];
    return plain;
}

wxString LastShellWordHolding(const wxString& command, const wxString& token)
{
    wxString holding;
    for (const wxString& word : ShellWords(command))
        if (word.Contains(token))
            holding = word;
    return holding;
}

wxString MaskShellQuoted(const wxString& command, wxUniChar mask)
{
    const std::vector<Role> roles = Roles(command);
    wxString masked = command;
    for (size_t i = 0; i < command.length(); ++i)
        if (roles[i] != Role::Plain && roles[i] != Role::Blank)
            masked[i] = mask;
    return masked;
}
