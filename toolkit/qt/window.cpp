// SPDX-License-Identifier: GPL-3.0-or-later
#include "window.h"

#include "ampacity.xpm"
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

// Drives one frameless top-level QWidget through an interface in twips. Places and sizes coming in
// are rounded to pixels by ToPixels, and those going out are pixels multiplied back, so a value
// may return changed: 100 twips become 7 pixels, which read as 105. The primary screen is looked
// up anew at each call, and there must be one.
QRect PrimaryScreenGeometry()
{
    return QGuiApplication::primaryScreen()->geometry();
}

} // namespace

Window::Window(std::string_view name, std::string_view title, Rect twips)
    : m_watch(std::make_unique<PaletteWatch>())
{
    m_widget = new QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint);
    // Borrowed from m_watch, which keeps the ownership, so it is good only until the destructor
    // resets the watch.
    m_paletteWatch = m_watch.get();
    m_widget->setObjectName(QString::fromUtf8(name));
    m_widget->setWindowTitle(QString::fromUtf8(title));
    m_widget->setFont(WindowFont());
    m_widget->setWindowIcon(QIcon(QPixmap(ampacity_xpm)));
    m_widget->setGeometry(
        ToPixels(twips.Left), ToPixels(twips.Top), ToPixels(twips.Width), ToPixels(twips.Height));
}

Window::~Window()
{
    m_watch.reset(); // before the window, as the controls it serves are gone already
    delete m_widget;
}

void Window::setTitle(std::string_view title)
{
    const QString text = QString::fromUtf8(title);
    // An unchanged title stops here, so setting it repeatedly raises no accessibility event.
    if (text == m_widget->windowTitle())
        return;
    m_widget->setWindowTitle(text);
#if !TOOLKIT_QT_ANNOUNCES
    // The title is the window's name to a screen reader; Qt before 6.8 does not tell it of one.
    QAccessibleEvent renamed(m_widget, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
#endif
}

int Window::outerWidth() const
{
    return m_widget->frameGeometry().width() * TwipsPerPixel;
}

int Window::outerHeight() const
{
    return m_widget->frameGeometry().height() * TwipsPerPixel;
}

void Window::setLeft(int twips)
{
    // Counted from the primary screen's own left edge, which need not be 0 on a desktop of several
    // screens.
    m_widget->move(PrimaryScreenGeometry().x() + ToPixels(twips), m_widget->y());
}

void Window::setTop(int twips)
{
    m_widget->move(m_widget->x(), PrimaryScreenGeometry().y() + ToPixels(twips));
}

void Window::show()
{
    m_widget->show();
}

int ScreenWidth()
{
    return PrimaryScreenGeometry().width() * TwipsPerPixel;
}

} // namespace toolkit
