#pragma once

#include "fake_platform.h"
#include "platform/linux/linux_services.h"

#include <string>

namespace velmar::test {

// The fake platform with the real Linux power readings, taken from a power-supply tree of test files.
class PowerSupplyTreePlatform : public FakePlatform {
public:
    explicit PowerSupplyTreePlatform(std::string root) : m_root(std::move(root)) {}

    // Not recorded: a benchmark runs this millions of times.
    PowerStatus powerStatus() override { return linux_backend::powerStatus(m_root); }

private:
    std::string m_root;
};

// The folder of one power-supply test tree.
inline std::string powerTree(const std::string &name)
{
    return std::string(VELMAR_FIXTURES) + "/power/" + name;
}

} // namespace velmar::test
