// Puts the program's globals back as the program starts with them after every test,
// so that each test starts alike whatever ran before it, also after an ASSERT ended
// the one before early. A modal answer queued and never used fails its test: the
// dialog it was meant for did not come.
#pragma once

#include <gtest/gtest.h>

class StateReset : public testing::EmptyTestEventListener {
public:
    void OnTestEnd(const testing::TestInfo& test) override;
};

// Registers the reset with gtest (done once by each test program's main).
void InstallStateReset();
