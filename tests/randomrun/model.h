// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the window must be after each user action, kept from the actions performed and the
// window's rules alone, for the random runs of every toolkit's window. The checker states the
// rules itself; only the list texts come from the calculator's tables, as data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace randomrun {

struct AmbientStep {
    int Celsius;
    int Hundredths; // the correction factor
};

// Each rating's ambient steps, in the order the ambient button visits them.
inline constexpr std::array<AmbientStep, 7> Ambient60 { { { 30, 100 }, { 35, 91 }, { 40, 82 },
    { 45, 71 }, { 50, 58 }, { 55, 41 }, { 25, 108 } } };
inline constexpr std::array<AmbientStep, 9> Ambient75 { { { 30, 100 }, { 35, 94 }, { 40, 88 },
    { 45, 82 }, { 50, 75 }, { 55, 67 }, { 60, 58 }, { 70, 33 }, { 25, 105 } } };
inline constexpr std::array<AmbientStep, 10> Ambient90 { { { 30, 100 }, { 35, 96 }, { 40, 91 },
    { 45, 87 }, { 50, 82 }, { 55, 76 }, { 60, 71 }, { 70, 58 }, { 80, 41 }, { 25, 104 } } };

struct Rating {
    int Celsius;
    std::int16_t InsulCode;
    std::span<const AmbientStep> Ambient;
};

// In the order the insulation button steps through them.
inline constexpr std::array<Rating, 3> Ratings { { { 60, 2, Ambient60 }, { 75, 0, Ambient75 },
    { 90, 1, Ambient90 } } };

struct WiresStep {
    const char *Count;
    int Hundredths;
};

inline constexpr std::array<WiresStep, 7> Wires { { { "1-3", 100 }, { "4-6", 80 }, { "7-9", 70 },
    { "10-20", 50 }, { "21-30", 45 }, { "31-40", 40 }, { "over 40", 35 } } };

// value / 10^decimals (1 or 2) in its shortest form: 1, 0.8, 0.91, 159.2.
std::string DecimalText(long long value, int decimals);

// The display's text for a table ampacity and the two factors in hundredths, computed in double
// precision as the program is to compute it. Exact decimals would differ: 65 A at 0.94 and 0.45
// is 27.495 in decimal but just below it in binary, so the program shows 27.49.
std::string CorrectedText(int amperes, int ambient, int wires);

// The amperes an entry begins with after its spaces; the note after them never counts.
int LeadingAmperes(std::string_view entry);

enum Control {
    ComWS,
    ComAM,
    MaterCmnd,
    CondCmnd,
    TempCmnd,
    AmbCmnd,
    NoOfWCmd,
    CorectAmpacity,
    ExitCmd,
    AboutCmd,
};

inline constexpr std::array<const char *, 10> ControlNames { "ComWS", "ComAM", "MaterCmnd",
    "CondCmnd", "TempCmnd", "AmbCmnd", "NoOfWCmd", "CorectAmpacity", "ExitCmd", "AboutCmd" };

// A click on the window between the material and installation buttons, where nothing takes it.
inline constexpr int EmptyFrame = 10;

// The keys of a run; a driver turns each into its toolkit's own.
enum class Key {
    Down,
    Up,
    PageDown,
    PageUp,
    Home,
    End,
    Tab,
    Backtab, // Shift+Tab
    Space,
    Return,
    Escape,
    F4,
    AltDown,
};

std::string_view KeyName(Key key);

struct Colour {
    int Red;
    int Green;
    int Blue;
    bool operator==(const Colour &) const = default;
};

// What a key or a click asks of the driver beyond the model's own change.
enum class Outcome {
    Done,
    DroppedDown, // a list dropped down: it should highlight its selected row
    ReadMe, // the About box opens; the model changes once it is closed (click(AboutCmd))
    Exit, // the program ends; the run goes on without the action
};

// How the toolkit's own controls answer keys where toolkits differ: the window leaves it to them.
struct Conventions {
    // Windows: the arrows in a dropped-down list choose as they move, and every way of closing it
    // keeps the choice. Qt: they move a highlight, which only Return chooses.
    bool ArrowsChooseInDroppedDownList = false;
    // The rows Page Up and Page Down move a closed list: Windows' a dropped-down page, Qt's one.
    int PageRows = 1;
    // Enter presses the button with the focus, as in Windows' dialogs.
    bool EnterPresses = false;
    // The mouse wheel over a list gives it the focus as it moves its row (Qt); in Windows the
    // list under the pointer moves its row and the focus stays where it was.
    bool WheelTakesFocus = true;
    // Windows: leaving a dropped-down list by a click beside it closes it and restores the row it
    // had as it dropped down; Tab keeps the row chosen.
    bool LeavingRestoresTheRow = false;
    // Windows: in a list with no row, every move of the row chooses the first.
    bool MoveFromNoRowChoosesTheFirst = false;
    // Qt: on a push button, Alt with an arrow walks the focus as the arrow alone does.
    bool AltArrowsWalkTheFocus = true;
};

struct Model {
    Conventions conventions;
    std::size_t rating = 0;
    bool aluminium = false;
    bool freeAir = false;
    std::size_t ambientStep = 0;
    std::size_t wiresStep = 0;
    int sizeIndex = 0;
    std::array<int, 2> selected { 0, -1 }; // rows of ComWS and ComAM
    Control driving = ComWS;
    Control focus = ComWS;
    std::optional<Control> popup; // the list whose drop-down is open
    int droppedFromRow = -1; // the row that list had as it dropped down
    bool displayShown = false;
    std::string displayText = "=15A (I × 1 × 1)";

    int rows() const { return aluminium ? 24 : 25; }
    int &row(Control list) { return selected[list == ComWS ? 0 : 1]; }
    int ambient() const { return Ratings[rating].Ambient[ambientStep].Hundredths; }
    int wires() const { return freeAir ? 100 : Wires[wiresStep].Hundredths; }
    std::size_t column() const; // in calc::AmpacityTable
    std::span<const std::string_view> ampacities() const;
    std::span<const std::string_view> sizes() const;

    std::string title() const;
    std::string materialCaption() const;
    std::string installationCaption() const;
    std::string insulationCaption() const;
    std::string ambientCaption() const;
    std::string wiresCaption() const;
    Colour colour() const; // of both lists and the display
    // Column, row and factors of the corrected value the last tick showed, -1 with no row.
    long correctionKey() const;

    void giveFocus(Control control);
    void dropDown(Control list);
    void leaveDropDown(); // by a click beside it
    Control nextInFocusOrder(bool forward) const;
    void move(Control list, Key key); // Down, Up, PageDown, PageUp, Home or End; other keys none
    // A button's click handler, up to the focus it hands back to the size list.
    void click(Control button);
    void tick();

    // The user's actions. highlighted: the row a dropped-down list highlights, which Return takes.
    Outcome press(Key key, int highlighted);
    Outcome clickAt(int target); // a Control or EmptyFrame, with no list dropped down
    void wheel(int target, int detail); // with no list dropped down
    void pick(int row); // a row of the dropped-down list

    std::string describe() const;
};

} // namespace randomrun
