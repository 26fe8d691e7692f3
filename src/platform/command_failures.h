#pragma once

// The failures of started commands, handed from the threads that watch the commands to the thread that shows them.
// Shared by the backends; standard library only.

#include "platform/platform.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace velmar {

// A command's words separated by single spaces: how its failure shows it to the user, never how it is started.
inline std::string commandText(const std::vector<std::string> &words)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += (i == 0 ? "" : " ") + words[i];
    return text;
}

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
