// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace toolkit {

namespace {

// Settles which Qt platform the program starts on, explains a display that cannot be opened, and
// wraps a message box and the end of the event loop. ChoosePlatform changes an environment
// variable that Qt reads while the application object is made, so it has to run before that.
// WatchDisplayOpening and DisplayOpened go round the making of that object: in between,
// HoldMessage gathers Qt's messages in heldMessages, and DisplayOpened passes them on. A fatal
// message in between ends the process with the line DisplayFailure builds.
std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
    // An unset variable gives a null pointer, from which no string_view may be made; callers see
    // unset and empty alike.
    return value ? value : "";
}

struct HeldMessage {
    QtMsgType type;
    const char *category;
    QString text;
};

std::vector<HeldMessage> heldMessages;
QtMessageHandler qtMessageHandler = nullptr;

void HoldMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The one fatal message while the application object is made: no platform could start.
    if (type == QtFatalMsg) {
        const std::string line = DisplayFailure(Environment("QT_QPA_PLATFORM"),
                                     Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"))
            + '\n';
        std::fputs(line.c_str(), stderr);
        // Without running a destructor: the half-made application object cannot be taken down.
        std::_Exit(1);
    }
    heldMessages.push_back({ type, context.category, text });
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
    // With nothing chosen, "wayland-0" and ":0" give "xcb;wayland", so X is tried first; otherwise
    // the empty result leaves QT_QPA_PLATFORM untouched.
    if (chosen.empty() && !waylandDisplay.empty() && !xDisplay.empty())
        return "xcb;wayland";
    return {};
}

void ChoosePlatform()
{
    const std::string_view platform = PlatformFor(
        Environment("QT_QPA_PLATFORM"), Environment("WAYLAND_DISPLAY"), Environment("DISPLAY"));
    if (!platform.empty())
        qputenv("QT_QPA_PLATFORM", QByteArray(platform.data(), qsizetype(platform.size())));
}

std::string DisplayFailure(
    std::string_view platform, std::string_view waylandDisplay, std::string_view xDisplay)
{
    // Qt's own order: Wayland where a compositor is named, then X.
    if (platform.empty())
        platform = waylandDisplay.empty() ? "xcb" : "wayland;xcb";
    std::string line = "ampacity:";
    std::string_view separator = " ";
    // Each turn takes one entry off the front: "wayland;xcb" with "wayland-1" and no X display
    // ends as: ampacity: cannot reach the Wayland compositor "wayland-1", and no X display is set.
    while (!platform.empty()) {
        const auto end = platform.find(';');
        const std::string_view entry = platform.substr(0, end);
        // After the last entry, end + 1 would wrap round to 0 and bring the same entry back
        // without end.
        platform = end == std::string_view::npos ? std::string_view {} : platform.substr(end + 1);
        // Options follow a platform's name after a colon, as in "xcb:nomitshm".
        const std::string_view name = entry.substr(0, entry.find(':'));
        if (name.empty())
            continue;
        line += separator;
        separator = ", and ";
        if (name == "xcb" && xDisplay.empty()) {
            line += "no X display is set";
        } else if (name == "xcb") {
            line += "cannot open the X display \"";
            line += xDisplay;
            line += '"';
        } else if (name.starts_with("wayland")) {
            line += "cannot reach the Wayland compositor \"";
            // The name libwayland tries when none is set.
            line += waylandDisplay.empty() ? "wayland-0" : waylandDisplay;
            line += '"';
        } else {
            line += "cannot start on the Qt platform \"";
            line += name;
            line += '"';
        }
    }
    return line;
}

void WatchDisplayOpening()
{
    qtMessageHandler = qInstallMessageHandler(HoldMessage);
}

void DisplayOpened()
{
    // Put back before the replay, or each message would land in heldMessages again while the loop
    // walks it.
    qInstallMessageHandler(qtMessageHandler);
    for (const HeldMessage &message : heldMessages)
        qt_message_output(
            message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    heldMessages.clear();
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
    // Returns at once: the handler that calls this still runs to its end before the loop stops.
    QCoreApplication::exit(0);
}

} // namespace toolkit
