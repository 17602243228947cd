// SPDX-License-Identifier: GPL-3.0-or-later
#include "program.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QWidget>

namespace toolkit {

void ShowInformation(const Window &owner, std::string_view text, std::string_view title)
{
    // One box for the whole run: Qt 6.8 keeps what it draws of each new box in its pixmap cache,
    // under keys that no later box uses.
    QWidget *window = owner.widget();
    auto *box = window->findChild<QMessageBox *>(QString(), Qt::FindDirectChildrenOnly);
    if (!box) {
        box = new QMessageBox(
            QMessageBox::Information, QString(), QString(), QMessageBox::Ok, window);
        box->setTextFormat(Qt::PlainText);
    }
    box->setWindowTitle(QString::fromUtf8(title));
    box->setText(QString::fromUtf8(text));
    box->exec();
    // Not every platform hands the activation back to the window by itself.
    owner.widget()->activateWindow();
}

void EndProgram()
{
    QCoreApplication::exit(0);
}

} // namespace toolkit
