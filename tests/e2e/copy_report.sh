#!/usr/bin/env bash
# Starts Pegulon under Xvfb, types two litres of beer, clicks "opieren" and reads the report
# from the clipboard through xclip.
set -euo pipefail
program=${1:?path to the pegulon program}

for tool in xvfb-run xdotool xclip; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

cat >"$workdir/drive.sh" <<'DRIVE'
set -euo pipefail
program=$1
out=$2
LC_ALL=de_DE.UTF-8 LANG=de_DE.UTF-8 "$program" >"$out.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Pegulon 3\.1$' | head -n1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
# The title bar shows the caption alone, with nothing appended by the platform.
xdotool getwindowname "$window" >"$out.title"
sleep 0.5
# The focus starts in the maximum field; five tabs lead to the beer field, whose text is
# selected on arrival.
xdotool key --window "$window" --delay 50 Tab Tab Tab Tab Tab
xdotool type --window "$window" --delay 50 '2'
sleep 0.3
xdotool mousemove --window "$window" 560 252 click 1
sleep 0.5
timeout 10 xclip -o -selection clipboard >"$out"
DRIVE

if ! timeout 45 xvfb-run -a bash "$workdir/drive.sh" "$program" "$workdir/report.txt"; then
    echo "FAIL: driving the program did not finish"
    cat "$workdir/report.txt.log" 2>/dev/null || true
    exit 1
fi

title=$(cat "$workdir/report.txt.title")
if [[ "$title" != "Pegulon 3.1" ]]; then
    echo "FAIL: the title bar reads '$title'"
    exit 1
fi

separator='---------------------------------------------------------------'
expected_head="Berechnete Daten vom Pegulon (© 2026 Pegulon-Team)"$'\r\n'"$separator"$'\r\n\n'
expected_head+=$'Trinkzeitraum:          1 Stunde(n)\r\n'
expected_head+=$'Magenfüllung:           kleine Mahlzeit\r\n'
expected_head+=$'Geschlecht:             männlich\r\n'
expected_head+=$'Körpergewicht:          80 kg\r\n'
expected_head+=$'Konstitution:           5 (Nicht-Trinker = 1, Alkoholiker = 9)\r\n\n'
expected_head+=$'Verzehr (Prozent-Angaben = Alkohol):\r\n'
expected_head+=$'  2 l Bier (5%)\r\n'
expected_head+=$'\nAlkoholaufnahme gesamt: 100 g\r\n\n'
expected_head+=$'Promille-Maximum:       1,292 °/oo\r\n'
expected_head+=$'Maximum erreicht nach:  2,0 Stunde(n)\r\n'
expected_head+=$'Nüchtern nach:          8,2 Stunde(n)\r\n\n'
expected_head+=$'Wirkung:\r\n'
expected_tail=$'\r\n\r\n'"$separator"$'\r\n'

report=$(cat "$workdir/report.txt"; printf x)
report=${report%x}
if [[ "$report" != "$expected_head"* ]]; then
    echo "FAIL: the report does not begin as expected:"
    printf '%s' "$report" | od -c | head -60
    exit 1
fi
if [[ "$report" != *"$expected_tail" ]]; then
    echo "FAIL: the report does not end with the closing separator"
    exit 1
fi
if [[ "$report" != *"  Beeinträchtigung des Körpergleichgewichts"* ]]; then
    echo "FAIL: the effect lines are missing"
    exit 1
fi
echo "1 passed, 0 failed"
