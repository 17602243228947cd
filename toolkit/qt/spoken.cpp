// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken.h"

#include <QStringList>

namespace toolkit {

// Splits the caption at double spaces, closes up the parts that are spelt out and joins everything
// with single spaces.
QString Spoken(const QString &caption)
{
    QStringList words = caption.split(QStringLiteral("  "), Qt::SkipEmptyParts);
    for (QString &word : words) {
        bool spelt = word.size() >= 3;
        // Spaces must fill exactly the odd places: "M e" passes, "Me a" fails at its second
        // letter.
        for (qsizetype i = 0; spelt && i < word.size(); ++i)
            spelt = (word[i] == QLatin1Char(' ')) == (i % 2 == 1);
        if (spelt)
            word.remove(QLatin1Char(' '));
    }
    return words.join(QLatin1Char(' ')).simplified();
}

} // namespace toolkit
