/*
 * Prepares each update test against the shared fake server: the constructor makes a served folder
 * inside the scratch bundle, points the server's update_root setting at it, empties the request
 * log and routes exit calls into exitStatus, and the destructor clears the setting and the hook.
 * Tests write the answers with Describe or Serve and check what was fetched with RequestsFor.
 */
#include "tests/gui/update_server_fixture.h"

#include "core/exit_hook.h"
#include "core/hosts.h"
#include "tests/support/gui_test.h"

#include <filesystem>

// Each constructor resets it to -1, so any other value means the exit hook ran during the current
// test.
int UpdateServerTest::exitStatus = -1;

namespace {

void RecordExit(int status)
{
    UpdateServerTest::exitStatus = status;
}

}  // namespace

// served is built from bundle.Root(), which works because bundle is declared before served in the
// class.
UpdateServerTest::UpdateServerTest() : site(FakeSite::Get()), served(bundle.Root() + "/update-server")
{
    std::filesystem::create_directories(served);
    site.Set("update_root", served);
    site.ClearLog();
    exitStatus = -1;
    SetExitHook(RecordExit);
}

UpdateServerTest::~UpdateServerTest()
{
    site.Set("update_root", "");
    SetExitHook(nullptr);
}

void UpdateServerTest::Describe(const std::string& version, const std::string& build,
                                const std::vector<std::pair<std::string, std::string>>& messages,
                                const std::vector<UpdateItem>& items, const std::string& extra)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<downloader>\n<latest_version>" + version +
                      "</latest_version>\n<latest_build>" + build + "</latest_build>\n<latest_build_items>\n";
    for (const UpdateItem& item : items)
        xml += "<item><latest_build_url>" + item.url + "</latest_build_url><latest_build_name>" + item.name +
               "</latest_build_name></item>\n";
    xml += "</latest_build_items>\n<messages>\n";
    for (const auto& [text, url] : messages)
        xml += "<item><mes>" + text + "</mes><url>" + url + "</url></item>\n";
    // extra lands just before the closing tag, so a test can add elements the fixed layout lacks.
    xml += "</messages>\n" + extra + "</downloader>\n";
    Serve("description.xml", xml);
}

void UpdateServerTest::Serve(const std::string& name, const std::string& content)
{
    WriteFile(served + "/" + name, content);
}

std::string UpdateServerTest::ServedAddress(const std::string& name)
{
    return QUIRVEL_UPDATE_SCHEME "://" QUIRVEL_HOST_UPDATE "/quirvel/dl/quirvel3-update/" + name;
}

std::vector<FakeRequest> UpdateServerTest::RequestsFor(const std::string& name) const
{
    std::vector<FakeRequest> found;
    for (const FakeRequest& request : site.Requests())
        if (request["done"] == "true" && request["update_file"] == name)
            found.push_back(request);
    return found;
}
