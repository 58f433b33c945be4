#!/usr/bin/env python3
"""Keeps the translation catalogues (translations/<language>/<domain>.ts) in step with the code.

    translations.py update   rewrites every catalogue from the messages the code has now:
                             new messages come in unfinished, translations of messages that
                             are gone stay as "vanished" entries, everything else is kept
    translations.py check    changes nothing; fails, naming what is wrong, when a catalogue is
                             not in step with the code or a translation does not fit its
                             message (placeholders, markup, keyboard accelerator)

Two kinds of domain:
- The domains of the i18n helpers (vlocalizedstring.h) have one context, the domain's name: a
  message is looked up with the domain as Qt's context, its text as the source and the i18nc
  context as the disambiguation, and a plural message by its singular with the count, so that
  the translator's numerus forms choose the plural. Their messages come from the calls of the
  helpers in C++ files and from the <text> of the containers in GUI descriptions (*.rc) that
  name the domain as their translationDomain.
- The widgets framework and the example plugins translate through Qt's tr() with a context per
  class; lupdate reads those, and their catalogues go into the application's translators. The
  texts of their GUI descriptions are looked up as the helpers' are, so their catalogue holds
  them too, in a context named after the domain.
"""

import argparse
import dataclasses
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parent.parent
CATALOGUES = ROOT / "translations"

# domain -> the folders (relative to the root) whose sources it holds
HELPER_DOMAINS = {
    "corvaneclient": ["client"],
    "velmora": ["shell"],
    "libvpim": ["platform/pim"],
    "corvane": ["platform/corvane"],
    "libvio": ["platform/frameworks/io"],
    "libvelmorainterface": ["platform/velmorainterface"],
}
QT_DOMAINS = {
    "libvwidgets": ["platform/frameworks/widgets"],
    "velmora_examples": ["examples"],
}

LUPDATE_CANDIDATES = ["/usr/lib/qt6/bin/lupdate", "lupdate"]

# helper name -> (has a context, has a plural)
HELPERS = {
    "i18n": (False, False),
    "i18nc": (True, False),
    "i18np": (False, True),
    "i18ncp": (True, True),
}
HELPERS.update({"vl" + name: shape for name, shape in list(HELPERS.items())})
HELPER_CALL = re.compile(r"\b(" + "|".join(sorted(HELPERS, key=len, reverse=True)) + r")\s*\(")


class ExtractionError(Exception):
    pass


@dataclasses.dataclass
class Message:
    source: str
    comment: str = ""
    plural: str = ""  # the English plural of a plural message
    translations: list = dataclasses.field(default_factory=list)  # one, or the numerus forms
    state: str = "unfinished"  # "", "unfinished" or "vanished"
    extracomment: str = ""

    @property
    def key(self):
        return (self.source, self.comment)

    @property
    def numerus(self):
        return bool(self.plural) or len(self.translations) > 1


C_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "\\": "\\", '"': '"', "'": "'", "?": "?", "a": "\a", "b": "\b",
             "f": "\f", "v": "\v"}


def unescape_c(body, where):
    """Returns the text of a C string literal's body (between its quotes)."""
    result = []
    data = bytearray()
    i = 0

    def flush():
        if data:
            result.append(data.decode("utf-8"))
            data.clear()

    while i < len(body):
        c = body[i]
        if c != "\\":
            flush()
            result.append(c)
            i += 1
            continue
        i += 1
        if i >= len(body):
            raise ExtractionError(f"{where}: a string ends in a backslash")
        c = body[i]
        if c in C_ESCAPES:
            flush()
            result.append(C_ESCAPES[c])
            i += 1
        elif c == "x":
            digits = re.match(r"[0-9a-fA-F]+", body[i + 1:])
            if not digits:
                raise ExtractionError(f"{where}: \\x without digits")
            data.append(int(digits.group(0), 16) & 0xFF)
            i += 1 + len(digits.group(0))
        elif c in "01234567":
            digits = re.match(r"[0-7]{1,3}", body[i:]).group(0)
            data.append(int(digits, 8) & 0xFF)
            i += len(digits)
        else:
            raise ExtractionError(f"{where}: unknown escape \\{c}")
    flush()
    return "".join(result)


def blank_comments(code):
    """Returns `code` with its comments blanked out, and a copy with the insides of its string and
    character literals blanked out too; both keep every character's place."""
    code_out = []
    masked = []
    i = 0
    n = len(code)

    def blank(text):
        return "".join(c if c == "\n" else " " for c in text)

    while i < n:
        c = code[i]
        if code.startswith("//", i) or code.startswith("/*", i):
            line_comment = code.startswith("//", i)
            end = code.find("\n" if line_comment else "*/", i + 2)
            end = n if end < 0 else end + (0 if line_comment else 2)
            code_out.append(blank(code[i:end]))
            masked.append(blank(code[i:end]))
            i = end
        elif c == '"' or c == "'":
            j = i + 1
            while j < n and code[j] != c and code[j] != "\n":
                j += 2 if code[j] == "\\" else 1
            literal = code[i:j + 1]
            code_out.append(literal)
            masked.append(c + blank(literal[1:-1]) + literal[-1:] if len(literal) > 1 else literal)
            i = j + 1
        else:
            code_out.append(c)
            masked.append(c)
            i += 1
    return "".join(code_out), "".join(masked)


STRING_LITERAL = re.compile(r'\s*(?:u8)?"((?:[^"\\\n]|\\.)*)"')


def read_literal(code, position, where):
    """Reads adjacent string literals at `position`; returns (text, position after) or None."""
    parts = []
    while True:
        match = STRING_LITERAL.match(code, position)
        if not match:
            break
        parts.append(unescape_c(match.group(1), where))
        position = match.end()
    if not parts:
        return None
    return "".join(parts), position


def extract_cpp(path, display):
    """Returns the messages of the helper calls in the C++ file `path`, in order."""
    code, masked = blank_comments(path.read_text(encoding="utf-8"))
    messages = []
    for call in HELPER_CALL.finditer(masked):
        has_context, has_plural = HELPERS[call.group(1)]
        line = code.count("\n", 0, call.start()) + 1
        where = f"{display}:{line}"
        position = call.end()
        texts = []
        for index in range(1 + has_context + has_plural):
            if index > 0:
                comma = re.compile(r"\s*,").match(code, position)
                if not comma:
                    raise ExtractionError(f"{where}: {call.group(1)} needs {1 + has_context + has_plural} string literals")
                position = comma.end()
            literal = read_literal(code, position, where)
            if literal is None:
                raise ExtractionError(f"{where}: {call.group(1)} is called with a text that is no string literal, "
                                      "which no catalogue can hold")
            text, position = literal
            texts.append(text)
        context = texts.pop(0) if has_context else ""
        plural = texts.pop() if has_plural else ""
        messages.append(Message(source=texts[0], comment=context, plural=plural))
    return messages


def extract_gui_description(path, domain):
    """Returns the container texts of the GUI description `path` if it names `domain`."""
    root = ElementTree.parse(path).getroot()
    if root.get("translationDomain") != domain:
        return []
    messages = []
    for element in root.iter():
        if element.tag.lower() in ("text", "title") and element.text:
            messages.append(Message(source=element.text, comment=element.get("context", "")))
    return messages


def extract_domain(domain, folders, suffixes=(".cpp", ".h", ".rc")):
    """Returns the messages of `domain` in the sources below `folders` whose names end in one of
    `suffixes`, each once, in the order first met."""
    found = {}
    for folder in folders:
        for path in sorted((ROOT / folder).rglob("*")):
            display = path.relative_to(ROOT).as_posix()
            if path.suffix not in suffixes:
                continue
            if path.suffix in (".cpp", ".h"):
                messages = extract_cpp(path, display)
            elif path.suffix == ".rc":
                messages = extract_gui_description(path, domain)
            else:
                continue
            for message in messages:
                known = found.get(message.key)
                if known is None:
                    found[message.key] = message
                elif known.plural != message.plural:
                    raise ExtractionError(f"{display}: \"{message.source}\" has two plurals: "
                                          f"\"{known.plural}\" and \"{message.plural}\"")
    return list(found.values())


def read_catalogue(path):
    """Returns (language, {context: [Message]}) of the catalogue `path`."""
    root = ElementTree.parse(path).getroot()
    contexts = {}
    for context in root.iter("context"):
        messages = contexts.setdefault(context.findtext("name"), [])
        for element in context.iter("message"):
            translation = element.find("translation")
            forms = translation.findall("numerusform")
            texts = [form.text or "" for form in forms] if forms else [translation.text or ""]
            plural = ""
            extracomment = element.findtext("extracomment") or ""
            if element.get("numerus") == "yes" and extracomment.startswith(PLURAL_NOTE):
                plural, extracomment = extracomment[len(PLURAL_NOTE):], ""
            messages.append(Message(source=element.findtext("source") or "", comment=element.findtext("comment") or "",
                                    plural=plural, translations=texts, state=translation.get("type", ""),
                                    extracomment=extracomment))
    return root.get("language"), contexts


PLURAL_NOTE = "English plural: "


def merge(extracted, existing, forms):
    """Returns the catalogue's messages for `extracted`, keeping the translations of `existing`."""
    old = {message.key: message for message in existing}
    merged = []
    for message in extracted:
        known = old.pop(message.key, None)
        count = forms if message.plural else 1
        if known is not None and not message.plural:
            # A note to translators ("stays English: kept in the store") lives in the catalogue.
            message.extracomment = known.extracomment
        if known is not None and known.numerus == bool(message.plural) and any(known.translations):
            message.translations = (known.translations + [""] * count)[:count]
            message.state = "unfinished" if known.state == "unfinished" or not all(message.translations) else ""
        else:
            message.translations = [""] * count
            message.state = "unfinished"
        merged.append(message)
    for message in old.values():
        if any(message.translations):
            message.state = "vanished"
            merged.append(message)
    return merged


def numerus_forms(language):
    """Returns the number of plural forms of `language`."""
    return {"de": 2}.get(language.split("_")[0], 2)


def write_catalogue(language, contexts):
    """Returns the text of a catalogue holding `contexts` ({name: [Message]})."""
    lines = ['<?xml version="1.0" encoding="utf-8"?>', "<!DOCTYPE TS>", f'<TS version="2.1" language="{language}">']
    for name, messages in contexts.items():
        lines += ["<context>", f"    <name>{escape(name)}</name>"]
        for message in messages:
            lines.append('    <message numerus="yes">' if message.numerus else "    <message>")
            lines.append(f"        <source>{escape(message.source)}</source>")
            if message.comment:
                lines.append(f"        <comment>{escape(message.comment)}</comment>")
            note = PLURAL_NOTE + message.plural if message.plural else message.extracomment
            if note:
                lines.append(f"        <extracomment>{escape(note)}</extracomment>")
            state = f' type="{message.state}"' if message.state else ""
            if message.numerus:
                lines.append(f"        <translation{state}>")
                lines += [f"            <numerusform>{escape(form)}</numerusform>" for form in message.translations]
                lines.append("        </translation>")
            else:
                text = message.translations[0] if message.translations else ""
                lines.append(f"        <translation{state}>{escape(text)}</translation>")
            lines.append("    </message>")
        lines.append("</context>")
    lines.append("</TS>")
    return "\n".join(lines) + "\n"


def lupdate():
    for candidate in LUPDATE_CANDIDATES:
        if os.path.isabs(candidate) and os.access(candidate, os.X_OK):
            return candidate
    return LUPDATE_CANDIDATES[-1]


def updated_catalogues():
    """Returns {path: (current text or None, updated text)} of every catalogue."""
    results = {}
    languages = sorted(path for path in CATALOGUES.iterdir() if path.is_dir())
    extracted = {domain: extract_domain(domain, folders) for domain, folders in HELPER_DOMAINS.items()}
    descriptions = {domain: extract_domain(domain, folders, (".rc",)) for domain, folders in QT_DOMAINS.items()}
    for folder in languages:
        language = folder.name
        for domain, messages in extracted.items():
            path = folder / f"{domain}.ts"
            current = path.read_text(encoding="utf-8") if path.exists() else None
            existing = read_catalogue(path)[1].get(domain, []) if current is not None else []
            fresh = [dataclasses.replace(message) for message in messages]
            merged = merge(fresh, existing, numerus_forms(language))
            results[path] = (current, write_catalogue(language, {domain: merged}))
        for domain, folders in QT_DOMAINS.items():
            path = folder / f"{domain}.ts"
            current = path.read_text(encoding="utf-8") if path.exists() else None
            with tempfile.TemporaryDirectory() as scratch:
                target = Path(scratch) / path.name
                if current is not None:
                    target.write_text(current, encoding="utf-8")
                subprocess.run([lupdate(), "-silent", "-locations", "none", "-no-ui-lines", "-target-language", language,
                                *[str(ROOT / f) for f in folders], "-ts", str(target)], check=True)
                contexts = read_catalogue(target)[1]
            # The texts of the domain's GUI descriptions are looked up as the helpers' are, in a
            # context named after the domain, which lupdate knows nothing of.
            existing = contexts.pop(domain, [])
            fresh = [dataclasses.replace(message) for message in descriptions[domain]]
            merged = merge(fresh, existing, numerus_forms(language))
            if merged:
                contexts[domain] = merged
            results[path] = (current, write_catalogue(language, contexts))
    return results


PLACEHOLDER = re.compile(r"%(?:[1-9][0-9]?|n)")
MARKUP = re.compile(r"<nl/>|</?bcode>")


def accelerators(text):
    """Returns the keyboard accelerators ("&" before a character other than "&") of `text`."""
    return re.findall(r"(?<!&)&(?!&)(?=\S)", text.replace("&&", ""))


def problems_of(path):
    """Returns what does not fit in the translations of the catalogue `path`."""
    language, contexts = read_catalogue(path)
    problems = []
    for name, messages in contexts.items():
        for message in messages:
            if message.state == "vanished" or not any(message.translations):
                continue
            sources = [message.source] if not message.numerus else (
                [message.source, message.plural or message.source] + [message.plural or message.source] * 4)
            for index, translation in enumerate(message.translations):
                if not translation:
                    continue
                source = sources[min(index, len(sources) - 1)]
                where = f"{path.relative_to(ROOT)}: {name}: \"{message.source}\""
                if sorted(set(PLACEHOLDER.findall(translation))) != sorted(set(PLACEHOLDER.findall(source))):
                    problems.append(f"{where}: placeholders {sorted(set(PLACEHOLDER.findall(translation)))} "
                                    f"where the message has {sorted(set(PLACEHOLDER.findall(source)))}")
                if MARKUP.findall(translation) != MARKUP.findall(source):
                    problems.append(f"{where}: the markup differs from the message's")
                if len(accelerators(translation)) != len(accelerators(source)):
                    problems.append(f"{where}: {len(accelerators(translation))} keyboard accelerators "
                                    f"where the message has {len(accelerators(source))}")
                if translation.startswith((" ", "\n")) != source.startswith((" ", "\n")) or \
                        translation.endswith((" ", "\n")) != source.endswith((" ", "\n")):
                    problems.append(f"{where}: leading or trailing white space differs from the message's")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["update", "check"])
    arguments = parser.parse_args()
    try:
        catalogues = updated_catalogues()
    except ExtractionError as error:
        print(f"translations: {error}", file=sys.stderr)
        return 1
    status = 0
    for path, (current, updated) in catalogues.items():
        if arguments.command == "update":
            if current != updated:
                path.write_text(updated, encoding="utf-8")
                print(f"translations: updated {path.relative_to(ROOT)}")
        elif current != updated:
            print(f"translations: {path.relative_to(ROOT)} is not in step with the code; "
                  "run scripts/dev translations", file=sys.stderr)
            status = 1
    for path in catalogues:
        if path.exists():
            for problem in problems_of(path):
                print(f"translations: {problem}", file=sys.stderr)
                status = 1
    return status


if __name__ == "__main__":
    sys.exit(main())
