#include "app/os/single_instance.h"

namespace velmar {

// On Windows the program runs unguarded: every start shows its own strip.

std::string instanceName(unsigned, std::string_view, std::string_view, std::string_view)
{
    return {};
}

GuardFolder guardFolder(std::string_view, unsigned, const std::string &)
{
    return {};
}

std::string guardSocketPath(const std::string &, const std::string &)
{
    return {};
}

struct SingleInstance::Guard {};

SingleInstance::SingleInstance() = default;
SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim(const std::string &, const std::string &)
{
    return m_role;
}

void SingleInstance::serve(std::function<void()>) {}

void SingleInstance::release() {}

void SingleInstance::releaseAtExit() {}

} // namespace velmar
