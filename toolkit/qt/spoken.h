// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace toolkit {

// How a screen reader should say a caption: the no-break spaces that keep words together on the
// screen are plain spaces to the ear, and a word spelt out with a space between its letters, as in
// "R e a d  M e", is said as the word ("Read Me"). Two spaces part such words.
QString Spoken(const QString &caption);

} // namespace toolkit
