#pragma once

#include "platform/platform.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace velmar::test {

// Writes count into a little-endian receive buffer.
inline void putCount(ByteCount &buffer, std::uint64_t count)
{
    for (std::size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<std::uint8_t>(count >> (8 * i));
}

// A platform described as data that records every call, in order, in `calls`.
class FakePlatform : public Platform {
public:
    // Volume: when volumeOk is false the call fails and leaves the buffers as they were.
    bool volumeOk = true;
    std::string label = "SYSTEM";
    std::string fileSystem = "ext4";
    // Disk: when diskOk is false the call fails and leaves the buffers as they were.
    bool diskOk = true;
    std::uint64_t available = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
    // Power readings by code; an absent code reads as unknown.
    std::map<int, int> power = {{kPowerSource, kPowerUnknown}, {kBatteryState, kPowerUnknown},
                                {kChargePercent, kPowerUnknown}};
    CommandSet commands = CommandSet::Systemd;
    // When set, runCommandLine throws this error instead of starting the command.
    bool failToStart = false;
    NumberSeparators separators{",", "."};
    std::time_t clock = 0;
    std::function<std::string(std::time_t)> formatTime = [](std::time_t t) { return "T" + std::to_string(t); };
    std::function<std::string(std::time_t)> formatDate = [](std::time_t t) { return "D" + std::to_string(t); };
    // When set, called at the start of every operation with its name: a test can throw from here.
    std::function<void(const std::string &)> onCall;

    std::vector<std::string> calls;
    // When set, every call is also appended here: a journal shared with a FakeToolkit shows the order across both.
    std::vector<std::string> *journal = nullptr;
    std::vector<std::string> started;
    std::vector<int> startedStyles;
    // What loginSessionId answers.
    std::string session = "7";

    int volumeInformation(const std::string &root, NameBuffer &volumeName, NameBuffer &fileSystemName) override
    {
        record("volumeInformation " + root);
        if (!volumeOk)
            return 0;
        copyName(label, volumeName);
        copyName(fileSystem, fileSystemName);
        return 1;
    }

    void diskFreeSpace(const std::string &root, ByteCount &availableToCaller, ByteCount &totalBytes,
                       ByteCount &totalFreeBytes) override
    {
        record("diskFreeSpace " + root);
        if (!diskOk)
            return;
        putCount(availableToCaller, available);
        putCount(totalBytes, total);
        putCount(totalFreeBytes, totalFree);
    }

    int powerStatus(int which) override
    {
        record("powerStatus " + std::to_string(which));
        auto it = power.find(which);
        return it == power.end() ? kPowerUnknown : it->second;
    }

    CommandSet commandSet() const override { return commands; }

    void runCommandLine(const std::string &commandLine, int windowStyle) override
    {
        record("runCommandLine " + commandLine);
        if (failToStart)
            throw Error(kErrorFileNotFound, "File not found: " + commandLine);
        started.push_back(commandLine);
        startedStyles.push_back(windowStyle);
    }

    std::string loginSessionId() override
    {
        record("loginSessionId");
        return session;
    }

    NumberSeparators numberSeparators() override
    {
        record("numberSeparators");
        return separators;
    }

    std::time_t now() override
    {
        record("now");
        return clock;
    }

    std::string timeText(std::time_t t) override
    {
        record("timeText");
        return formatTime(t);
    }

    std::string dateText(std::time_t t) override
    {
        record("dateText");
        return formatDate(t);
    }

    // How many recorded calls start with prefix.
    std::size_t count(const std::string &prefix) const
    {
        return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string &c) {
            return c.rfind(prefix, 0) == 0;
        }));
    }

private:
    void record(const std::string &call)
    {
        calls.push_back(call);
        if (journal)
            journal->push_back(call);
        if (onCall)
            onCall(call);
    }

    static void copyName(const std::string &text, NameBuffer &buffer)
    {
        // Like the system call: at most size - 1 characters and a terminating NUL.
        const std::size_t n = std::min(text.size(), buffer.size() - 1);
        std::memcpy(buffer.data(), text.data(), n);
        buffer[n] = '\0';
    }
};

// A toolkit that answers message boxes from a queue and records every call.
class FakeToolkit : public Toolkit {
public:
    struct Box {
        std::string prompt;
        std::string title;
        int style;
    };

    std::deque<int> answers;   // answers to give, in order; kAnswerNo once empty for Yes/No boxes
    std::vector<Box> boxes;
    std::vector<int> ended;    // statuses passed to endProgram
    std::vector<std::string> calls;
    std::uint32_t errorAfterOpacity = 0;  // what lastError reports after an opacity call
    std::function<void(int)> onEnd;        // e.g. a test's way to leave the event loop
    std::vector<std::string> *journal = nullptr;  // see FakePlatform::journal

    int messageBox(const std::string &prompt, const std::string &title, int style) override
    {
        record("messageBox " + title);
        boxes.push_back({prompt, title, style});
        if (answers.empty())
            return (style & 0xF) == kMbYesNo ? kAnswerNo : kAnswerOk;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void endProgram(int status) override
    {
        record("endProgram " + std::to_string(status));
        ended.push_back(status);
        if (onEnd)
            onEnd(status);
    }

    void setWindowLong(WindowHandle window, int index, std::uint32_t style) override
    {
        record("setWindowLong " + std::to_string(window) + " " + std::to_string(index) + " " +
                        std::to_string(style));
        m_lastError = 0;
    }

    void setLayeredWindowAttributes(WindowHandle window, std::uint32_t colourKey, std::uint8_t alpha,
                                    std::uint32_t flags) override
    {
        record("setLayeredWindowAttributes " + std::to_string(window) + " " + std::to_string(colourKey) +
                        " " + std::to_string(alpha) + " " + std::to_string(flags));
        m_lastError = errorAfterOpacity;
    }

    std::uint32_t lastError() override { return m_lastError; }

private:
    void record(const std::string &call)
    {
        calls.push_back(call);
        if (journal)
            journal->push_back(call);
    }

    std::uint32_t m_lastError = 0;
};

} // namespace velmar::test
