// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "announcement.h"
#include "contrast.h"
#include "fonts.h"
#include "readonlytextaccessible.h"
#include "wrappingbutton.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStandardItemModel>
#include <QStyleOptionComplex>

namespace toolkit {

namespace {

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QColor ToQColor(Colour colour)
{
    return { colour.Red, colour.Green, colour.Blue };
}

// How a screen reader should say a caption: the no-break spaces that keep words together on the
// screen are plain spaces to the ear, and a word spelt out with a space between its letters, as in
// "R e a d  M e", is said as the word ("Read Me"). Two spaces part such words.
QString Spoken(const QString &caption)
{
    QStringList words = caption.split(QStringLiteral("  "), Qt::SkipEmptyParts);
    for (QString &word : words) {
        bool spelt = word.size() >= 3;
        for (qsizetype i = 0; spelt && i < word.size(); ++i)
            spelt = (word[i] == QLatin1Char(' ')) == (i % 2 == 1);
        if (spelt)
            word.remove(QLatin1Char(' '));
    }
    return words.join(QLatin1Char(' ')).simplified();
}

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

// Tells its control when the desktop's palette changes, which Qt tells the application.
class PaletteWatch : public QObject {
public:
    explicit PaletteWatch(std::function<void()> changed)
        : m_changed(std::move(changed))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::ApplicationPaletteChange
            && object == QCoreApplication::instance())
            m_changed();
        return false;
    }

private:
    std::function<void()> m_changed;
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
};

// A text the user reads but cannot edit. Reached with the tab key, a line edit selects its text
// for typing over it, and a screen reader would read the selection instead of the text.
class ReadOnlyLine : public QLineEdit {
public:
    explicit ReadOnlyLine(QWidget *parent)
        : QLineEdit(parent)
    {
        setReadOnly(true);
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        QFocusEvent unselecting(event->type(), Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&unselecting);
    }
};

// The drop-down lists are drawn as classic ones: a narrow arrow button, which leaves room for a
// whole entry such as "   20 A (15A)" in the ampacity list, and a plain list that drops down
// under the box in the list's own font and colours, not a menu in the desktop's.
class DropDownStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *data) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
        const QWidget *widget) const override
    {
        if (control != CC_ComboBox || (sub != SC_ComboBoxArrow && sub != SC_ComboBoxEditField))
            return QProxyStyle::subControlRect(control, option, sub, widget);
        constexpr int frame = 2;
        constexpr int arrow = 14;
        const QRect box = option->rect;
        const QRect part = sub == SC_ComboBoxArrow
            ? QRect(
                box.right() + 1 - frame - arrow, box.top() + frame, arrow, box.height() - 2 * frame)
            : box.adjusted(frame, frame, -frame - arrow, -frame);
        return visualRect(option->direction, box, part);
    }

    // The highlight marks the chosen entry of the dropped-down list; the focus frame that Fusion
    // draws over it as well would tint the entry's text toward the highlight.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        if (element != PE_FrameFocusRect || !qobject_cast<const QAbstractItemView *>(widget))
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // The closed list's field is plain, in the list's background colour, as the dropped-down
    // entries are; a style's shaded button face would leave parts of it too light or too dark for
    // the entry's colour.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
        QPainter *painter, const QWidget *widget) const override
    {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        if (control == CC_ComboBox)
            painter->fillRect(subControlRect(control, option, SC_ComboBoxEditField, widget),
                option->palette.button());
    }

    // The closed list draws its entry in the entry's own colour, as the drop-down does; Qt draws
    // that label in the button-text colour.
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget) const override
    {
        const auto *list = qobject_cast<const QComboBox *>(widget);
        if (element != CE_ComboBoxLabel || !list || list->currentIndex() < 0)
            return QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOptionComboBox label = *qstyleoption_cast<const QStyleOptionComboBox *>(option);
        label.palette.setColor(
            QPalette::ButtonText, list->currentData(Qt::ForegroundRole).value<QColor>());
        QProxyStyle::drawControl(element, &label, painter, widget);
    }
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

// The display is read as the text it shows, whole.
class TextDisplayAccessible : public ReadOnlyTextAccessible {
public:
    explicit TextDisplayAccessible(QLineEdit *display)
        : ReadOnlyTextAccessible(display, QAccessible::EditableText)
    {
    }

protected:
    QString shownText() const override { return display()->text(); }
    QRect textArea() const override
    {
        // A line edit keeps its text two pixels inside its frame.
        return display()
            ->contentsRect()
            .marginsRemoved(display()->textMargins())
            .adjusted(2, 0, -2, 0);
    }

private:
    QLineEdit *display() const { return static_cast<QLineEdit *>(widget()); }
};

// A button as Qt's own accessible button, but named by its caption as spoken, so that a new
// caption raises the one name event that Qt raises for a new text.
class PushButtonAccessible : public QAccessibleWidget {
public:
    explicit PushButtonAccessible(QAbstractButton *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name)
            return Spoken(button()->text());
        return QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }
    QStringList actionNames() const override
    {
        return QStringList(pressAction()) << QAccessibleWidget::actionNames();
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            button()->animateClick();
        else
            QAccessibleWidget::doAction(action);
    }
    // In the form AT-SPI gives key bindings, "mnemonic;key path;accelerator", where Orca reads
    // the accelerator, e.g. "<Alt>m".
    QStringList keyBindingsForAction(const QString &action) const override
    {
        const QKeySequence keys = button()->shortcut();
        if (action != pressAction() || keys.isEmpty())
            return {};
        QString accelerator;
        const QKeyCombination chord = keys[0];
        if (chord.keyboardModifiers() & Qt::ControlModifier)
            accelerator += QStringLiteral("<Control>");
        if (chord.keyboardModifiers() & Qt::AltModifier)
            accelerator += QStringLiteral("<Alt>");
        if (chord.keyboardModifiers() & Qt::ShiftModifier)
            accelerator += QStringLiteral("<Shift>");
        accelerator += QKeySequence(chord.key()).toString().toLower();
        return { QStringLiteral(";;") + accelerator };
    }

private:
    QAbstractButton *button() const { return static_cast<QAbstractButton *>(widget()); }
};

QAccessibleInterface *AccessibleControl(const QString &, QObject *object)
{
    if (auto *list = dynamic_cast<GotFocusComboBox *>(object))
        return new DropDownListAccessible(list);
    if (auto *button = dynamic_cast<WrappingButton *>(object))
        return new PushButtonAccessible(button);
    if (auto *display = dynamic_cast<ReadOnlyLine *>(object))
        return new TextDisplayAccessible(display);
    return nullptr;
}

} // namespace

Control::Control(QWidget *widget, std::string_view name, Rect twips)
    : m_control(widget)
{
    m_control->setObjectName(ToQString(name));
    m_control->setFont(ControlFont());
    const int left = ToPixels(twips.Left);
    const int top = ToPixels(twips.Top);
    m_control->setGeometry(left, top, ToPixels(twips.Left + twips.Width) - left,
        ToPixels(twips.Top + twips.Height) - top);
    m_control->raise();
}

Control::~Control() = default;

void Control::setTextColour(Colour colour)
{
    m_textColour = colour;
    followDesktopPalette();
}

void Control::setAccessibleName(std::string_view name)
{
    m_control->setAccessibleName(ToQString(name));
}

void Control::setAccessibleDescription(std::string_view description)
{
    m_control->setAccessibleDescription(Spoken(ToQString(description)));
}

void Control::setBackgroundToScrollBarColour()
{
    m_scrollBarBackground = true;
    followDesktopPalette();
}

void Control::followDesktopPalette()
{
    if (!m_paletteWatch)
        m_paletteWatch = std::make_unique<PaletteWatch>([this] { followDesktopPalette(); });
    QPalette palette = m_control->palette();
    colour(palette);
    m_control->setPalette(palette);
}

void Control::colour(QPalette &palette)
{
    const QPalette desktop = QApplication::palette(m_control);
    const bool scrollBarReads
        = ContrastRatio(desktop.color(QPalette::Text), desktop.color(QPalette::Midlight))
        >= LegibleContrast;
    const QColor background = desktop.color(
        m_scrollBarBackground && scrollBarReads ? QPalette::Midlight : QPalette::Base);
    // The lists and the display draw their text on the base colour, the colour the text is
    // chosen for.
    palette.setColor(QPalette::Base, background);
    if (m_scrollBarBackground)
        palette.setColor(QPalette::Button, background);
    if (m_textColour) {
        const QColor text = LegibleOn(ToQColor(*m_textColour), background);
        palette.setColor(QPalette::Text, text);
        palette.setColor(QPalette::ButtonText, text);
        palette.setColor(QPalette::WindowText, text);
    }
}

PushButton::PushButton(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(new WrappingButton(parent.widget()), name, twips)
    , m_button(static_cast<WrappingButton *>(widget()))
{
    // Qt asks the factory installed last first, so ours comes before its own; a factory
    // installed again stays where it is.
    QAccessible::installFactory(AccessibleControl);
    setCaption(caption);
}

std::string PushButton::caption() const
{
    return m_button->text().toStdString();
}

void PushButton::setCaption(std::string_view caption)
{
    // A new text gives the button its mnemonic as its shortcut, none for our captions.
    const QKeySequence shortcut = m_button->shortcut();
    m_button->setText(ToQString(caption));
    m_button->setShortcut(shortcut);
}

void PushButton::setShortcut(std::string_view keys)
{
    m_button->setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
}

void PushButton::tellCaption()
{
    Announcement::Say(*m_button->window(), Spoken(m_button->text()));
}

void PushButton::onClick(std::function<void()> handler)
{
    QObject::connect(m_button, &QPushButton::clicked, m_button, std::move(handler));
}

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(new GotFocusComboBox(parent.widget()), name, twips)
    , m_list(static_cast<QComboBox *>(widget()))
{
    QAccessible::installFactory(AccessibleControl);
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
        LegibleOn(desktop.color(QPalette::Highlight), desktop.color(QPalette::HighlightedText)));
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
    auto *list = static_cast<GotFocusComboBox *>(m_list);
    const QString spoken = ToQString(value);
    const bool retell = std::exchange(list->retell, false);
    if (spoken == list->spokenValue && !retell)
        return;
    list->spokenValue = spoken;
    // Told as text put in alone: told of the old text's removal as well, Orca would first say
    // "Selection deleted" at every step.
    if (!spoken.isEmpty()) {
        QAccessibleTextInsertEvent event(m_list, 0, spoken);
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

TextDisplay::TextDisplay(
    const Container &parent, std::string_view name, std::string_view text, Rect twips)
    : Control(new ReadOnlyLine(parent.widget()), name, twips)
    , m_display(static_cast<QLineEdit *>(widget()))
{
    QAccessible::installFactory(AccessibleControl);
    // Given only now, the text is shaped once, in the control's own font: given to the
    // constructor, it would first be shaped in the window's bold font, which it never shows.
    m_display->setText(ToQString(text));
}

void TextDisplay::setText(std::string_view text)
{
    // The window rewrites its text on every tick, mostly with the text it already shows; that
    // one is left alone, so the tick costs no line-edit update, accessibility event or repaint.
    if (!QAnyStringView::equal(m_display->text(), QUtf8StringView(text)))
        m_display->setText(ToQString(text));
}

void TextDisplay::setVisible(bool visible)
{
    m_display->setVisible(visible);
}

bool TextDisplay::visible() const
{
    return !m_display->isHidden();
}

void TextDisplay::setNoDropPointer()
{
    m_display->setCursor(Qt::ForbiddenCursor);
}

GroupFrame::GroupFrame(
    const Container &parent, std::string_view name, std::string_view caption, Rect twips)
    : Control(new QGroupBox(ToQString(caption), parent.widget()), name, twips)
{
    m_widget = Control::widget();
    m_widget->setAccessibleName(Spoken(ToQString(caption)));
}

void SetFocusOrder(std::initializer_list<const Control *> controls)
{
    const Control *previous = nullptr;
    for (const Control *control : controls) {
        if (previous)
            QWidget::setTabOrder(previous->widget(), control->widget());
        previous = control;
    }
}

} // namespace toolkit
