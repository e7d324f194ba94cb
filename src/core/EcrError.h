#pragma once

#include <QString>

#include <exception>

namespace ecr {

// The one error type of the library: its whole message is what the user sees.
// Device errors carry the driver's ResultDescription.
class EcrError : public std::exception {
public:
    explicit EcrError(QString message);
    const QString& message() const noexcept { return text; }
    const char* what() const noexcept override { return utf8.constData(); }

private:
    QString text;
    QByteArray utf8;
};

// The conversion error: a text that is not a number or a date.
[[noreturn]] void raiseNotANumber(const QString& text);
[[noreturn]] void raiseNotADate(const QString& text);

} // namespace ecr
