// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"
#include "window.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QColor;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QObject;
class QPalette;
class QWidget;

namespace toolkit {

class WrappingButton;

// A control has a name, a place and a size in twips, and the controls' font. Each control is
// drawn in front of the siblings created before it.
class Control {
public:
    virtual ~Control();
    QWidget *widget() const { return m_control; }
    // The text is drawn in the colour given where it reads on the control's background, and
    // otherwise in a lighter or darker shade of it that reads with a wide margin (LegibleOn).
    virtual void setTextColour(Colour colour);
    // Qt has no scroll-bar colour role; the grey of scroll-bar tracks stands in for it, unless the
    // desktop's own text does not read on that grey: then the background of text fields does.
    void setBackgroundToScrollBarColour();
    void setAccessibleName(std::string_view name); // what a screen reader calls the control
    // What a screen reader tells of the control beyond its name, on request; spoken as the
    // caption is (see PushButton).
    void setAccessibleDescription(std::string_view description);

protected:
    Control(QWidget *widget, std::string_view name, Rect twips);
    // Gives the control its colours for the desktop's palette as it is now, and again whenever
    // the desktop's palette changes, as when the user switches to a dark style.
    void followDesktopPalette();
    // The colours the control sets in its palette over the desktop's.
    virtual void colour(QPalette &palette);

private:
    QWidget *m_control;
    std::unique_ptr<QObject> m_paletteWatch;
    bool m_scrollBarBackground = false;
    std::optional<Colour> m_textColour;
    std::string m_description;
};

// The button's accessible name is its caption as spoken, so that a user who drives the desktop by
// voice can say what they see: no-break spaces are plain spaces and a letter-spaced word such as
// "R e a d  M e" is said as "Read Me". Its purpose goes in the description.
class PushButton : public Control {
public:
    PushButton(
        const Container &parent, std::string_view name, std::string_view caption, Rect twips);
    std::string caption() const;
    void setCaption(std::string_view caption);
    void onClick(std::function<void()> handler);

private:
    WrappingButton *m_button;
};

// A drop-down list the user can pick from but not type into. Positions count from 0; -1 means
// no entry is selected. Setting the selected position from the program runs no handler. A screen
// reader reads the selected entry as the list's text and is told whenever it changes.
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
    void setFocus();
    void onGotFocus(std::function<void()> handler);
    // The entries carry the colour, not the list's palette: the style keeps what it draws of a
    // list under its palette, so a new palette at every change of colour would be memory that
    // stays.
    void setTextColour(Colour colour) override;

private:
    // The list draws its entries, closed and dropped down, on its base colour.
    void colour(QPalette &palette) override;
    void colourEntries(const QColor &background);

    QComboBox *m_list;
    Colour m_textColour {};
    Colour m_entryColour {}; // the text colour as it reads on the list's background
};

// One line of text the user cannot edit.
class TextDisplay : public Control {
public:
    TextDisplay(const Container &parent, std::string_view name, std::string_view text, Rect twips);
    void setText(std::string_view text);
    void setVisible(bool visible);
    bool visible() const; // as set, whether or not the window is on the screen
    void setNoDropPointer();

private:
    QLineEdit *m_display;
};

// A caption on a border round an area; it can hold controls of its own. A screen reader calls it
// by its caption.
class GroupFrame : public Control, public Container {
public:
    GroupFrame(
        const Container &parent, std::string_view name, std::string_view caption, Rect twips);
    using Control::widget;
};

// The order in which the tab key moves the focus, first to last.
void SetFocusOrder(std::initializer_list<const Control *> controls);

} // namespace toolkit
