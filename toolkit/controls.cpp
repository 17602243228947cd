// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include "contrast.h"
#include "fonts.h"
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
    explicit GotFocusComboBox(QWidget *parent)
        : QComboBox(parent)
    {
        // A screen reader learns of a new selected entry as text put into the list. Orca speaks
        // text put into the control with the focus when it is selected text, as the entry of
        // the list with the focus is; told of the old entry's removal as well, it would first
        // say "Selection deleted" at every step.
        connect(this, &QComboBox::currentTextChanged, this, [this](const QString &entry) {
            if (entry.isEmpty())
                return;
            QAccessibleTextInsertEvent event(this, 0, entry);
            QAccessible::updateAccessibility(&event);
        });
    }
    std::function<void()> gotFocus;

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
// no selection of that child, so the selected entry is the list's text, which is where Orca reads
// the value of a combo box that offers no selection.
class DropDownListAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit DropDownListAccessible(QComboBox *list)
        : QAccessibleWidget(list, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return list()->currentText();
        return QAccessibleWidget::text(kind);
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

    // The text is the selected entry, read-only, with no caret of its own.
    QString text(int startOffset, int endOffset) const override
    {
        const QString entry = list()->currentText();
        if (endOffset < 0 || endOffset > entry.size())
            endOffset = int(entry.size());
        return entry.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(list()->currentText().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    // While the list has the focus its entry is shown highlighted, and so it is selected.
    int selectionCount() const override { return list()->hasFocus() ? 1 : 0; }
    void selection(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = list()->hasFocus() ? characterCount() : 0;
    }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    QComboBox *list() const { return static_cast<QComboBox *>(widget()); }
};

QAccessibleInterface *AccessibleDropDownList(const QString &, QObject *object)
{
    if (auto *list = dynamic_cast<GotFocusComboBox *>(object))
        return new DropDownListAccessible(list);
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
    // The window rewrites the size list's description on every tick, mostly with the one it
    // already has; that costs no conversion and raises no accessibility event.
    if (description == m_description)
        return;
    m_description = description;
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
    setCaption(caption);
}

std::string PushButton::caption() const
{
    return m_button->text().toStdString();
}

void PushButton::setCaption(std::string_view caption)
{
    m_button->setText(ToQString(caption));
    m_button->setAccessibleName(Spoken(m_button->text()));
}

void PushButton::onClick(std::function<void()> handler)
{
    QObject::connect(m_button, &QPushButton::clicked, m_button, std::move(handler));
}

DropDownList::DropDownList(const Container &parent, std::string_view name, Rect twips)
    : Control(new GotFocusComboBox(parent.widget()), name, twips)
    , m_list(static_cast<QComboBox *>(widget()))
{
    // Qt asks the factory installed last first, so ours comes before its own; a factory
    // installed again stays where it is.
    QAccessible::installFactory(AccessibleDropDownList);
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

void DropDownList::setFocus()
{
    m_list->setFocus(Qt::OtherFocusReason);
}

void DropDownList::onGotFocus(std::function<void()> handler)
{
    static_cast<GotFocusComboBox *>(m_list)->gotFocus = std::move(handler);
}

TextDisplay::TextDisplay(
    const Container &parent, std::string_view name, std::string_view text, Rect twips)
    : Control(new QLineEdit(parent.widget()), name, twips)
    , m_display(static_cast<QLineEdit *>(widget()))
{
    m_display->setReadOnly(true);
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
