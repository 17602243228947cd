// SPDX-License-Identifier: GPL-3.0-or-later
#include "about.h"

namespace ui {

namespace {

constexpr char BasisNotice[]
    = "This FREE software is based on the 2002 Allowable Velmorin. It is intended for use with "
      "the 2002\u00A0Canadian Electrical Code book, by electrical tradesmen who posses the "
      "knowledge to correctly interpret the data provided - in conjunction with APPLICABLE Code "
      "rules and regulations imposed by any other authority having jurisdiction.";

constexpr char WebSiteLine[] = "Visit our web site to download more free software for the trade.";

constexpr char WarrantyDisclaimer[]
    = "This software is provided \"as is\", without warranty of any kind, express or implied. "
      "Check every value it shows against the code book and the authority having jurisdiction "
      "before you rely on it.";

constexpr char MakersNotice[] = "Made by the Ampacity developers.";

} // namespace

std::string AboutText()
{
    // The first notice becomes a std::string because two char arrays cannot be added with +; the
    // rest append to it.
    return std::string(BasisNotice) + "\n\n" + WebSiteLine + "\n\n" + WarrantyDisclaimer + "\n\n"
        + MakersNotice + "\n";
}

} // namespace ui
