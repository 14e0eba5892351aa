#pragma once

#include "ui/common/DialogService.h"

#include <QDialog>
#include <QList>
#include <deque>
#include <functional>

namespace desossa::test {

// Answers the module's dialogs from a test and keeps everything shown. Installed
// for its lifetime.
class ScriptedDialogs : public ui::DialogService {
public:
    using WindowAnswer = std::function<int(QDialog&)>;

    ScriptedDialogs();
    ~ScriptedDialogs() override;

    // Next standard box answers this button; without an answer the box takes
    // its default button.
    void answer(ui::DialogButton button) { m_answers.push_back(button); }
    // Next own window: the function may drive it and returns its modal result;
    // without one the window is rejected.
    void answerWindow(WindowAnswer fn) { m_windowAnswers.push_back(std::move(fn)); }
    // Runs while the next standard box is up, before it is answered (what
    // the operator's devices do meanwhile).
    void whileNextMessage(std::function<void(const ui::DialogRequest&)> fn) {
        m_whileMessage.push_back(std::move(fn));
    }

    const QList<ui::DialogRequest>& shown() const { return m_shown; }
    QStringList texts() const;

    ui::DialogButton message(const ui::DialogRequest& request) override;
    int exec(QDialog& window, const ui::DialogRequest& request) override;

private:
    ui::DialogService* m_previous;
    std::deque<ui::DialogButton> m_answers;
    std::deque<WindowAnswer> m_windowAnswers;
    std::deque<std::function<void(const ui::DialogRequest&)>> m_whileMessage;
    QList<ui::DialogRequest> m_shown;
};

} // namespace desossa::test
