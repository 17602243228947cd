// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "control.h"

#include <functional>
#include <string>
#include <string_view>

namespace toolkit {

// A drop-down list the user can pick from but not type into. Positions count from 0; -1 means
// no entry is selected. Setting the selected position from the program runs no handler.
class DropDownList : public Control {
public:
    DropDownList(const Container &parent, std::string_view name, Rect twips);
    void addEntry(int position, std::string_view text);
    void removeEntry(int position);
    void removeAll();
    int count() const;
    int selectedPosition() const;
    void setSelectedPosition(int position);
    std::string selectedText() const; // empty when nothing is selected
    std::string entryText(int position) const;
    // What a screen reader reads as the list's value, where the entry alone would not say enough.
    // It is told of each change as it happens, and of the same text again once the list was
    // given the focus that it held already (as a button pressed by its key chord does); not once
    // setFocus brought the focus to it, as the move of the focus has the value said.
    void setSpokenValue(std::string_view value);
    void setFocus();
    void onGotFocus(std::function<void()> handler);
    // The user chose an entry: with a key, the mouse wheel or the list dropped down.
    void onChosen(std::function<void()> handler);
    void setTextColour(Colour colour) override;

private:
    void colour(NativePalette &palette) override;

    Colour m_textColour {};
    Colour m_entryColour {}; // the text colour as it reads on the list's background
    std::string m_spokenValue;
};

} // namespace toolkit
