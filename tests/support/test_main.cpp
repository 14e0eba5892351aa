// Entry of every test program: a QApplication on the offscreen platform, so
// screens can be built and driven without a display.
#include "ui/common/DialogService.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A dialog no test asked for would wait for an operator forever: fail instead.
class UnexpectedDialogs : public desossa::ui::DialogService {
public:
    desossa::ui::DialogButton message(const desossa::ui::DialogRequest& request) override {
        ADD_FAILURE() << "unexpected dialog \"" << request.caption.toStdString()
                      << "\": " << request.text.toStdString();
        return request.defaultButton;
    }
    int exec(QDialog&, const desossa::ui::DialogRequest& request) override {
        ADD_FAILURE() << "unexpected window " << request.window.toStdString() << ": "
                      << request.text.toStdString();
        return QDialog::Rejected;
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The station's local files (PORT.INI and the like) live in the
    // temporary folder: each test program has its own, so programs running
    // side by side do not read each other's.
    QTemporaryDir temporaria;
    if (temporaria.isValid())
        qputenv("TMPDIR", QFile::encodeName(temporaria.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    UnexpectedDialogs unexpected;
    desossa::ui::setDialogService(&unexpected);
    const int result = RUN_ALL_TESTS();
    desossa::ui::setDialogService(nullptr);
    return result;
}
