#pragma once

#include <QObject>
#include <QTimer>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace desossa::ui {

// Where exceptions that escape the module's event handlers end up. Qt cannot
// carry an exception through its event loop, so every handler of the module
// runs inside guard(), which hands the exception to the installed handler.
using ExceptionHandler = std::function<void(std::exception_ptr)>;

// Installs the handler; an empty one restores the plain message fallback.
void setExceptionHandler(ExceptionHandler handler);
void handleException(std::exception_ptr error);
// Text of an exception for messages: the module's own text or what().
QString exceptionText(std::exception_ptr error);

template <typename Fn>
void guard(Fn&& fn) {
    try {
        std::forward<Fn>(fn)();
    } catch (...) {
        handleException(std::current_exception());
    }
}

// connect() whose slot runs inside guard(). Like connect(), the slot may
// take none of the signal's arguments.
template <typename Sender, typename Signal, typename Fn>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Fn fn) {
    return QObject::connect(sender, signal, context, [fn = std::move(fn)](auto&&... args) mutable {
        guard([&] {
            if constexpr (std::is_invocable_v<Fn&, decltype(args)...>)
                fn(std::forward<decltype(args)>(args)...);
            else
                fn();
        });
    });
}

// QTimer::singleShot() whose functor runs inside guard().
template <typename Fn>
void singleShotGuarded(int msec, const QObject* context, Fn fn) {
    QTimer::singleShot(msec, context, [fn = std::move(fn)]() mutable { guard(fn); });
}

} // namespace desossa::ui
