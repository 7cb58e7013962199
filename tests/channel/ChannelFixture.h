// Channels over pseudo-terminals in a private port directory; every channel is closed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <chrono>

#include "channel/vci.h"
#include "tests/support/DeviceIo.h"
#include "tests/support/PortDirectory.h"

namespace veltrix::test {

class ChannelFixture : public ::testing::Test {
  protected:
    // Every channel in the table is closed, opened or not, so a failing test leaves none open for
    // the next.
    void TearDown() override {
        for (int32_t channel = 0; channel < VCI_CHANNEL_COUNT; ++channel) {
            VCI_CloseDevice(channel);
        }
    }

    template <typename Action>
    static std::chrono::milliseconds TimeOf(Action action) {
        const auto started = std::chrono::steady_clock::now();
        action();
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
    }

    PortDirectory ports_;
};

}  // namespace veltrix::test
