#pragma once
// The exceptions of the framework: messages a user can act on, in UTF-8.
#include <exception>
#include <string>

class Exception : public std::exception
{
  public:
    explicit Exception(std::string Message) : message_(std::move(Message)) {}
    [[nodiscard]] const std::string& Message() const { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::string message_;
};

// A system resource could not be had.
class EOutOfResources : public Exception
{
  public:
    using Exception::Exception;
};

// A stored layout could not be read; the message names the file, the line and the fault.
class ELayoutError : public Exception
{
  public:
    using Exception::Exception;
};

// A picture could not be decoded.
class EInvalidGraphic : public Exception
{
  public:
    using Exception::Exception;
};

// The exception being handled as one of ours: ours as it is; the standard library's with the
// text it carries (running out of memory said plainly); anything else with an empty message,
// which the message box replaces with a plain sentence. Call it only inside a catch block.
[[nodiscard]] Exception CurrentExceptionAsOurs();

// What the message box says for an exception with an empty message.
inline constexpr const char* UnknownErrorText = "Произошла неизвестная ошибка.";
