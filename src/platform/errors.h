#pragma once

#include <stdexcept>
#include <string>

namespace velmar {

// The numbers of the errors the program reports, as the user sees them in "Run-time error 'N':".
enum class ErrorNumber {
    Overflow = 6,      // a value does not fit where it goes
    OutOfMemory = 7,   // the system had no memory to give
    Internal = 51,     // anything else that escaped a handler
    FileNotFound = 53, // a command could not be started
};

// An error that ends a handler: shown with its number and text by the program-wide error handling.
class Error : public std::runtime_error {
public:
    Error(ErrorNumber number, const std::string &text) : std::runtime_error(text), m_number(number) {}
    ErrorNumber number() const { return m_number; }

private:
    ErrorNumber m_number;
};

} // namespace velmar
