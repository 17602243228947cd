#pragma once

#include "twips.h"
#include "window.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace toolkit {

class WrappingButton;

// A control has a name, a place and a size in twips, and the controls' font. Each control is
// drawn in front of the siblings created before it.
class Control {
public:
    virtual ~Control() = default;
    QWidget *widget() const { return m_control; }
    virtual void setTextColour(Colour colour);
    // Qt has no scroll-bar colour role; the light grey of scroll-bar tracks stands in for it.
    void setBackgroundToScrollBarColour();
    void setAccessibleName(std::string_view name); // what a screen reader calls the control
    // What a screen reader tells of the control beyond its name, on request; spoken as the
    // caption is (see PushButton).
    void setAccessibleDescription(std::string_view description);

protected:
    Control(QWidget *widget, std::string_view name, Rect twips);

private:
    QWidget *m_control;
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
    QComboBox *m_list;
    Colour m_textColour {};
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
