#pragma once

#include "actions/user_interface.h"
#include "platform/platform.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace velmar::test {

// The action's name, as the tests' records and messages write it.
inline std::string powerActionName(PowerAction action)
{
    switch (action) {
    case PowerAction::Shutdown:
        return "Shutdown";
    case PowerAction::LogOff:
        return "LogOff";
    case PowerAction::Restart:
        return "Restart";
    }
    return "PowerAction(" + std::to_string(static_cast<int>(action)) + ")";
}

// A platform described as data that records every call, in order, in `calls`.
class FakePlatform : public Platform {
public:
    // Volume: when volumeOk is false the query fails and gives empty names.
    bool volumeOk = true;
    std::string label = "SYSTEM";
    std::string fileSystem = "ext4";
    // Disk: when diskOk is false the query fails and gives zero figures.
    bool diskOk = true;
    std::uint64_t available = 0;
    std::uint64_t total = 0;
    std::uint64_t totalFree = 0;
    // The power situation each reading gives.
    PowerStatus power;
    // What logOffNamesSession answers.
    bool namesSessions = true;
    // When not empty, startPowerAction throws Error (file not found) with this text instead of starting.
    std::string startFailure;
    NumberSeparators separators{",", "."};
    std::time_t clock = 0;
    std::function<std::string(std::time_t)> formatTime = [](std::time_t t) { return "T" + std::to_string(t); };
    std::function<std::string(std::time_t)> formatDate = [](std::time_t t) { return "D" + std::to_string(t); };
    // When set, called at the start of every operation with its name: a test can throw from here.
    std::function<void(const std::string &)> onCall;

    std::vector<std::string> calls;
    // When set, every call is also appended here: a journal shared with a FakeUiServices shows the order across both.
    std::vector<std::string> *journal = nullptr;
    // The power actions started, in order.
    struct StartedAction {
        PowerAction action;
        std::string sessionId;
        bool operator==(const StartedAction &) const = default;
        friend void PrintTo(const StartedAction &started, std::ostream *os)
        {
            *os << "{" << powerActionName(started.action) << ", \"" << started.sessionId << "\"}";
        }
    };
    std::vector<StartedAction> started;
    // What takeCommandFailures hands out next (and then forgets).
    std::vector<CommandFailure> failures;
    // What loginSessionId answers.
    std::string session = "7";

    VolumeInfo systemVolume() override
    {
        record("systemVolume");
        if (!volumeOk)
            return {};
        return {label, fileSystem};
    }

    DiskSpace systemDiskSpace() override
    {
        record("systemDiskSpace");
        if (!diskOk)
            return {};
        return {total, available, totalFree};
    }

    PowerStatus powerStatus() override
    {
        record("powerStatus");
        return power;
    }

    bool logOffNamesSession() const override { return namesSessions; }

    void startPowerAction(PowerAction action, const std::string &sessionId) override
    {
        record("startPowerAction " + powerActionName(action) + (sessionId.empty() ? "" : " " + sessionId));
        if (!startFailure.empty())
            throw Error(ErrorNumber::FileNotFound, startFailure);
        started.push_back({action, sessionId});
    }

    std::vector<CommandFailure> takeCommandFailures() override
    {
        record("takeCommandFailures");
        return std::exchange(failures, {});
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
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const std::string &c) { return c.rfind(prefix, 0) == 0; }));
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
};

// User-interface services that answer confirmations from a queue and record every call.
class FakeUiServices : public UiServices {
public:
    struct Box {
        std::string title;
        std::string text;
        bool question; // a confirmation (Yes and No) rather than an error (OK)
    };

    std::deque<bool> answers; // answers to give, in order; No once empty
    std::vector<Box> boxes;
    std::vector<int> ended; // statuses passed to endProgram
    std::vector<std::string> calls;
    bool opacityTaken = true;                    // what setWindowOpacity reports
    std::function<void(int)> onEnd;              // e.g. a test's way to leave the event loop
    std::vector<std::string> *journal = nullptr; // see FakePlatform::journal
    // When set, called while each box is open, as its own event loop would run: a test can press buttons from here.
    std::function<void(const Box &)> whileOpen;

    bool confirm(const std::string &title, const std::string &text) override
    {
        record("confirm " + title);
        boxes.push_back({title, text, true});
        if (whileOpen)
            whileOpen(Box(boxes.back())); // a copy: the call may add boxes
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    void showError(const std::string &title, const std::string &text) override
    {
        record("showError " + title);
        boxes.push_back({title, text, false});
        if (whileOpen)
            whileOpen(Box(boxes.back())); // a copy: the call may add boxes
    }

    bool setWindowOpacity(WindowHandle window, std::uint8_t alpha) override
    {
        record("setWindowOpacity " + std::to_string(window) + " " + std::to_string(alpha));
        return opacityTaken;
    }

    void endProgram(int status) override
    {
        record("endProgram " + std::to_string(status));
        ended.push_back(status);
        if (onEnd)
            onEnd(status);
    }

private:
    void record(const std::string &call)
    {
        calls.push_back(call);
        if (journal)
            journal->push_back(call);
    }
};

} // namespace velmar::test
