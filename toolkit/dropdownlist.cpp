// SPDX-License-Identifier: GPL-3.0-or-later
#include "dropdownlist.h"

#include "accessiblewidget.h"
#include "contrast.h"
#include "dropdownstyle.h"
#include "readonlytextaccessible.h"
#include "toqt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>

#include <utility>

namespace toolkit {

namespace {

// The list entries begin with the spaces that line them up; type-ahead looks past them, so
// typing "6" finds "       6 AWG".
class EntryModel : public QStandardItemModel {
public:
    using QStandardItemModel::QStandardItemModel;

    QModelIndexList match(const QModelIndex &start, int role, const QVariant &value, int hits,
        Qt::MatchFlags flags) const override
    {
        if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith)
            return QStandardItemModel::match(start, role, value, hits, flags);
        const Qt::CaseSensitivity sensitivity
            = flags.testFlag(Qt::MatchCaseSensitive) ? Qt::CaseSensitive : Qt::CaseInsensitive;
        const int rows = rowCount();
        const int tried = flags.testFlag(Qt::MatchWrap) ? rows : rows - start.row();
        QModelIndexList found;
        for (int i = 0; i < tried && (hits < 0 || found.size() < hits); ++i) {
            const QModelIndex entry = index((start.row() + i) % rows, start.column());
            if (entry.data().toString().trimmed().startsWith(value.toString(), sensitivity))
                found << entry;
        }
        return found;
    }
};

class GotFocusComboBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    std::function<void()> gotFocus;
    QString spokenValue;
    bool retell = false; // say the spoken value at its next setting, even if it is the same

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QComboBox::focusInEvent(event);
        // Closing the popup hands the focus back to the list it belongs to: that is not the user
        // choosing the list anew, but it is harmless, as the handler only reaffirms the choice.
        if (gotFocus)
            gotFocus();
    }

    // The dropped-down list answers its keys as Qt 6.4 has it; the type-ahead, as later Qt has it.
#if QT_VERSION > QT_VERSION_CHECK(6, 4, 2)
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
#else
    // Qt 6.4 adds a key's text to the type-ahead even where it is a control character, as that of
    // Backspace or Delete: what is typed next then finds nothing. Later Qt looks past those keys.
    void keyPressEvent(QKeyEvent *event) override
    {
        const QString text = event->text();
        if (!text.isEmpty() && !text.front().isPrint())
            event->ignore();
        else
            QComboBox::keyPressEvent(event);
    }
#endif
};

// On Linux Qt names a drop-down list by its selected entry and expects a label widget beside it
// to say what the list is for. Ours have no labels, so a list is named by its purpose, as on other
// systems; its entries remain its one child, the list that drops down. Qt 6.4 gives the AT-SPI bus
// no selection of that child, so the list's value is its text, which is where Orca reads the value
// of a combo box that offers no selection, and what its flat review reads on the screen.
class DropDownListAccessible : public ReadOnlyTextAccessible {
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
};

} // namespace

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(parent,
        NewAccessibleWidget<GotFocusComboBox, DropDownListAccessible>(parent.widget()), name, twips)
    , m_list(static_cast<QComboBox *>(widget()))
{
    m_list->setModel(new EntryModel(0, 1, m_list));
    m_list->setEditable(false);
    m_list->setInsertPolicy(QComboBox::NoInsert);
    auto *style = new DropDownStyle;
    style->setParent(m_list);
    m_list->setStyle(style);
    m_list->view()->setStyle(style);
    followDesktopPalette();
}

void DropDownList::addEntry(int position, std::string_view text)
{
    // QComboBox selects the first entry put into an empty list; ours stays unselected.
    const bool noneSelected = m_list->currentIndex() < 0;
    m_list->insertItem(position, ToQString(text));
    m_list->setItemData(position, ToQColor(m_entryColour), Qt::ForegroundRole);
    if (noneSelected)
        m_list->setCurrentIndex(-1);
}

void DropDownList::setTextColour(Colour colour)
{
    m_textColour = colour;
    colourEntries(m_list->palette().color(QPalette::Base));
}

void DropDownList::colour(QPalette &palette)
{
    Control::colour(palette);
    // The selected entry of the dropped-down list is drawn in the desktop's highlighted-text
    // colour; the highlight behind it is deepened or paled where that does not read on it.
    const QPalette desktop = QApplication::palette(widget());
    palette.setColor(QPalette::Highlight,
        LegibleUnder(desktop.color(QPalette::Highlight), desktop.color(QPalette::HighlightedText)));
    colourEntries(palette.color(QPalette::Base));
}

void DropDownList::colourEntries(const QColor &background)
{
    const QColor text = LegibleOn(ToQColor(m_textColour), background);
    m_entryColour = { text.red(), text.green(), text.blue() };
    for (int position = 0; position < m_list->count(); ++position)
        m_list->setItemData(position, text, Qt::ForegroundRole);
}

void DropDownList::removeEntry(int position)
{
    m_list->removeItem(position);
}

void DropDownList::removeAll()
{
    m_list->clear();
}

int DropDownList::count() const
{
    return m_list->count();
}

int DropDownList::selectedPosition() const
{
    return m_list->currentIndex();
}

void DropDownList::setSelectedPosition(int position)
{
    m_list->setCurrentIndex(position);
}

std::string DropDownList::selectedText() const
{
    return m_list->currentText().toStdString();
}

void DropDownList::setSpokenValue(std::string_view value)
{
    // The window sets the value at every tick, mostly as it was: that costs no conversion.
    auto *list = static_cast<GotFocusComboBox *>(m_list);
    const bool retell = std::exchange(list->retell, false);
    if (value == m_spokenValue && !retell)
        return;
    m_spokenValue = value;
    list->spokenValue = ToQString(value);
    // Told as text put in alone: told of the old text's removal as well, Orca would first say
    // "Selection deleted" at every step.
    if (!value.empty()) {
        QAccessibleTextInsertEvent event(m_list, 0, list->spokenValue);
        QAccessible::updateAccessibility(&event);
    }
}

void DropDownList::setFocus()
{
    static_cast<GotFocusComboBox *>(m_list)->retell = m_list->hasFocus();
    m_list->setFocus(Qt::OtherFocusReason);
}

void DropDownList::onGotFocus(std::function<void()> handler)
{
    static_cast<GotFocusComboBox *>(m_list)->gotFocus = std::move(handler);
}

} // namespace toolkit
