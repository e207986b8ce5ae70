#pragma once
// The exceptions of the framework: messages a user can act on.
#include <QString>

#include <exception>
#include <string>

class Exception : public std::exception
{
  public:
    explicit Exception(QString Message) : message_(std::move(Message)), utf8_(message_.toStdString()) {}
    [[nodiscard]] const QString& Message() const { return message_; }
    [[nodiscard]] const char* what() const noexcept override { return utf8_.c_str(); }

  private:
    QString message_;
    std::string utf8_;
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
