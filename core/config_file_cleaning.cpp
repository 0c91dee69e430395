#include "core/config_file_cleaning.h"

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/string.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

const char* const BLANKS = " \t";

std::string Trimmed(const std::string& line)
{
    const size_t first = line.find_first_not_of(BLANKS);
    if (first == std::string::npos)
        return std::string();
    return line.substr(first, line.find_last_not_of(BLANKS) - first + 1);
}

// "[param]", perhaps with a comment after it; a "[" without "]" is malformed.
bool IsGroupLine(const std::string& trimmed)
{
    return !trimmed.empty() && trimmed.front() == '[' && trimmed.find(']') != std::string::npos;
}

std::string GroupName(const std::string& trimmed)
{
    return Trimmed(trimmed.substr(1, trimmed.rfind(']') - 1));
}

// Blank lines and comments stay; an entry needs a key before its "=".
bool IsKeptLine(const std::string& trimmed)
{
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '#')
        return true;
    if (trimmed.front() == '[')
        return false;  // a group without its "]"
    const size_t equals = trimmed.find('=');
    return equals != std::string::npos && !Trimmed(trimmed.substr(0, equals)).empty();
}

struct Group {
    std::string header;  // "" for the lines before the first group
    std::vector<std::string> lines;
};

}  // namespace

std::string CleanConfigText(const std::string& text)
{
    std::string withoutCR = text;
    withoutCR.erase(std::remove(withoutCR.begin(), withoutCR.end(), '\r'), withoutCR.end());

    std::vector<Group> groups(1);
    std::map<std::string, size_t> groupAt;  // group name: its index in groups
    size_t current = 0;
    size_t start = 0;
    while (start < withoutCR.size()) {
        size_t end = withoutCR.find('\n', start);
        if (end == std::string::npos)
            end = withoutCR.size();
        const std::string line = withoutCR.substr(start, end - start);
        start = end + 1;

        const std::string trimmed = Trimmed(line);
        if (IsGroupLine(trimmed)) {
            const std::string name = GroupName(trimmed);
            const auto found = groupAt.find(name);
            if (found != groupAt.end()) {
                current = found->second;
                continue;
            }
            groupAt[name] = current = groups.size();
            groups.push_back(Group{line, {}});
        } else if (IsKeptLine(trimmed)) {
            groups[current].lines.push_back(line);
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

void CleanConfigFile(const wxString& path)
{
    wxLogNull quiet;  // a file that cannot be read or replaced is read as it is
    if (!wxFileExists(path))
        return;
    std::string text;
    {
        wxFFile file(path, "rb");
        if (!file.IsOpened())
            return;
        char buffer[65536];
        size_t got = 0;
        while ((got = file.Read(buffer, sizeof buffer)) > 0)
            text.append(buffer, got);
        if (file.Error())
            return;
    }
    const std::string cleaned = CleanConfigText(text);
    if (cleaned == text)
        return;
    wxTempFile replacement(path);
    if (replacement.IsOpened() && replacement.Write(cleaned.data(), cleaned.size()))
        replacement.Commit();
}
