#include "program.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <QtGlobal>

#include <cstdlib>

namespace toolkit {

namespace {

std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

} // namespace

bool DisplayAvailable()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::string_view PlatformFor(
    std::string_view chosen, std::string_view waylandDisplay, std::string_view xDisplay)
{
    if (chosen.empty() && !waylandDisplay.empty() && !xDisplay.empty())
        return "xcb";
    return {};
}

void ChoosePlatform()
{
    const std::string_view platform = PlatformFor(
        Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"));
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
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
