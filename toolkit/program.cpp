#include "program.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <QtGlobal>

namespace toolkit {

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void ShowInformation(const Window &owner, std::string_view text, std::string_view title)
{
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(title), QString::fromUtf8(text),
        QMessageBox::Ok, owner.widget());
    box.setTextFormat(Qt::PlainText);
    box.exec();
    // Not every platform hands the activation back to the window by itself.
    owner.widget()->activateWindow();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}

} // namespace toolkit
