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

// Where one word stands in the command: its first character and the one after its last.
struct Span {
    size_t begin, end;
};

std::vector<Span> WordSpans(const wxString& command)
{
    const std::vector<Role> roles = Roles(command);
    std::vector<Span> spans;
    size_t begin = wxString::npos;
    for (size_t i = 0; i <= roles.size(); ++i) {
        const bool ends = i == roles.size() || roles[i] == Role::Blank;
        if (!ends && begin == wxString::npos)
            begin = i;
        if (ends && begin != wxString::npos) {
            spans.push_back({begin, i});
            begin = wxString::npos;
        }
    }
    return spans;
}

wxString WordAt(const wxString& command, const Span& span)
{
    return command.Mid(span.begin, span.end - span.begin);
}

}  // namespace

std::vector<wxString> ShellWords(const wxString& command)
{
    std::vector<wxString> words;
    for (const Span& span : WordSpans(command))
        words.push_back(WordAt(command, span));
    return words;
}

std::vector<wxString> ShellArguments(const wxString& command)
{
    std::vector<wxString> arguments;
    for (const wxString& word : ShellWords(command))
        arguments.push_back(ShellUnquoteWord(word));
    return arguments;
}

wxString FirstShellWord(const wxString& command, wxString* rest)
{
    if (rest)
        rest->clear();
    const std::vector<Span> spans = WordSpans(command);
    if (spans.empty())
        return wxString();
    const Span first = spans.front();
    if (rest && first.end < command.length())
        *rest = command.Mid(first.end + 1);
    return WordAt(command, first);
}

wxString ShellProgram(const wxString& command)
{
    return ShellUnquoteWord(FirstShellWord(command));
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
