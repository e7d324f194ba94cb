/*
 * Shows errors through a replaceable hook or a message box, and turns exceptions from a guarded
 * body into such a display and a false result.
 */
#include "platform/ErrorDisplay.h"

#include "core/EcrError.h"

#include <QApplication>
#include <QMessageBox>

namespace ecr {

namespace {
ErrorDisplayHook& hook() {
    static ErrorDisplayHook instance;
    return instance;
}
} // namespace

void setErrorDisplayHook(ErrorDisplayHook newHook) {
    hook() = std::move(newHook);
}

void showError(const QString& message) {
    if (hook()) {
        hook()(message);
        return;
    }
    QMessageBox::critical(QApplication::activeWindow(), QApplication::applicationName(), message);
}

bool runGuarded(const std::function<void()>& body) {
    // Handlers are tried in order, so an EcrError shows its own message() before the
    // std::exception handler is considered.
    try {
        body();
        return true;
    } catch (const EcrError& error) {
        showError(error.message());
    } catch (const std::exception& error) {
        showError(QString::fromUtf8(error.what()));
    } catch (...) {
        showError(QStringLiteral("Неизвестная ошибка"));
    }
    return false;
}

} // namespace ecr
