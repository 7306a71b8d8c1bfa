"""The lines of model_cases of the build machine's build and of the WebAssembly build: the results'
doubles bit for bit, the level when sober at full precision, the texts and the chart's
coordinates.

    python3 compare_lines.py HOST_LINES WASM_LINES COUNT   (by tests/compare_builds.sh)
"""

import struct, sys
host_path, wasm_path, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
def level(fields):  # the maximum per mille, the second number
    return struct.unpack('>d', bytes.fromhex(fields[1]))[0]
lines = errors = person = 0
# What differs: the four doubles, the level when sober (extended), the chart's coordinates, the
# texts; each over all inputs and over those with a maximum below 10 per mille.
kinds = ['doubles', 'sober level', 'chart coordinates', 'texts']
differing = {kind: [0, 0] for kind in kinds}
shown = []
with open(host_path) as host, open(wasm_path) as wasm:
    for h, w in zip(host, wasm):
        lines += 1
        rejected = h.startswith('error')
        errors += rejected
        personal = not rejected and level(h.split(' ')) < 10
        person += personal
        if h == w:
            continue
        hn, _, ht = h.partition('|')
        wn, _, wt = w.partition('|')
        hf, wf = hn.split(' '), wn.split(' ')
        parts = [(hf[:4], wf[:4]), (hf[4:5], wf[4:5]), (hf[5:], wf[5:]), (ht, wt)]
        if rejected or w.startswith('error'):
            parts = [(h, w)] * 4
        for kind, (a, b) in zip(kinds, parts):
            if a != b:
                differing[kind][0] += 1
                differing[kind][1] += personal
        if len(shown) < 3:
            shown.append((lines, h.rstrip(), w.rstrip()))
print(f"{lines} inputs ({errors} rejected by the model, {person} with a maximum below 10 per mille)")
for kind in kinds:
    print(f"differing {kind}: {differing[kind][0]} (below 10 per mille: {differing[kind][1]})")
for number, h, w in shown:
    print(f"input {number}:\n  x86:  {h}\n  wasm: {w}")
ok = lines == count and all(differing[kind][0] == 0 for kind in kinds)
print(f"{int(ok)} passed, {int(not ok)} failed")
sys.exit(0 if ok else 1)
