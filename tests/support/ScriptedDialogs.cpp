/*
 * Plays the operator from queues that a test fills beforehand. Every request is recorded first;
 * then the front entry of the matching queue is used up and decides the result. Construction swaps
 * this object in as the dialog service and destruction puts the previous one back, so nested
 * instances have to end in reverse order.
 */
#include "ScriptedDialogs.h"

#include <QCoreApplication>
#include <QTest>

namespace desossa::test {

ScriptedDialogs::ScriptedDialogs()
    : m_previous(ui::setDialogService(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    ui::setDialogService(m_previous);
}

QStringList ScriptedDialogs::texts() const {
    QStringList out;
    for (const auto& r : m_shown)
        out.append(r.text);
    return out;
}

ui::DialogButton ScriptedDialogs::message(const ui::DialogRequest& request) {
    m_shown.append(request);
    if (!m_whileMessage.empty()) {
        // Taken off the queue before it runs, so a callback that raises another box meets the next
        // entry and not itself.
        auto fn = std::move(m_whileMessage.front());
        m_whileMessage.pop_front();
        fn(request);
    }
    if (m_answers.empty())
        return request.defaultButton;
    const ui::DialogButton b = m_answers.front();
    m_answers.pop_front();
    return b;
}

int ScriptedDialogs::exec(QDialog& window, const ui::DialogRequest& request) {
    m_shown.append(request);
    if (m_windowAnswers.empty())
        return QDialog::Rejected;
    WindowAnswer fn = std::move(m_windowAnswers.front());
    m_windowAnswers.pop_front();
    // Shown as the operator would see it, so focus and visibility are real.
    window.setResult(0);
    window.show();
    window.activateWindow();
    // A window that cannot become active is still driven.
    [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&window, 1000);
    const int result = fn(window);
    window.hide();
    return result;
}

} // namespace desossa::test
