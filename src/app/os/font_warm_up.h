#pragma once

#include <thread>

namespace velmar {

// Reads the font configuration (fontconfig's files and caches) on a thread of its own while Qt starts, so the first
// window's texts, measured before it is shown, find it read. Joined before the windows are made; does nothing where
// Qt does not use fontconfig.
class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp &) = delete;
    FontWarmUp &operator=(const FontWarmUp &) = delete;

    // Waits until the configuration has been read.
    void join();

private:
    std::thread m_thread;
};

} // namespace velmar
