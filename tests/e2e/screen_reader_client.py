#!/usr/bin/python3
"""A screen reader's view of the running clock through AT-SPI, as Orca gets it.

Each command finds the program on the accessibility bus, waits (with a deadline) for what it
looks for among the showing objects, and exits non-zero with a message when it is not there:

  wait-clock                    the clock's face describes the time ("15:47, 12/20, Sun")
  focused NAME                  the showing object NAME has the keyboard focus
  press NAME                    runs the Press or Toggle action of the showing object NAME
  panel                         the panel's six commands are push buttons with Press
  options english|original      in the options dialog: every control's role, name and
                                description, unique names; then timer 1 on with its message
                                box, 7:30 typed through the text interface, and OK
  box TEXT                      a box shows TEXT (within 70 s), titled Tessellon; Press on its
                                OK closes it
"""

import re
import sys
import time

import pyatspi

DEADLINE_SECONDS = 15

# Role, name and description (the tooltip) of the options dialog's controls in each language.
# Texts that differ by row come once per row.
def dialog_controls(language):
    english = language == "english"
    rows = []
    for n in (1, 2, 3, 4):
        timer = n < 4
        if english:
            who = f"Timer ({n})" if timer else "Time signal"
            tip_who = f"Timer({n})" if timer else "the time signal"
            rows += [
                ("radio button", f"{who}: On", f"Switch {tip_who} on"),
                ("radio button", f"{who}: Off", f"Switch {tip_who} off"),
                ("check box", f"{who}: Message box", "Show a message box"),
                ("push button", f"{who}: Reset", f"Reset the settings of {tip_who}"),
                ("push button", f"{who}: Browse", f"Enter the file name of {tip_who}"),
                ("push button", f"{who}: Test", f"Test {tip_who}"),
                ("combo box", f"{who} file", ""),
            ]
            if timer:
                rows += [("combo box", f"{who} hour", ""), ("combo box", f"{who} minute", "")]
        else:
            who = f"Timer({n})" if timer else "Time signal"
            rows += [
                ("radio button", f"{who}をｵﾝ", f"{who}をｵﾝ"),
                ("radio button", f"{who}をｵﾌ", f"{who}をｵﾌ"),
                ("check box", f"{who}: ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示", "ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示"),
                ("push button", f"{who}の設定を初期化", f"{who}の設定を初期化"),
                ("push button", f"{who}のﾌｧｲﾙ名を入力", f"{who}のﾌｧｲﾙ名を入力"),
                ("push button", f"{who}のﾃｽﾄ", f"{who}のﾃｽﾄ"),
                ("combo box", f"{who} File", ""),
            ]
            if timer:
                rows += [("combo box", f"{who} Hour", ""), ("combo box", f"{who} Minute", "")]
    rows += [("push button", text, text) for text in ("OK", "Cancel", "Version")]
    return rows


# The pictures that explain themselves only in their tooltips: the hour and minute labels (rows
# 1 to 3) and the file labels (rows 1 to 4).
def label_tips(language):
    if language == "english":
        step, clear = "Left click adds 1, right click adds 5", "Left click clears the file name"
    else:
        step, clear = "左ｸﾘｯｸで､+1。右ｸﾘｯｸで､+5", "左ｸﾘｯｸで､ﾌｧｲﾙ名をｸﾘｱ"
    return {"Hour": (3, step), "Minute": (3, step), "File": (4, clear)}


NAMES = {
    "english": {"on": "Timer (1): On", "message": "Timer (1): Message box",
                "hour": "Timer (1) hour", "minute": "Timer (1) minute"},
    "original": {"on": "Timer(1)をｵﾝ", "message": "Timer(1): ﾒｯｾｰｼﾞﾎﾞｯｸｽを表示",
                 "hour": "Timer(1) Hour", "minute": "Timer(1) Minute"},
}

CONTROL_ROLES = {"push button", "radio button", "check box", "combo box"}


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, find, seconds=DEADLINE_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = find()
        except Exception:  # an object that went away while it was read
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            fail(f"no {what} within {seconds} s")
        time.sleep(0.1)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "Tessellon":
            return app
    return None


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def descendants(obj):
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is None:
            continue
        yield child
        yield from descendants(child)


def showing_objects(root=None):
    root = root or application()
    if root is None:
        return []
    return [o for o in descendants(root) if showing(o)]


def named(name, role=None, root=None):
    return [o for o in showing_objects(root)
            if o.name == name and (role is None or o.getRoleName() == role)]


def action_names(obj):
    try:
        action = obj.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def run_action(obj, wanted):
    names = action_names(obj)
    for name in wanted:
        if name in names:
            obj.queryAction().doAction(names.index(name))
            return name
    fail(f"{obj.getRoleName()} {obj.name!r} has no {' or '.join(wanted)} action, only {names}")


def is_checked(obj):
    return obj.getState().contains(pyatspi.STATE_CHECKED)


def the_one(name, role=None, root=None):
    found = wait_for(f"showing {role or 'object'} named {name!r}",
                     lambda: named(name, role, root))
    if len(found) != 1:
        fail(f"{len(found)} showing objects named {name!r}")
    return found[0]


def wait_clock():
    app = wait_for("Tessellon on the accessibility bus", application)
    pattern = re.compile(r"^\d{1,2}:\d\d, \d{1,2}/\d{1,2}, (Sun|Mon|Tue|Wed|Thu|Fri|Sat)$")
    face = wait_for("clock face describing the time", lambda: [
        o for o in descendants(app) if o.getRoleName() == "filler" and pattern.match(o.description)])
    print(f"ok: the clock face reads {face[0].description!r}")


def focused(name):
    obj = the_one(name)
    wait_for(f"focus on {name!r}", lambda: obj.getState().contains(pyatspi.STATE_FOCUSED))
    print(f"ok: {obj.getRoleName()} {name!r} has the focus")


def press(name):
    obj = the_one(name)
    role = obj.getRoleName()  # End takes the object with the program
    action = run_action(obj, ["Press", "Toggle"])
    print(f"ok: {action} on {role} {name!r}")


def panel():
    for name in ("Upper left", "Lower left", "Upper right", "Lower right", "Options", "End"):
        obj = the_one(name, "push button")
        if "Press" not in action_names(obj):
            fail(f"panel command {name!r} has no Press action: {action_names(obj)}")
    print("ok: the panel's six commands are push buttons with Press")


def options(language):
    dialog = wait_for("options dialog", lambda: named("Option (Tessellon)"))[0]
    objects = showing_objects(dialog)
    controls = [o for o in objects if o.getRoleName() in CONTROL_ROLES]
    names = [o.name for o in controls]
    repeated = sorted({n for n in names if names.count(n) > 1})
    if repeated:
        fail(f"controls share names: {repeated}")
    for role, name, description in dialog_controls(language):
        matches = [o for o in controls if o.name == name and o.getRoleName() == role]
        if len(matches) != 1:
            fail(f"{len(matches)} showing {role}s named {name!r}; the controls are {names}")
        obj = matches[0]
        if obj.description != description:
            fail(f"{role} {name!r} describes itself as {obj.description!r}, not {description!r}")
        wanted = "Toggle" if role in ("radio button", "check box") else "Press"
        if role != "combo box" and wanted not in action_names(obj):
            fail(f"{role} {name!r} has no {wanted} action: {action_names(obj)}")
    if len(controls) != len(dialog_controls(language)):
        fail(f"{len(controls)} controls, expected {len(dialog_controls(language))}: {names}")
    for label, (count, tip) in label_tips(language).items():
        pictures = [o for o in objects if o.getRoleName() == "image" and o.name == label]
        if len(pictures) != count or any(o.description != tip for o in pictures):
            fail(f"the {label} labels: {[(o.name, o.description) for o in pictures]}")
    if language == "english":
        japanese = [t for o in objects for t in (o.name, o.description) if not t.isascii()]
        if japanese:
            fail(f"texts that are not English: {japanese}")
    print(f"ok: every control of the dialog has its role, its {language} name and description")

    texts = NAMES[language]
    on = the_one(texts["on"], "radio button", dialog)
    message = the_one(texts["message"], "check box", dialog)
    for obj in (on, message):
        if is_checked(obj):
            fail(f"{obj.name!r} is checked before it was toggled")
        run_action(obj, ["Toggle"])
        wait_for(f"{obj.name!r} checked", lambda: is_checked(obj))
    print(f"ok: Toggle checked {texts['on']!r} and {texts['message']!r}")

    for field, text in (("hour", "7"), ("minute", "30")):
        combo = the_one(texts[field], "combo box", dialog)
        editable = [o for o in descendants(combo) if o.getRoleName() == "text"]
        if len(editable) != 1 or editable[0].name != texts[field]:
            fail(f"{texts[field]!r} has no text object of its name: "
                 f"{[(o.getRoleName(), o.name) for o in descendants(combo)]}")
        editable[0].queryEditableText().setTextContents(text)
        wait_for(f"{texts[field]!r} reading {text}",
                 lambda: editable[0].queryText().getText(0, -1) == text)
    print("ok: 7 and 30 set through the text interface")
    run_action(the_one("OK", "push button", dialog), ["Press"])
    print("ok: Press on OK")


def box(text):
    def find_box():
        for window in named("Tessellon"):
            if window.getRoleName() in ("dialog", "alert") and any(
                    o.name == text or (o.getRoleName() == "label" and
                                       o.queryText().getText(0, -1) == text)
                    for o in descendants(window)):
                return window
        return None
    # The alarm comes at its minute, up to a minute later.
    window = wait_for(f"box reading {text!r}", find_box, 70)
    print(f"ok: the {window.getRoleName()} titled {window.name!r} reads {text!r}")
    run_action(the_one("OK", "push button", window), ["Press"])


def main(argv):
    commands = {"wait-clock": wait_clock, "focused": focused, "press": press, "panel": panel,
                "options": options, "box": box}
    if len(argv) < 2 or argv[1] not in commands:
        fail(__doc__)
    commands[argv[1]](*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
