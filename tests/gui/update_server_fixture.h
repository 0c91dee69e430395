// A test of the update check or the self-update against the fake update server: a
// scratch bundle, a folder that the server serves, the exit hook recorded, and the
// update description written as the test needs it.
#pragma once

#include "tests/support/fake_site.h"
#include "tests/support/scratch_bundle.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

struct UpdateItem {
    std::string url;
    std::string name;
};

class UpdateServerTest : public testing::Test {
public:
    static int exitStatus;  // the status the program would have ended with, -1 while it runs

protected:
    UpdateServerTest();
    ~UpdateServerTest() override;

    // Writes the description the server answers.
    void Describe(const std::string& version, const std::string& build,
                  const std::vector<std::pair<std::string, std::string>>& messages = {},
                  const std::vector<UpdateItem>& items = {}, const std::string& extra = "");
    // Writes a file the server answers under its name.
    void Serve(const std::string& name, const std::string& content);
    // The address of a served file.
    static std::string ServedAddress(const std::string& name);
    // The finished requests for a served name ("description.xml" for the interface).
    std::vector<FakeRequest> RequestsFor(const std::string& name) const;

    FakeSite& site;
    ScratchBundle bundle;
    std::string served;  // the folder the server answers from
};
