/*
 * Adds the two fake window members that do more than touch a field: error entries are kept without
 * duplicates, and posted commands can be filtered by id.
 */
#include "tests/support/fake_main_window_link.h"

#include <algorithm>
#include <iterator>

void FakeMainWindowLink::AddToErrorList(const wxString& entry)
{
    if (std::find(errorList.begin(), errorList.end(), entry) == errorList.end())
        errorList.push_back(entry);
}

std::vector<FakeMainWindowLink::PostedCommand> FakeMainWindowLink::Posted(int id) const
{
    std::vector<PostedCommand> found;
    std::copy_if(posted.begin(), posted.end(), std::back_inserter(found),
                 [id](const PostedCommand& command) { return command.id == id; });
    return found;
}
