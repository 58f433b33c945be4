#!/usr/bin/env python3
"""The extraction of the messages into the catalogues, the merge that keeps their translations,
the checks of each translation against its message, and the repository's own catalogues."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "scripts"))
import translations  # noqa: E402


def write(folder, name, text):
    path = Path(folder) / name
    path.write_text(textwrap.dedent(text), encoding="utf-8")
    return path


class Extraction(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.addCleanup(self.folder.cleanup)

    def extract(self, code):
        return translations.extract_cpp(write(self.folder.name, "source.cpp", code), "source.cpp")

    def test_every_helper_with_its_context_and_plural(self):
        messages = self.extract(r'''
            auto a = i18n("Plain %1", name);
            auto b = i18nc("@info:shell", "With a context");
            auto c = i18np("One item", "%1 items", count);
            auto d = i18ncp("@info:shell header", "%1 folder:", "%1 folders:", count, path);
            auto e = vli18nc("info:shell", "Deferred");
        ''')
        self.assertEqual([(m.source, m.comment, m.plural) for m in messages], [
            ("Plain %1", "", ""),
            ("With a context", "@info:shell", ""),
            ("One item", "", "%1 items"),
            ("%1 folder:", "@info:shell header", "%1 folders:"),
            ("Deferred", "info:shell", ""),
        ])

    def test_literals_are_joined_and_unescaped(self):
        messages = self.extract(r'''
            i18nc("@info:shell",
                  "First part, "
                  "second part\twith \"quotes\"\n"  // a comment between the parts
                  "and \xc3\xa4 as bytes");
        ''')
        self.assertEqual(messages[0].source, 'First part, second part\twith "quotes"\nand \u00e4 as bytes')

    def test_comments_and_strings_do_not_count_as_calls(self):
        messages = self.extract(r'''
            // i18n("in a line comment")
            /* i18nc("ctx", "in a block comment") */
            const char *text = "i18n(\"in a string\")";
            QString mi18n(const char *);  // another name ending in i18n
            auto real = i18n("Real");
        ''')
        self.assertEqual([m.source for m in messages], ["Real"])

    def test_a_text_that_is_no_literal_is_refused(self):
        for code in ('i18n(variable);', 'i18nc("@info", text);', 'i18np("One", plural, n);'):
            with self.subTest(code=code), self.assertRaisesRegex(translations.ExtractionError, "source.cpp:1"):
                self.extract(code)

    def test_gui_descriptions_of_the_domain(self):
        write(self.folder.name, "ours.rc", '''\
            <gui name="ours" translationDomain="ours">
              <MenuBar><Menu name="file"><text>&amp;File</text></Menu>
              <Menu name="edit"><text context="@title:menu">&amp;Edit</text></Menu></MenuBar>
            </gui>''')
        write(self.folder.name, "other.rc", '''\
            <gui name="other"><MenuBar><Menu name="x"><text>Other</text></Menu></MenuBar></gui>''')
        saved = translations.ROOT
        translations.ROOT = Path(self.folder.name).parent
        try:
            messages = translations.extract_domain("ours", [Path(self.folder.name).name])
        finally:
            translations.ROOT = saved
        self.assertEqual([(m.source, m.comment) for m in messages], [("&File", ""), ("&Edit", "@title:menu")])


class Merge(unittest.TestCase):
    def test_translations_are_kept_new_messages_come_unfinished_and_gone_ones_vanish(self):
        existing = [
            translations.Message("Kept", translations=["Behalten"], state="", extracomment="a note to translators"),
            translations.Message("Gone", translations=["Weg"], state=""),
            translations.Message("Gone untranslated", translations=[""]),
            translations.Message("%1 file", plural="%1 files", translations=["%1 Datei", "%1 Dateien"], state=""),
        ]
        extracted = [
            translations.Message("New"),
            translations.Message("Kept"),
            translations.Message("%1 file", plural="%1 files"),
            translations.Message("Kept", comment="another context"),
        ]
        merged = translations.merge(extracted, existing, forms=2)
        self.assertEqual([(m.source, m.comment, m.translations, m.state) for m in merged], [
            ("New", "", [""], "unfinished"),
            ("Kept", "", ["Behalten"], ""),
            ("%1 file", "", ["%1 Datei", "%1 Dateien"], ""),
            ("Kept", "another context", [""], "unfinished"),
            ("Gone", "", ["Weg"], "vanished"),
        ])
        self.assertEqual(merged[1].extracomment, "a note to translators")

    def test_a_message_that_became_plural_starts_again(self):
        existing = [translations.Message("%1 file", translations=["%1 Datei"], state="")]
        merged = translations.merge([translations.Message("%1 file", plural="%1 files")], existing, forms=2)
        self.assertEqual((merged[0].translations, merged[0].state), (["", ""], "unfinished"))

    def test_a_catalogue_reads_back_as_written(self):
        messages = [
            translations.Message("Plain <&> \"x\"", comment="@info", translations=["Schlicht <&> \"x\""], state=""),
            translations.Message("%1 file", plural="%1 files", translations=["%1 Datei", ""], state="unfinished"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "domain.ts"
            path.write_text(translations.write_catalogue("de", {"domain": messages}), encoding="utf-8")
            language, contexts = translations.read_catalogue(path)
        self.assertEqual(language, "de")
        self.assertEqual(contexts["domain"], messages)


class Problems(unittest.TestCase):
    def problems(self, *messages):
        with tempfile.TemporaryDirectory() as folder:
            path = Path(folder) / "domain.ts"
            path.write_text(translations.write_catalogue("de", {"domain": list(messages)}), encoding="utf-8")
            saved = translations.ROOT
            translations.ROOT = Path(folder)
            try:
                return translations.problems_of(path)
            finally:
                translations.ROOT = saved

    def test_fitting_translations_pass(self):
        self.assertEqual(self.problems(
            translations.Message("&Quit", translations=["&Beenden"], state=""),
            translations.Message("Show Icons && Text", translations=["Symbole && Text anzeigen"], state=""),
            translations.Message("Run:<nl/><bcode>  %1 --restore</bcode>", translations=["Führen Sie<nl/><bcode>  %1 --restore</bcode> aus"],
                                 state=""),
            translations.Message("One folder", plural="%1 folders", translations=["Ein Ordner", "%1 Ordner"], state=""),
            translations.Message("Untranslated %1"),
            translations.Message("Vanished %1", translations=["Verschwunden"], state="vanished"),
        ), [])

    def test_misfits_are_named(self):
        cases = [
            (translations.Message("Copy %1 to %2", translations=["Kopiere %1 nach %3"], state=""), "placeholders"),
            (translations.Message("%1 file", plural="%1 files", translations=["%1 Datei", "Dateien"], state=""), "placeholders"),
            (translations.Message("a<nl/>b", translations=["a b"], state=""), "markup"),
            (translations.Message("&Quit", translations=["Beenden"], state=""), "accelerators"),
            (translations.Message("&Quit", translations=["&Be&enden"], state=""), "accelerators"),
            (translations.Message("ID:      ", translations=["ID:"], state=""), "white space"),
        ]
        for message, problem in cases:
            with self.subTest(message=message.source, translation=message.translations):
                found = self.problems(message)
                self.assertEqual(len(found), 1, found)
                self.assertIn(problem, found[0])


class RepositoryCatalogues(unittest.TestCase):
    def test_catalogues_are_in_step_with_the_code_and_fit_their_messages(self):
        for path, (current, updated) in translations.updated_catalogues().items():
            with self.subTest(catalogue=path.name):
                self.assertIsNotNone(current, f"{path} is missing; run scripts/dev translations")
                self.assertTrue(current == updated, f"{path} is not in step with the code; run scripts/dev translations")
                self.assertEqual(translations.problems_of(path), [])

    def test_the_german_catalogues_are_complete(self):
        german = translations.CATALOGUES / "de"
        for path in sorted(german.glob("*.ts")):
            with self.subTest(catalogue=path.name):
                _, contexts = translations.read_catalogue(path)
                unfinished = [m.source for messages in contexts.values() for m in messages
                              if m.state == "unfinished" or (m.state != "vanished" and not all(m.translations))]
                self.assertEqual(unfinished, [], f"untranslated messages in {path.relative_to(translations.ROOT)}: "
                                                 "translate them there (scripts/dev translations adds new ones)")


if __name__ == "__main__":
    unittest.main()
