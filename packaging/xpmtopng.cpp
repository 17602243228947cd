// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the program's XPM icon as the PNG that icon themes expect. Run at build time.

#include <QImage>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fputs("usage: xpmtopng ICON.xpm ICON.png\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || !icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "xpmtopng: cannot convert %s to %s\n", argv[1], argv[2]);
        return 1;
    }
    return 0;
}
