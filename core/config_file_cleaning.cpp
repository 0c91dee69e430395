#include "core/config_file_cleaning.h"

#include "core/whole_file.h"

#include <wx/string.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const char* const SPACES = " \t\v\f";

// Backslashes dropped, each keeping the character after it, as the toolkit reads
// group and key names.
std::string Unescaped(const std::string& text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && ++i == text.size())
            break;
        plain += text[i];
    }
    return plain;
}

// Where the first "]" or "=" outside a backslash escape stands, or npos.
size_t UnescapedFind(const std::string& line, size_t from, char wanted)
{
    for (size_t i = from; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == wanted)
            return i;
    }
    return std::string::npos;
}

// A group's path as the toolkit resolves its name, to tell which headers it takes for
// one group: "" parts dropped, ".." going up, and a "." part dropped but, as the
// toolkit splits paths, not ended, so "./c" is ".c"; names compared without case, as
// the toolkit compares them (in the program's locale). "" is the root, where the
// lines before the first group stand.
wxString GroupPath(const std::string& name)
{
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i < name.size() && name[i] != '/') {
            part += name[i];
        } else if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
            part.clear();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
            part.clear();
        }
    }
    std::string path;
    for (const std::string& kept : parts)
        path += "/" + kept;
    return wxString::FromUTF8(path).Lower();
}

enum class LineKind { KEPT, GROUP, MALFORMED };

// How the toolkit reads a line: blank, comment, group header ("[" up to its "]"),
// or an entry, whose key before "=" must not be empty.
LineKind KindOf(const std::string& line, wxString& groupPath)
{
    if (line.find('\0') != std::string::npos || !IsValidUtf8(line.data(), line.size()))
        return LineKind::MALFORMED;
    const size_t start = line.find_first_not_of(SPACES);
    if (start == std::string::npos || line[start] == ';' || line[start] == '#')
        return LineKind::KEPT;
    if (line[start] == '[') {
        const size_t close = UnescapedFind(line, start + 1, ']');
        if (close == std::string::npos)
            return LineKind::MALFORMED;
        groupPath = GroupPath(Unescaped(line.substr(start + 1, close - start - 1)));
        return LineKind::GROUP;
    }
    const size_t equals = UnescapedFind(line, start, '=');
    if (equals == std::string::npos)
        return LineKind::MALFORMED;
    std::string key = line.substr(start, equals - start);
    key.erase(key.find_last_not_of(SPACES) + 1);
    return Unescaped(key).empty() ? LineKind::MALFORMED : LineKind::KEPT;
}

struct Group {
    std::string header;  // empty for the root
    std::vector<std::string> lines;
};

}  // namespace

std::string CleanConfigText(const std::string& text)
{
    std::string withoutCR = text;
    withoutCR.erase(std::remove(withoutCR.begin(), withoutCR.end(), '\r'), withoutCR.end());

    std::vector<Group> groups(1);
    std::map<wxString, size_t> groupAt{{wxString(), 0}};  // group path: its index in groups
    size_t current = 0;
    size_t start = 0;
    while (start < withoutCR.size()) {
        size_t end = withoutCR.find('\n', start);
        if (end == std::string::npos)
            end = withoutCR.size();
        const std::string line = withoutCR.substr(start, end - start);
        start = end + 1;

        wxString path;
        switch (KindOf(line, path)) {
        case LineKind::GROUP: {
            const auto found = groupAt.find(path);
            if (found != groupAt.end()) {
                current = found->second;  // a repeated group: its entries join the first
                break;
            }
            groupAt[path] = current = groups.size();
            groups.push_back(Group{line, {}});
            break;
        }
        case LineKind::KEPT:
            groups[current].lines.push_back(line);
            break;
        case LineKind::MALFORMED:
            break;
        }
    }

    std::string cleaned;
    for (const Group& group : groups) {
        if (!group.header.empty())
            cleaned += group.header + "\n";
        for (const std::string& line : group.lines)
            cleaned += line + "\n";
    }
    // A text without a last line end keeps it so.
    if (!withoutCR.empty() && withoutCR.back() != '\n' && !cleaned.empty())
        cleaned.pop_back();
    return cleaned;
}
