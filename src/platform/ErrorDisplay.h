#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <type_traits>

namespace ecr {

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

// Connects signal to a slot body that runs guarded: an error it raises is
// shown with the standard error display and never reaches the event loop,
// moc's code or a C caller. Every slot a user's action or a window event can
// start is connected this way. The body gets the signal's arguments, or none.
//
//     connectGuarded(btnApply, &QPushButton::clicked, this, [this] { applyChanges(); });
//     connectGuarded(btnApply, &QPushButton::clicked, this, &WizardWindow::applyChanges);
template <class Sender, class Signal, class Context, class Body>
QMetaObject::Connection connectGuarded(const Sender* sender, Signal signal, Context* context,
                                       Body body) {
    if constexpr (std::is_member_function_pointer_v<Body>) {
        return QObject::connect(sender, signal, context,
                                [context, body] { runGuarded([&] { (context->*body)(); }); });
    } else {
        return QObject::connect(sender, signal, context, [body](auto&&... args) {
            runGuarded([&] {
                if constexpr (std::is_invocable_v<Body, decltype(args)...>)
                    body(std::forward<decltype(args)>(args)...);
                else
                    body();
            });
        });
    }
}

} // namespace ecr
