# SPDX-License-Identifier: GPL-3.0-or-later
# Random user input for the real window on an X server, by xdotool. Sourced by
# tests/desktop/no_network_test.sh and bench/soak; seed bash's RANDOM first to repeat a run.
#
# EXIT is never clicked and Space never pressed, since either could end the program; the keys
# and clicks below reach everything else, the drop-down lists and the About box included.

# Centres of the controls in pixels from the window's corner: their twips divided by 15.
random_input_clicks=(
    "22 33"  # material
    "67 33"  # installation
    "141 33" # insulation
    "238 33" # ambient
    "309 33" # wires
    "53 65"  # size list
    "141 65" # ampacity list
    "270 65" # Read Me, or the corrected ampacity over it
)
random_input_keys=(Tab shift+Tab Down Up Home End Return Escape alt+Down)

# Waits for the window and notes where it is.
find_window() {
    local window
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^NEC Table 310\.1[67]$' \
        | head -1)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    window_left=$X
    window_top=$Y
}

# One click or key; an About box left open by the last one is closed instead.
random_action() {
    local about dx dy
    about=$(xdotool search --onlyvisible --name '^About Velmorin$' 2>/dev/null | head -1 || true)
    if [ -n "$about" ]; then
        eval "$(xdotool getwindowgeometry --shell "$about")"
        xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) key Return
    elif ((RANDOM % 3)); then
        read -r dx dy <<<"${random_input_clicks[RANDOM % ${#random_input_clicks[@]}]}"
        xdotool mousemove $((window_left + dx)) $((window_top + dy)) click 1
    else
        xdotool key "${random_input_keys[RANDOM % ${#random_input_keys[@]}]}"
    fi
}

# Closes whatever is open and presses EXIT.
click_exit() {
    local about
    about=$(xdotool search --onlyvisible --name '^About Velmorin$' 2>/dev/null | head -1 || true)
    [ -z "$about" ] || random_action
    xdotool key Escape
    xdotool mousemove $((window_left + 351)) $((window_top + 45)) click 1
}
