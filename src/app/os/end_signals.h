#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace velmar {

// SIGTERM, SIGINT and SIGHUP (a logout, a closed terminal, a kill without -9) delivered to the event loop: the handler
// only writes to a pipe, and onSignal runs from the loop like any other event. Gone with this object, the signals
// do as they did before (a second one then ends the program outright). On Windows, where a session's end reaches the
// program as window messages that Qt already turns into its own quit, nothing is watched.
class EndSignals : public QObject {
    Q_OBJECT

public:
    explicit EndSignals(std::function<void()> onSignal);
    ~EndSignals() override;
    EndSignals(const EndSignals &) = delete;
    EndSignals &operator=(const EndSignals &) = delete;

private:
    std::function<void()> m_onSignal;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace velmar
