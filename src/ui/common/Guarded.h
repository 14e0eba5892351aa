#pragma once

#include "ExceptionRouter.h"

#include <QEvent>

namespace desossa::ui {

// Base of the module's widgets: an exception thrown by one of the widget's own
// event handlers (keys, show, close, paint, custom events) or by its event
// filter goes to the module's error handler instead of unwinding through Qt.
// Event filters are written as filterEvent(); eventFilter() is the guard.
template <typename Base>
class Guarded : public Base {
public:
    using Base::Base;

protected:
    bool event(QEvent* event) override {
        try {
            return Base::event(event);
        } catch (...) {
            handleException(std::current_exception());
            return true;
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) final {
        try {
            return filterEvent(watched, event);
        } catch (...) {
            handleException(std::current_exception());
            return true;
        }
    }

    virtual bool filterEvent(QObject* watched, QEvent* event) {
        return Base::eventFilter(watched, event);
    }
};

} // namespace desossa::ui
