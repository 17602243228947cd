// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "fonts.h"
#include "palettewatch.h"
#include "qtrelease.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace toolkit {

namespace {

// Puts the window on a frameless QWidget, taking and giving twips while Qt works in pixels. The
// constructor lends raw pointers to the widget and the palette watch through Container, while the
// Window keeps ownership. Moves start from the primary screen's origin, read afresh at each call,
// so the QGuiApplication must exist first.
QRect PrimaryScreenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

Window::Window(std::string_view name, std::string_view title, Rect twips)
    : m_window(std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint))
    , m_watch(std::make_unique<PaletteWatch>())
{
    m_widget = m_window.get();
    m_paletteWatch = m_watch.get();
    m_window->setObjectName(QString::fromUtf8(name));
    m_window->setWindowTitle(QString::fromUtf8(title));
    m_window->setFont(WindowFont());
    m_window->setGeometry(
        ToPixels(twips.Left), ToPixels(twips.Top), ToPixels(twips.Width), ToPixels(twips.Height));
}

// Defaulted here, where PaletteWatch is a complete type, as unique_ptr needs to delete it.
Window::~Window() = default;

void Window::setTitle(std::string_view title)
{
    const QString text = QString::fromUtf8(title);
    if (text == m_window->windowTitle())
        return;
    m_window->setWindowTitle(text);
#if !TOOLKIT_QT_ANNOUNCES
    // The title is the window's name to a screen reader; Qt before 6.8 does not tell it of one.
    QAccessibleEvent renamed(m_window.get(), QAccessible::NameChanged);
    // Sent after the title is set, so that a screen reader asking back gets the new name.
    QAccessible::updateAccessibility(&renamed);
#endif
}

void Window::setIcon(const char *const xpm[])
{
    m_window->setWindowIcon(QIcon(QPixmap(xpm)));
}

int Window::outerWidth() const
{
    return m_window->frameGeometry().width() * TwipsPerPixel;
}

int Window::outerHeight() const
{
    return m_window->frameGeometry().height() * TwipsPerPixel;
}

void Window::setLeft(int twips)
{
    // With the primary screen starting at x = 1920, zero twips gives 1920, not the desktop's 0.
    // move() takes both coordinates, so the present y is handed back.
    m_window->move(PrimaryScreenGeometry().x() + ToPixels(twips), m_window->y());
}

void Window::setTop(int twips)
{
    m_window->move(m_window->x(), PrimaryScreenGeometry().y() + ToPixels(twips));
}

void Window::show()
{
    m_window->show();
}

int ScreenWidth()
{
    return PrimaryScreenGeometry().width() * TwipsPerPixel;
}

} // namespace toolkit
