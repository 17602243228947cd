// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropdownlist.h"

#include "accessiblewidget.h"
#include "announcement.h"
#include "contrast.h"
#include "dropdownstyle.h"
#include "qtrelease.h"
#include "readonlytextaccessible.h"
#include "toqt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

class GotFocusComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> gotFocus;
    QString spokenValue;
    // Whether the next setting of the spoken value is told to the screen reader: when it changes;
    // always, once the list was given the focus it held already (a move of the focus would have
    // had the value said); or not, once the focus came to it, which has the value said.
    enum class Telling { OfChange, Always, Never } nextTelling = Telling::OfChange;

protected:
    // Type-ahead, as Qt's: keys typed in quick succession make one search, and one key again and
    // again moves on to the next entry it begins. It looks past the spaces that line the entries
    // up, so typing "6" finds "       6 AWG"; and it looks in the entries themselves, where Qt's
    // moves the highlight of the list that drops down, which has Orca 43 stay on that hidden list.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString text = event->text();
        if (text.isEmpty() || !text.at(0).isPrint() || text.at(0).isSpace() || count() == 0)
            return QComboBox::keyPressEvent(event);
        const bool goesOn
            = m_typed.isValid() && !m_typed.hasExpired(QApplication::keyboardInputInterval());
        m_typed.start();
        m_search = goesOn ? m_search + text : text;
        const bool sameKey = m_search.count(m_search.back()) == m_search.size();
        const int from = std::max(currentIndex(), 0) + (!goesOn || sameKey ? 1 : 0);
        for (int i = 0; i < count(); ++i) {
            const int row = (from + i) % count();
            if (itemText(row).trimmed().startsWith(m_search, Qt::CaseInsensitive)) {
                if (row != currentIndex()) {
                    setCurrentIndex(row);
                    emit activated(row);
                }
                return;
            }
        }
    }
    void focusInEvent(QFocusEvent *event) override
    {
        QComboBox::focusInEvent(event);
        // Closing the popup hands the focus back to the list it belongs to: that is not the user
        // choosing the list anew, but it is harmless, as the handler only reaffirms the choice.
        if (gotFocus)
            gotFocus();
    }

    // The dropped-down list answers its keys as Qt 6.4 has it.
#if TOOLKIT_QT_DROPDOWN_TAKES_HIGHLIGHT
public:
    // Later Qt drops the list down with the highlight where the last drop-down left it; ours
    // highlights the selected entry, so that Return on it keeps the choice.
    void showPopup() override
    {
        view()->selectionModel()->setCurrentIndex(
            model()->index(currentIndex(), modelColumn(), rootModelIndex()),
            QItemSelectionModel::ClearAndSelect);
        view()->installEventFilter(this); // ahead of the drop-down's own, once
        QComboBox::showPopup();
    }

    // Later Qt takes the highlighted entry when F4 or Alt+Down closes the dropped-down list; ours
    // closes so with the choice as it was, as with Escape. Return takes the highlighted entry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == view() && event->type() == QEvent::ShortcutOverride) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_F4
                || (key->key() == Qt::Key_Down && key->modifiers().testFlag(Qt::AltModifier))) {
                hidePopup();
                return true;
            }
        }
        return QComboBox::eventFilter(watched, event);
    }
#endif

private:
    QElapsedTimer m_typed; // since the last key of a type-ahead search
    QString m_search;
};

// On Linux Qt names a drop-down list by its selected entry and expects a label widget beside it
// to say what the list is for. Ours have no labels, so a list is named by its purpose, as on other
// systems; its entries remain its one child, the list that drops down. Qt 6.4 gives the AT-SPI bus
// no selection of that child, so the list's value is its text, which is where Orca reads the value
// of a combo box that offers no selection, and what its flat review reads on the screen.
#if TOOLKIT_QT_ANNOUNCES
using ListAttributes = QAccessibleAttributesInterface;
#else
struct ListAttributes { }; // Qt 6.4 has no attributes to give
#endif

class DropDownListAccessible : public ReadOnlyTextAccessible, public ListAttributes {
public:
    explicit DropDownListAccessible(GotFocusComboBox *list)
        : ReadOnlyTextAccessible(list, QAccessible::ComboBox)
    {
    }

    int childCount() const override { return 1; }
    QAccessibleInterface *child(int index) const override
    {
        return index == 0 ? QAccessible::queryAccessibleInterface(list()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child->object() == list()->view() ? 0 : -1;
    }

protected:
    QString shownText() const override { return list()->spokenValue; }
    QRect textArea() const override
    {
        QStyleOptionComboBox option;
        option.initFrom(list());
        return list()->style()->subControlRect(
            QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list());
    }
    // While the list has the focus its entry is shown highlighted, and so it is selected. Orca
    // speaks text put into the control with the focus only when it is the selected text.
    bool textSelected() const override { return list()->hasFocus(); }

private:
    GotFocusComboBox *list() const { return static_cast<GotFocusComboBox *>(widget()); }

#if TOOLKIT_QT_ANNOUNCES
public:
    // From Qt 6.8 the bus offers the list's selection, which Orca then reads as the value of the
    // combo box: the entry alone. It reads a value text first, and the entry's place in the list
    // from the place and size of a set.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::AttributesInterface)
            return static_cast<QAccessibleAttributesInterface *>(this);
        return ReadOnlyTextAccessible::interface_cast(type);
    }
    QList<QAccessible::Attribute> attributeKeys() const override
    {
        return { QAccessible::Attribute::Custom };
    }
    QVariant attributeValue(QAccessible::Attribute key) const override
    {
        if (key != QAccessible::Attribute::Custom)
            return {};
        QHash<QString, QString> attributes { { QStringLiteral("valuetext"), shownText() } };
        if (const int position = list()->currentIndex(); position >= 0) {
            attributes.insert(QStringLiteral("posinset"), QString::number(position + 1));
            attributes.insert(QStringLiteral("setsize"), QString::number(list()->count()));
        }
        return QVariant::fromValue(attributes);
    }
#endif
};

GotFocusComboBox *List(QWidget *widget)
{
    return static_cast<GotFocusComboBox *>(widget);
}

// The entries carry the colour, not the list's palette: the style keeps what it draws of a list
// under its palette, so a new palette at every change of colour would be memory that stays.
// Returns the colour the entries are drawn in: the text colour as it reads on the background.
Colour ColourEntries(QComboBox &list, Colour textColour, const QColor &background)
{
    const QColor text = LegibleOn(ToQColor(textColour), background);
    for (int position = 0; position < list.count(); ++position)
        list.setItemData(position, text, Qt::ForegroundRole);
    return { text.red(), text.green(), text.blue() };
}

} // namespace

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(parent,
        NewAccessibleWidget<GotFocusComboBox, DropDownListAccessible>(parent.widget()), name, twips)
{
    auto *list = List(widget());
    list->setEditable(false);
    list->setInsertPolicy(QComboBox::NoInsert);
    auto *style = new DropDownStyle;
    style->setParent(list);
    list->setStyle(style);
    list->view()->setStyle(style);
    followDesktopPalette();
}

void DropDownList::addEntry(int position, std::string_view text)
{
    // QComboBox selects the first entry put into an empty list; ours stays unselected.
    auto *list = List(widget());
    const bool noneSelected = list->currentIndex() < 0;
    list->insertItem(position, ToQString(text));
    list->setItemData(position, ToQColor(m_entryColour), Qt::ForegroundRole);
    if (noneSelected)
        list->setCurrentIndex(-1);
}

void DropDownList::setTextColour(Colour colour)
{
    m_textColour = colour;
    m_entryColour
        = ColourEntries(*List(widget()), colour, widget()->palette().color(QPalette::Base));
}

// The list draws its entries, closed and dropped down, on its base colour.
void DropDownList::colour(QPalette &palette)
{
    Control::colour(palette);
    // The selected entry of the dropped-down list is drawn in the desktop's highlighted-text
    // colour; the highlight behind it is deepened or paled where that does not read on it.
    const QPalette desktop = QApplication::palette(widget());
    palette.setColor(QPalette::Highlight,
        LegibleUnder(desktop.color(QPalette::Highlight), desktop.color(QPalette::HighlightedText)));
    m_entryColour = ColourEntries(*List(widget()), m_textColour, palette.color(QPalette::Base));
}

void DropDownList::removeEntry(int position)
{
    List(widget())->removeItem(position);
}

void DropDownList::removeAll()
{
    List(widget())->clear();
}

int DropDownList::count() const
{
    return List(widget())->count();
}

int DropDownList::selectedPosition() const
{
    return List(widget())->currentIndex();
}

void DropDownList::setSelectedPosition(int position)
{
    List(widget())->setCurrentIndex(position);
}

std::string DropDownList::selectedText() const
{
    return List(widget())->currentText().toStdString();
}

void DropDownList::setSpokenValue(std::string_view value)
{
    // The window sets the value at every tick, mostly as it was: that costs no conversion.
    using Telling = GotFocusComboBox::Telling;
    auto *list = List(widget());
    const Telling telling = std::exchange(list->nextTelling, Telling::OfChange);
    if (value == m_spokenValue && telling != Telling::Always)
        return;
    m_spokenValue = value;
    list->spokenValue = ToQString(value);
    if (!value.empty() && telling != Telling::Never)
        TellValue(*list, list->spokenValue);
}

void DropDownList::setFocus()
{
    using Telling = GotFocusComboBox::Telling;
    auto *list = List(widget());
    const bool held = list->hasFocus();
    list->setFocus(Qt::OtherFocusReason);
    list->nextTelling
        = held ? Telling::Always : (list->hasFocus() ? Telling::Never : Telling::OfChange);
}

std::string DropDownList::entryText(int position) const
{
    return List(widget())->itemText(position).toStdString();
}

void DropDownList::onChosen(std::function<void()> handler)
{
    QObject::connect(List(widget()), &QComboBox::activated, widget(), std::move(handler));
}

void DropDownList::onGotFocus(std::function<void()> handler)
{
    List(widget())->gotFocus = std::move(handler);
}

} // namespace toolkit
