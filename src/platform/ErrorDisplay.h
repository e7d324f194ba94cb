#pragma once

#include <QString>

#include <functional>

// The standard error display: a critical message box over the active window,
// titled with the application name, whose text is the error's whole message.
void showError(const QString& message);

// Tests replace the message box with a recorder; an empty function restores it.
using ErrorDisplayHook = std::function<void(const QString&)>;
void setErrorDisplayHook(ErrorDisplayHook hook);

// Runs the body of a slot that a user's action or a window event started.
// An error raised inside is shown with the standard error display, so that no
// exception ever crosses the event loop. Returns false when an error was shown.
bool runGuarded(const std::function<void()>& body);
