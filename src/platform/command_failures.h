#pragma once

// The failures of started commands, handed from the threads that watch the commands to the thread that shows them.
// Shared by the backends; standard library only.

#include "platform/platform.h"

#include <mutex>
#include <utility>
#include <vector>

namespace velmar {

class CommandFailureQueue {
public:
    void push(CommandFailure failure)
    {
        const std::lock_guard lock(m_mutex);
        m_failures.push_back(std::move(failure));
    }

    // Every failure pushed since the last call, oldest first.
    std::vector<CommandFailure> takeAll()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_failures, {});
    }

private:
    std::mutex m_mutex;
    std::vector<CommandFailure> m_failures;
};

} // namespace velmar
