"""The lines of extended_cases of the build machine's build, whose Extended is the x87 unit, and of
the WebAssembly build, whose Extended is SoftExtended: every operand and result bit for bit. That
covers what only the browser build uses, binary128's frexp and ldexp and compiler-rt's 128-bit
division among them. The first differing lines are shown with their numbers as %La.

    python3 compare_lines.py HOST_LINES WASM_LINES COUNT   (by tests/compare_builds.sh)
"""

import sys
host_path, wasm_path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
names = ['a', 'b', 'a + b', 'a - b', 'a * b', 'a / b']
lines = 0
differing = {name: 0 for name in names[2:] + ['stored as doubles', 'operands']}
shown = []
with open(host_path) as host, open(wasm_path) as wasm:
    for h, w in zip(host, wasm):
        lines += 1
        hx, _, hr = h.rstrip('\n').partition('|')
        wx, _, wr = w.rstrip('\n').partition('|')
        if hx == wx:
            continue
        hf, wf = hx.split(), wx.split()
        if hf[:2] != wf[:2]:
            differing['operands'] += 1
        for k, name in enumerate(names[2:], 2):
            if hf[k] != wf[k]:
                differing[name] += 1
        if hf[6:] != wf[6:]:
            differing['stored as doubles'] += 1
        if len(shown) < 5:
            hv, wv = hr.split(), wr.split()
            text = [f"line {lines}: a {hv[0]}, b {hv[1]}"]
            text += [f"  {n}: x87 {hv[k]}, SoftExtended {wv[k]}"
                     for k, n in enumerate(names) if hf[k] != wf[k]]
            shown.append('\n'.join(text))
print(f"{lines} operand pairs, each added, subtracted, multiplied and divided")
for name, number in differing.items():
    print(f"differing {name}: {number}")
for text in shown:
    print(text)
ok = lines == count and not any(differing.values())
print(f"{int(ok)} passed, {int(not ok)} failed")
sys.exit(0 if ok else 1)
