"""Reads the running Pegulon's accessibility tree over AT-SPI, as a screen reader does.

Prints nothing and exits 0 when the names, roles, keys and the chart's description are as a
screen reader should find them; prints the faults and exits 1 otherwise.
"""
import sys
import time

import pyatspi

faults = []


def fault(text):
    faults.append(text)


def find_app(timeout=30.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == "pegulon":
                return app
        time.sleep(0.3)
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def by_name(app):
    found = {}
    for node in walk(app):
        found.setdefault(node.name, node)
    return found


def key_of(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return None
    for i in range(action.nActions):
        if action.getName(i) == "Press":
            return action.getKeyBinding(i)
    return None


def wait_for(predicate, timeout=10.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(0.2)
    return predicate()


app = find_app()
if app is None:
    print("the program is not on the accessibility bus")
    sys.exit(1)

# The tree is built as the windows show; wait for the main window's fields.
wait_for(lambda: "Bier, Liter" in by_name(app), 20.0)
nodes = by_name(app)

expected = {
    "Pegulon 3.1": (pyatspi.ROLE_FRAME, ""),
    "Bier, Liter": (pyatspi.ROLE_TEXT, "Bier: 5 % Vol"),
    "Körpergewicht, kg": (pyatspi.ROLE_SPIN_BUTTON, "Ihr Körpergewicht"),
    "Vol.-Alkohol Getränk 1, Prozent": (pyatspi.ROLE_SPIN_BUTTON, ""),
    "Promille-Maximum": (pyatspi.ROLE_TEXT, "Maximale Promille"),
    "Kopieren": (pyatspi.ROLE_PUSH_BUTTON,
                 "Kopiert die Ergebnisse als Text in die Zwischenablage (Alt+K)"),
    "Info": (pyatspi.ROLE_PUSH_BUTTON, "Programminfo (Alt+I)"),
}
for name, (role, description) in expected.items():
    node = nodes.get(name)
    if node is None:
        fault(f"no control named '{name}'")
        continue
    if node.getRole() != role:
        fault(f"'{name}' has the role {node.getRoleName()}")
    if node.description != description:
        fault(f"'{name}' is described as '{node.description}'")

for name, key in (("Kopieren", "Alt+K"), ("Zurücksetzen", "Alt+Z"), ("Formeln", "Alt+F")):
    node = nodes.get(name)
    if node is not None and key_of(node) != key:
        fault(f"'{name}' has the key {key_of(node)!r}")

maximum = nodes.get("Promille-Maximum")
if maximum is not None:
    text = maximum.queryText()
    value = text.getText(0, text.characterCount)
    if value != "0,000 °/oo":
        fault(f"the maximum reads '{value}'")

chart = nodes.get("Promille-Verlauf über 48 Stunden")
beer = nodes.get("Bier, Liter")
if chart is None or beer is None:
    fault("no chart or no beer field")
else:
    # Typed from outside, as a screen reader's user may do it: the chart's description follows.
    beer.queryEditableText().setTextContents("1")
    wanted = "Höchstwert 0,436 Promille nach 2,0 Stunden, nüchtern nach 4,1 Stunden"
    if not wait_for(lambda: chart.description == wanted):
        fault(f"after one litre of beer the chart is described as '{chart.description}'")

for text in faults:
    print(text)
sys.exit(1 if faults else 0)
