// MessageException: a plain std::exception that carries a message, for the few errors the module
// raises as std::exception rather than as a framework error (std::exception itself has no message
// constructor).
#pragma once

#include <exception>
#include <string>
#include <utility>

namespace Veln::QEL::Transformation {

class MessageException : public std::exception {
public:
    explicit MessageException(std::string message) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

} // namespace Veln::QEL::Transformation
