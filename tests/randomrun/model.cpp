// SPDX-License-Identifier: GPL-3.0-or-later
#include "model.h"

#include "tables.h"

#include <algorithm>
#include <cmath>

namespace randomrun {

namespace {

// Plays out on plain data how the window answers its user. Keys, clicks, the wheel and picked rows
// come in through press, clickAt, wheel and pick, which change the state mainly through giveFocus,
// move, dropDown and click. A move changes one list's row; tick then carries the driving list's
// row to the other list and works out the display's text anew, so both may lag behind until the
// next tick. Captions are worked out from the state when asked for, with the free functions at the
// top turning numbers into text.
std::string Degrees(int celsius)
{
    // The integer division loses nothing, as the temperatures in the tables are multiples of 5: 75
    // gives 135 + 32 = 167.
    return std::to_string(celsius) + "°C\u00A0(" + std::to_string(celsius * 9 / 5 + 32) + "°F)";
}

long long RoundHalfToEven(double value)
{
    const double below = std::floor(value);
    const double rest = value - below; // exact: the values stay far below 2^52
    auto whole = static_cast<long long>(below);
    // A tie goes to the even neighbour: 12.5 stays 12, 13.5 becomes 14.
    if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

} // namespace

std::string DecimalText(long long value, int decimals)
{
    const long long scale = decimals == 1 ? 10 : 100;
    std::string fraction = std::to_string(value % scale);
    // The remainder has lost its leading zeros, so they are put back before the trailing ones go:
    // 805 with two decimals gives "5", then "05", and so 8.05.
    fraction.insert(0, std::size_t(std::max(0, decimals - int(fraction.size()))), '0');
    while (!fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    const std::string whole = std::to_string(value / scale);
    return fraction.empty() ? whole : whole + '.' + fraction;
}

std::string CorrectedText(int amperes, int ambient, int wires)
{
    // The grouping is part of the result: dividing or multiplying in another order could change
    // the last bit, and with it which side of a tie the product falls on.
    const double product = amperes * (ambient / 100.0) * (wires / 100.0);
    // From 100 A up one decimal is shown, below that two: 230 A at 0.82 and 0.8 is 150.88, scaled
    // to 1508.8, rounded to 1509 and shown as 150.9.
    const int decimals = product >= 100 ? 1 : 2;
    const long long scaled = RoundHalfToEven(product * (decimals == 1 ? 10 : 100));
    return '=' + DecimalText(scaled, decimals) + " A  (I × " + DecimalText(ambient, 2) + " × "
        + DecimalText(wires, 2) + ')';
}

int LeadingAmperes(std::string_view entry)
{
    int amperes = 0;
    // A blank entry gives npos here, which ends the loop before it starts and leaves 0 amperes.
    std::size_t at = entry.find_first_not_of(' ');
    for (; at < entry.size() && entry[at] >= '0' && entry[at] <= '9'; ++at)
        amperes = amperes * 10 + (entry[at] - '0');
    return amperes;
}

std::string_view KeyName(Key key)
{
    // Indexed by the enumerator's value, so the names must keep the order of Key.
    constexpr std::array<std::string_view, 13> names { "Down", "Up", "PgDown", "PgUp", "Home",
        "End", "Tab", "Shift+Tab", "Space", "Return", "Esc", "F4", "Alt+Down" };
    return names[std::size_t(key)];
}

std::size_t Model::column() const
{
    // The table must hold a column for each combination of the three codes, since ampacities()
    // uses the result as an index unchecked.
    const auto found = std::ranges::find_if(calc::AmpacityTable, [this](const auto &each) {
        return each.InsulCode == Ratings[rating].InsulCode && each.CondCode == (freeAir ? 1 : 0)
            && each.MaterCode == (aluminium ? 1 : 0);
    });
    return static_cast<std::size_t>(found - calc::AmpacityTable.begin());
}

std::span<const std::string_view> Model::ampacities() const
{
    return calc::AmpacityTable[column()].Entries;
}

std::span<const std::string_view> Model::sizes() const
{
    // Aluminium has no first size, so its row n is copper's row n + 1; rows() and the material
    // button count on the same shift.
    return std::span(calc::SizeList).subspan(aluminium ? 1 : 0);
}

std::string Model::title() const
{
    return freeAir ? "NEC Table 310.17" : "NEC Table 310.16";
}

std::string Model::materialCaption() const
{
    return aluminium ? "AL" : "CU";
}

std::string Model::installationCaption() const
{
    return freeAir ? "Free Air" : "Raceway or\u00A0Cable";
}

std::string Model::insulationCaption() const
{
    return "Insulation " + Degrees(Ratings[rating].Celsius);
}

std::string Model::ambientCaption() const
{
    return "Ambient " + Degrees(Ratings[rating].Ambient[ambientStep].Celsius);
}

std::string Model::wiresCaption() const
{
    return freeAir ? std::string("1 Wire") : std::string("Wires\u00A0# ") + Wires[wiresStep].Count;
}

Colour Model::colour() const
{
    return aluminium ? Colour { 0, 0, 192 } : Colour { 128, 0, 0 };
}

long Model::correctionKey() const
{
    if (selected[1] < 0)
        return -1;
    // Packs the four numbers as digits of mixed base, unique while rows stay below 25 and factors
    // below 200: column 0, row 3, factors 91 and 80 give (3 * 200 + 91) * 200 + 80 = 138280.
    return ((long(column()) * 25 + selected[1]) * 200 + ambient()) * 200 + wires();
}

void Model::giveFocus(Control control)
{
    // A list taking over from the other one first takes the row the other shows.
    if ((control == ComWS || control == ComAM) && control != driving)
        tick();
    // Focus on a button leaves driving alone, so the list used last goes on feeding the ticks.
    focus = control;
    if (control == ComWS || control == ComAM)
        driving = control;
}

void Model::dropDown(Control list)
{
    popup = list;
    droppedFromRow = row(list);
}

void Model::leaveDropDown()
{
    // The row goes back before the reset, because popup still has to name the list.
    if (conventions.LeavingRestoresTheRow)
        row(*popup) = droppedFromRow;
    popup.reset();
}

Control Model::nextInFocusOrder(bool forward) const
{
    constexpr std::array order { ComWS, ComAM, MaterCmnd, CondCmnd, TempCmnd, AmbCmnd, NoOfWCmd,
        CorectAmpacity, ExitCmd, AboutCmd };
    auto at = static_cast<std::size_t>(std::ranges::find(order, focus) - order.begin());
    // Adding size - 1 steps back without going below zero: from 0, (0 + 9) % 10 is 9. A hidden
    // display is passed over.
    do
        at = (at + (forward ? 1 : order.size() - 1)) % order.size();
    while (order[at] == CorectAmpacity && !displayShown);
    return order[at];
}

void Model::move(Control list, Key key)
{
    // Return and Escape move no row, not even from none.
    constexpr std::array moves { Key::Down, Key::Up, Key::PageDown, Key::PageUp, Key::Home,
        Key::End };
    if (std::ranges::find(moves, key) == moves.end())
        return;
    int &current = row(list);
    // Without this convention Down and Page Down still reach a row from -1, while Up and Page Up
    // leave the list with none.
    if (current < 0 && conventions.MoveFromNoRowChoosesTheFirst) {
        current = 0;
        return;
    }
    switch (key) {
    case Key::Down:
        current = std::min(current + 1, rows() - 1);
        break;
    case Key::PageDown:
        current = std::min(current + conventions.PageRows, rows() - 1);
        break;
    case Key::Up:
        if (current > 0)
            --current;
        break;
    case Key::PageUp:
        if (current > 0)
            current = std::max(current - conventions.PageRows, 0);
        break;
    case Key::Home:
        current = 0;
        break;
    default: // End
        current = rows() - 1;
        break;
    }
}

void Model::click(Control button)
{
    // An option's press starts from the row the window shows: the tick that is due comes first.
    if (button != AboutCmd)
        tick();
    switch (button) {
    case MaterCmnd:
        aluminium = !aluminium;
        // Keeps the same size across the shift by one row: copper row 5 becomes aluminium row 4
        // and back. Copper row 0 has no counterpart and stays 0, which returns as row 1.
        if (!aluminium)
            ++sizeIndex;
        else if (sizeIndex > 0)
            --sizeIndex;
        // The ampacity row stays empty until the next tick copies it from the size list, which
        // must therefore drive.
        selected = { sizeIndex, -1 };
        driving = ComWS;
        break;
    case CondCmnd:
        freeAir = !freeAir;
        wiresStep = 0;
        selected[1] = -1;
        driving = ComWS;
        break;
    case TempCmnd:
        rating = (rating + 1) % Ratings.size();
        // Ratings have ambient lists of different lengths, so a step kept from the 90° list, such
        // as 9, could lie beyond the 7 of the 60° one.
        ambientStep = 0;
        selected[1] = -1;
        driving = ComWS;
        break;
    case AmbCmnd:
        ambientStep = (ambientStep + 1) % Ratings[rating].Ambient.size();
        // The display shows as soon as the factors change the ampacity: 91 * 100 differs from
        // 10000, 100 * 100 does not.
        displayShown = ambient() * wires() != 100 * 100;
        break;
    case NoOfWCmd:
        if (!freeAir)
            wiresStep = (wiresStep + 1) % Wires.size();
        displayShown = ambient() * wires() != 100 * 100;
        break;
    default:
        break;
    }
    // If the ampacity list still drives, as it may after the ambient or wires button, this ticks
    // once more with the new factors. Where the handler made the size list drive, no tick comes
    // and the cleared row stays cleared.
    giveFocus(ComWS);
}

void Model::tick()
{
    const int from = driving == ComWS ? 0 : 1;
    sizeIndex = selected[static_cast<std::size_t>(from)];
    // A driving list with no row leaves the other list's row as it is.
    if (sizeIndex >= 0)
        selected[static_cast<std::size_t>(1 - from)] = sizeIndex;
    const int amperes = selected[1] >= 0
        ? LeadingAmperes(ampacities()[static_cast<std::size_t>(selected[1])])
        : 0;
    displayText = CorrectedText(amperes, ambient(), wires());
}

Outcome Model::press(Key key, int highlighted)
{
    if (popup && conventions.ArrowsChooseInDroppedDownList) {
        if (key == Key::Return || key == Key::Escape || key == Key::F4 || key == Key::AltDown) {
            // The row needs no change here, since move() has already set it with each arrow.
            popup.reset();
        } else if (key == Key::Tab || key == Key::Backtab) {
            popup.reset();
            giveFocus(nextInFocusOrder(key == Key::Tab));
        } else {
            move(*popup, key);
        }
        return Outcome::Done;
    }
    if (popup) {
        // Until Return the highlight is the toolkit's alone, so other keys leave the model as it
        // is; Return with nothing highlighted keeps the list open.
        if (key == Key::Return && highlighted >= 0) {
            row(*popup) = highlighted;
            popup.reset();
        } else if (key == Key::Escape || key == Key::F4 || key == Key::AltDown) {
            popup.reset();
        }
        return Outcome::Done;
    }
    if (key == Key::Tab || key == Key::Backtab) {
        giveFocus(nextInFocusOrder(key == Key::Tab));
        return Outcome::Done;
    }
    if (focus == ComWS || focus == ComAM) {
        if (key == Key::Space || key == Key::F4 || key == Key::AltDown) {
            dropDown(focus);
            return Outcome::DroppedDown;
        }
        move(focus, key);
        return Outcome::Done;
    }
    if (focus == CorectAmpacity)
        return Outcome::Done;
    // On a push button the arrows walk the focus order, as Tab and Shift+Tab do, Alt or not.
    if (key == Key::Down || key == Key::Up
        || (key == Key::AltDown && conventions.AltArrowsWalkTheFocus)) {
        // Only Up goes backwards; Down and Alt+Down go on to the next control.
        giveFocus(nextInFocusOrder(key != Key::Up));
        return Outcome::Done;
    }
    if (key != Key::Space && !(key == Key::Return && conventions.EnterPresses))
        return Outcome::Done;
    if (focus == ExitCmd)
        return Outcome::Exit;
    if (focus == AboutCmd)
        return Outcome::ReadMe;
    click(focus);
    return Outcome::Done;
}

Outcome Model::clickAt(int target)
{
    if (popup) {
        // A click beside an open drop-down only closes it.
        leaveDropDown();
        return Outcome::Done;
    }
    switch (target) {
    case ComWS:
    case ComAM:
        // Focus comes first, as its tick may change the row that dropDown() remembers.
        giveFocus(Control(target));
        dropDown(Control(target));
        return Outcome::Done;
    case AboutCmd:
        // The display, while shown, covers the Read Me button and takes the click; Read Me with
        // the focus shows in front of it, and takes it.
        if (!displayShown || focus == AboutCmd)
            return Outcome::ReadMe;
        giveFocus(CorectAmpacity);
        return Outcome::Done;
    case ExitCmd:
        return Outcome::Exit;
    case EmptyFrame:
        return Outcome::Done;
    default:
        click(Control(target));
        return Outcome::Done;
    }
}

void Model::wheel(int target, int detail)
{
    if (target != ComWS && target != ComAM)
        return;
    // Focus must come before the move: the tick on changing lists would overwrite the row just
    // moved.
    if (conventions.WheelTakesFocus)
        giveFocus(Control(target));
    move(Control(target), detail > 0 ? Key::Down : Key::Up);
}

void Model::pick(int row)
{
    // Needs an open drop-down, whose list popup names.
    this->row(*popup) = row;
    popup.reset();
}

std::string Model::describe() const
{
    std::string text = materialCaption() + ", " + (freeAir ? "free air" : "raceway") + ", "
        + std::to_string(Ratings[rating].Celsius) + "°C, ambient "
        + std::to_string(Ratings[rating].Ambient[ambientStep].Celsius) + "°C, wires ×"
        + DecimalText(wires(), 2) + ", rows " + std::to_string(selected[0]) + '/'
        + std::to_string(selected[1]) + ", SizeIndex " + std::to_string(sizeIndex) + ", "
        + ControlNames[driving] + " drives, focus " + ControlNames[focus];
    if (popup)
        text += std::string(", ") + ControlNames[*popup] + " dropped down";
    return text + ", display " + (displayShown ? "shown" : "hidden");
}

} // namespace randomrun
