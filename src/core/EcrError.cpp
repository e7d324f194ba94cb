/*
 * Keeps the message in UTF-8 beside the QString, so that the pointer from what() lives as long as
 * the error, and raises the conversion errors.
 */
#include "core/EcrError.h"

namespace ecr {

EcrError::EcrError(QString message)
    : text(std::move(message))
    , utf8(text.toUtf8()) {}

void raiseNotANumber(const QString& text) {
    throw EcrError(QStringLiteral("'%1' не является правильным числом").arg(text));
}

void raiseNotADate(const QString& text) {
    throw EcrError(QStringLiteral("'%1' не является правильной датой").arg(text));
}

} // namespace ecr
