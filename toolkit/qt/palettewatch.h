// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>

#include <functional>
#include <vector>

namespace toolkit {

// Tells the window's coloured controls when the desktop's palette changes, as when the user
// switches to a dark style; Qt tells the application.
class PaletteWatch : public QObject {
public:
    PaletteWatch();
    void follow(std::function<void()> recolour);

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    std::vector<std::function<void()>> m_followers;
};

} // namespace toolkit
