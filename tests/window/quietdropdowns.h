// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

// The offscreen platform can neither raise a window nor grab the keyboard, and says so at every
// drop-down; a test that drops the lists down many times would drown in it.
inline void SilenceOffscreenDropDownWarnings()
{
    static const QtMessageHandler testlib = qInstallMessageHandler(nullptr);
    qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (!message.startsWith(u"This plugin does not support"))
                testlib(type, context, message);
        });
}
