// A call that may block for good (an open of a named pipe without a writer) run on a thread of
// its own, so that a test fails on it instead of hanging.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <thread>

namespace testing {

// Generous for a call that should return at once on a loaded machine.
constexpr int promptMs = 30000;

// The call's result, or nothing when it has not returned within timeoutMs. A call that never
// returns is left blocked on its thread, which ends with the test program.
template <typename Result>
std::optional<Result> returnsWithin(const std::function<Result()> &call, int timeoutMs = promptMs)
{
    auto promise = std::make_shared<std::promise<Result>>();
    std::future<Result> result = promise->get_future();
    std::thread([promise, call] { promise->set_value(call()); }).detach();
    if (result.wait_for(std::chrono::milliseconds(timeoutMs)) != std::future_status::ready)
        return std::nullopt;
    return result.get();
}

} // namespace testing
