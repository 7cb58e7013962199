// An open of a channel that must not wait on anything outside the port: should it not have
// returned after kPatienceMs, `release` gives it what it waits for, as often as it still waits,
// so that the test fails instead of hanging.
#pragma once

#include <cstdint>
#include <functional>

namespace veltrix::test {

struct GuardedOpenResult {
    int32_t opened;
    bool inTime;  // whether it returned before the guard had to step in
};

GuardedOpenResult OpenGuarded(int32_t channel, const std::function<void()>& release);

}  // namespace veltrix::test
