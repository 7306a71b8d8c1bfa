# Sourced by the storm runs: one seeded action of a person at a time, the same mix on every
# target. The caller seeds RANDOM and gives at X Y, which moves the pointer to a point of the
# main window's client area. storm_action performs one action, leaves its description in $step
# and keeps the last twelve in $log; $drags and $copies count the drags and the Alt+K presses.
fields=("180 62" "244 62" "500 62" "180 86" "244 86" "284 168" "284 184" "284 200" "284 216"
    "470 200" "60 40" "160 50" "300 50")
keys=(Tab Tab shift+Tab Up Down Left Right Return Escape Delete BackSpace Home End space 1 5
    comma x e)
texts=(0a 12 x ,5 1e400 -3 Bier 0 2,25)
letters=(k k z f i)
drags=0 copies=0
log=()

storm_action() {
    local fx fy x y kind button tx ty i key text letter
    read -r fx fy <<<"${fields[RANDOM % ${#fields[@]}]}"
    x=$((RANDOM % 620 + 3)) y=$((RANDOM % 380 + 3))
    ((RANDOM % 10 < 7)) && x=$fx y=$fy
    kind=$((RANDOM % 100))
    if ((kind < 22)); then
        button=1
        ((RANDOM % 100 < 15)) && button=$((RANDOM % 2 + 2))
        step="click $button at $x,$y"
        at "$x" "$y"
        xdotool click "$button"
    elif ((kind < 28)); then
        step="double click at $x,$y"
        at "$x" "$y"
        xdotool click --repeat 2 --delay 40 1
    elif ((kind < 40)); then
        read -r tx ty <<<"${fields[RANDOM % ${#fields[@]}]}"
        step="drag $x,$y to $tx,$ty"
        drags=$((drags + 1))
        at "$x" "$y"
        ((RANDOM % 2)) && xdotool click --repeat 2 --delay 40 1
        xdotool mousedown 1
        for i in 1 2 3 4; do
            at $((x + (tx - x) * i / 4)) $((y + (ty - y) * i / 4))
            sleep 0.03
        done
        xdotool mouseup 1
    elif ((kind < 46)); then
        step="wheel at $x,$y"
        at "$x" "$y"
        xdotool click --repeat $((RANDOM % 3 + 1)) $((RANDOM % 2 + 4))
    elif ((kind < 66)); then
        key=${keys[RANDOM % ${#keys[@]}]}
        step="key $key"
        xdotool key "$key"
    elif ((kind < 80)); then
        text=${texts[RANDOM % ${#texts[@]}]}
        step="type $text at $fx,$fy"
        at "$fx" "$fy"
        xdotool click 1 type -- "$text"
    elif ((kind < 88)); then
        letter=${letters[RANDOM % ${#letters[@]}]}
        [ "$letter" = k ] && copies=$((copies + 1))
        step="alt+$letter"
        xdotool key "alt+$letter"
    elif ((kind < 94)); then
        step="round button $((RANDOM % 4))"
        at 540 $((254 + 26 * (RANDOM % 4)))
        xdotool click 1
    else
        step="tab $((RANDOM % 4))"
        at $((135 + 78 * (RANDOM % 4))) 19
        xdotool click 1
    fi
    log+=("$step")
    # An offset behind the start would give no steps at all.
    ((${#log[@]} <= 12)) || log=("${log[@]: -12}")
}
