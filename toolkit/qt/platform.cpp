// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QSurfaceFormat>
#include <QWindow>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace toolkit {

namespace {

// Settles how Qt reaches the display and turns a failure into one line of text. ChoosePlatform
// comes first, then WatchDisplayOpening, the application object, ChooseColours and DisplayOpened.
// The environment links the steps: ChoosePlatform writes QT_QPA_PLATFORM, and the failure line
// reads it back. Messages that arrive between the two handler calls wait in one shared list until
// DisplayOpened replays them.
std::string_view Environment(const char *name)
{
    const char *value = std::getenv(name);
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

// Where Qt has no image format for a window's visual, its backing store has no paint engine.
bool WindowsPaint()
{
    QWindow window;
    window.create();
    QBackingStore store(&window);
    store.resize(QSize(1, 1));
    return store.paintDevice()->paintEngine() != nullptr;
}

} // namespace

bool DisplayAvailable()
{
    // A variable that is set but empty counts as unset, here as in Environment.
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")
        || !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

std::string_view PlatformFor(
    std::string_view chosen, std::string_view waylandDisplay, std::string_view xDisplay)
{
    // Qt tries the list from the left, so X comes first. A user's choice, or only one display at
    // hand, gives an empty view, and ChoosePlatform then leaves the environment alone.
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
    // Each turn takes one entry off the front. With "xcb:nomitshm;wayland", X display ":0" and no
    // Wayland display, the line becomes: ampacity: cannot open the X display ":0", and cannot
    // reach the Wayland compositor "wayland-0".
    while (!platform.empty()) {
        const auto end = platform.find(';');
        const std::string_view entry = platform.substr(0, end);
        // The last entry has no semicolon after it. Without the test, npos + 1 would wrap to 0,
        // the whole text would be kept and the loop would not end.
        platform = end == std::string_view::npos ? std::string_view {} : platform.substr(end + 1);
        // Options follow a platform's name after a colon, as in "xcb:nomitshm".
        const std::string_view name = entry.substr(0, entry.find(':'));
        // An empty entry, as in "xcb;;wayland", is passed over before the separator is written, so
        // no stray ", and " appears.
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
    // The earlier handler goes back first, because qt_message_output calls whichever handler is
    // installed: HoldMessage would add to the list while the loop walks it.
    qInstallMessageHandler(qtMessageHandler);
    for (const HeldMessage &message : heldMessages)
        qt_message_output(
            message.type, QMessageLogContext(nullptr, 0, nullptr, message.category), message.text);
    heldMessages.clear();
}

std::string ChooseColours()
{
    const int depth = QGuiApplication::primaryScreen()->depth();
    if (depth >= 15)
        return {};
    // Every window made from now on asks Qt for such a visual.
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setRedBufferSize(8);
    format.setGreenBufferSize(8);
    format.setBlueBufferSize(8);
    // Must come before the trial window, which takes the default format when it is made.
    QSurfaceFormat::setDefaultFormat(format);
    if (WindowsPaint())
        return {};
    return ColourFailure(
        QGuiApplication::platformName().toStdString(), Environment("DISPLAY"), depth);
}

std::string ColourFailure(std::string_view platform, std::string_view xDisplay, int depth)
{
    std::string line = "ampacity: the ";
    if (platform == "xcb") {
        line += "X display \"";
        line += xDisplay;
    } else {
        line += "screen of the Qt platform \"";
        line += platform;
    }
    // Both branches leave their quotation mark open for this one to close. For "xcb", ":1" and 8
    // the line begins: ampacity: the X display ":1" has 8-bit colour.
    line += "\" has ";
    line += std::to_string(depth);
    line += "-bit colour; this program needs 15-bit colour or more";
    return line;
}

} // namespace toolkit
