#!/usr/bin/env python3
"""The display's texts against its translation files.

Fails when lupdate, run over src/ as scripts/update-translations runs it, would change a
translation file (a text on screen that no file knows yet, or one that is gone), when a
translation is unfinished or empty, when a translation drops or adds a %1-style place holder, or
when a QML file puts a literal text on screen without qsTr.
"""
import argparse
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

# Names, not words: the same in every language.
UNTRANSLATED_ON_PURPOSE = {"Korvel Automação Comercial", "Korvel Mobile"}
SHOWN_PROPERTY = re.compile(
    r'^\s*(?:text|sourceText|label|title|placeholderText|Accessible\.name)\s*:\s*(?P<value>.*)$')
LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
PLACE_HOLDER = re.compile(r"%\d")


def run_lupdate(lupdate, src, ts_files):
    command = [lupdate, "-silent", "-locations", "none", "-no-obsolete", "-source-language", "pt_BR",
               "-extensions", "cpp,h,qml", str(src), "-ts", *map(str, ts_files)]
    done = subprocess.run(command, capture_output=True, text=True)
    if done.returncode != 0:
        sys.exit(f"lupdate failed ({done.returncode}): {done.stderr}")


def messages(ts_file):
    for context in ET.parse(ts_file).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            yield name, message


def check_file(committed, refreshed, problems):
    known = {(name, m.findtext("source")) for name, m in messages(committed)}
    fresh = {(name, m.findtext("source")) for name, m in messages(refreshed)}
    for name, source in sorted(fresh - known):
        problems.append(f"{committed.name}: new text, not in the file: [{name}] {source!r}")
    for name, source in sorted(known - fresh):
        problems.append(f"{committed.name}: text no longer in the sources: [{name}] {source!r}")
    if not problems and committed.read_bytes() != refreshed.read_bytes():
        problems.append(f"{committed.name}: not as lupdate writes it")
    for name, message in messages(committed):
        source = message.findtext("source")
        translation = message.find("translation")
        text = (translation.text or "") if translation is not None else ""
        if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete") or not text.strip():
            problems.append(f"{committed.name}: untranslated: [{name}] {source!r}")
            continue
        if sorted(PLACE_HOLDER.findall(source)) != sorted(PLACE_HOLDER.findall(text)):
            problems.append(f"{committed.name}: place holders differ: [{name}] {source!r} -> {text!r}")


def check_qml(src, problems):
    for qml in sorted(src.rglob("*.qml")):
        for number, line in enumerate(qml.read_text(encoding="utf-8").splitlines(), 1):
            shown = SHOWN_PROPERTY.match(line)
            if not shown or "qsTr" in shown["value"]:
                continue
            for literal in LITERAL.findall(shown["value"]):
                words = literal.replace("\\u25BC", "").strip()
                if re.search(r"[^\W\d_]{2,}", words) and words not in UNTRANSLATED_ON_PURPOSE:
                    problems.append(f"{qml.relative_to(src)}:{number}: text on screen without qsTr: {literal!r}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--lupdate", required=True)
    parser.add_argument("--src", required=True, type=pathlib.Path)
    arguments = parser.parse_args()
    committed = sorted((arguments.src / "translations").glob("*.ts"))
    if not committed:
        sys.exit("no translation files")
    problems = []
    with tempfile.TemporaryDirectory() as work:
        copies = [pathlib.Path(work) / ts.name for ts in committed]
        for ts, copy in zip(committed, copies):
            shutil.copyfile(ts, copy)
        run_lupdate(arguments.lupdate, arguments.src, copies)
        for ts, copy in zip(committed, copies):
            check_file(ts, copy, problems)
    check_qml(arguments.src, problems)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} problem(s); scripts/update-translations brings the files up to date")
        return 1
    print(f"{len(committed)} translation files complete")
    return 0


if __name__ == "__main__":
    sys.exit(main())
