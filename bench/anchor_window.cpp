// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up, memory and idle cost: our window as plain Qt draws it, with the
// same controls, places, fonts, colours, captions and list entries, and nothing behind them.
// Whatever our program costs beyond this is what its own code costs.
//
//   anchor_window            the window alone
//   anchor_window --timer    and an empty 50 ms timer, the wake-ups our window's design needs
//
// It takes the captions, list entries and colour from the calculator's constant tables, so that
// it draws exactly our texts; of the calculator it uses only that data and the look-up of the
// column our window starts on, and it links nothing of our toolkit or window. The places and
// sizes are copied from the window, in twips.

#include "ampacity.xpm"
#include "cycles.h"
#include "tables.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QGroupBox>
#include <QIcon>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <initializer_list>
#include <string_view>

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Twips to pixels as our window rounds them: each edge to the nearest pixel, 15 twips to one.
int Pixels(int twips)
{
    return (twips + 7) / 15;
}

QRect Place(int left, int top, int width, int height)
{
    return QRect(QPoint(Pixels(left), Pixels(top)),
        QPoint(Pixels(left + width) - 1, Pixels(top + height) - 1));
}

QFont ControlFont()
{
    QFont font;
    font.setFamilies({ QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans") });
    font.setPointSizeF(8.25);
    // Given, not left to the parent, or the controls would take the window's bold.
    font.setWeight(QFont::Normal);
    return font;
}

template <typename Control> Control *Add(Control *control, const QRect &place)
{
    control->setFont(ControlFont());
    control->setGeometry(place);
    return control;
}

QPushButton *Button(QWidget *parent, std::string_view caption, const QRect &place)
{
    return Add(new QPushButton(Text(caption), parent), place);
}

QComboBox *List(QWidget *parent, auto entries, const QRect &place)
{
    auto *list = Add(new QComboBox(parent), place);
    for (std::string_view entry : entries)
        list->addItem(Text(entry));
    return list;
}

// The lists and the display draw the copper colour on the scroll-bar grey.
void Colour(QWidget *control)
{
    const QColor text(calc::CopperColour.Red, calc::CopperColour.Green, calc::CopperColour.Blue);
    QPalette palette = control->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Midlight));
    palette.setColor(QPalette::Button, palette.color(QPalette::Midlight));
    for (const QPalette::ColorRole role : { QPalette::Text, QPalette::ButtonText })
        palette.setColor(role, text);
    control->setPalette(palette);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const calc::AmpacityColumn column = calc::ColumnFor(calc::CalcState {});

    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(Text(column.Title));
    QFont bold = ControlFont();
    bold.setBold(true);
    window.setFont(bold);
    window.setGeometry(Pixels(6810), Pixels(3315), Pixels(5535), Pixels(1290));
    window.setWindowIcon(QIcon(QPixmap(ampacity_xpm)));

    // Created back to front, as our window creates them.
    auto *frame2 = Add(
        new QGroupBox(QStringLiteral("Correction factors"), &window), Place(2925, 0, 2490, 1185));
    Button(frame2, "R e a d  M e", Place(84, 840, 2070, 264));
    Add(new QGroupBox(QStringLiteral("For 30°C\u00A0(86°F) Ambient Temp."), &window),
        Place(80, 0, 2775, 1185));
    QComboBox *sizes = List(&window, calc::SizeList, Place(165, 825, 1275, 315));
    QComboBox *ampacities = List(&window, column.Entries, Place(1500, 825, 1230, 315));
    Button(&window, calc::CopperCaption, Place(165, 245, 348, 516));
    Button(&window, calc::RacewayCaption, Place(585, 245, 852, 516));
    Button(&window, calc::InsulationCaptions[2], Place(1500, 245, 1230, 516));
    Button(&window, calc::AmbientCycle60[0].Caption, Place(3015, 245, 1104, 516));
    Button(&window, calc::WiresCycle[0].Caption, Place(4185, 245, 900, 516));
    auto *display = Add(new QLineEdit(&window), Place(3000, 810, 2070, 315));
    display->setReadOnly(true);
    display->setText(QStringLiteral("=15A (I × 1 × 1)"));
    display->hide();
    Button(&window, "EXIT", Place(5160, 255, 200, 855));
    for (QWidget *control : std::initializer_list<QWidget *> { sizes, ampacities, display })
        Colour(control);

    QTimer timer;
    if (QApplication::arguments().contains(QStringLiteral("--timer"))) {
        timer.setTimerType(Qt::PreciseTimer);
        timer.start(50);
    }

    window.show();
    sizes->setFocus();
    return QApplication::exec();
}
