<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>NotesConfigModule</name>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
</context>
<context>
    <name>NotesPart</name>
    <message>
        <source>(Empty note)</source>
        <translation>(Leere Notiz)</translation>
    </message>
    <message>
        <source>&amp;Save Note</source>
        <translation>Notiz &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Delete Note</source>
        <translation>Notiz &amp;löschen</translation>
    </message>
    <message>
        <source>Select a note or create one with New Note.</source>
        <translation>Wählen Sie eine Notiz oder legen Sie mit „Neue Notiz“ eine an.</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>The note "%1" has changes that are not saved.
Do you want to save them?</source>
        <translation>Die Notiz „%1“ hat Änderungen, die nicht gespeichert sind.
Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>The notes could not be saved to %1.</source>
        <translation>Die Notizen können nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>NotesPlugin</name>
    <message>
        <source>New Note</source>
        <translation>Neue Notiz</translation>
    </message>
    <message>
        <source>Sync Notes</source>
        <translation>Notizen abgleichen</translation>
    </message>
</context>
<context>
    <name>NotesSettings</name>
    <message>
        <source>Font of notes:</source>
        <translation>Schrift der Notizen:</translation>
    </message>
</context>
<context>
    <name>QuickCapturePlugin</name>
    <message>
        <source>Quick Note</source>
        <translation>Schnellnotiz</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Notiz:</translation>
    </message>
    <message>
        <source>The note could not be saved to %1.</source>
        <translation>Die Notiz kann nicht in %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SummaryPart</name>
    <message>
        <source>&amp;Refresh Summary</source>
        <translation>Übersicht &amp;aktualisieren</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>Loaded plugins:</source>
        <translation>Geladene Module:</translation>
    </message>
</context>
<context>
    <name>TasksPart</name>
    <message>
        <source>&amp;Remove Completed Tasks</source>
        <translation>&amp;Erledigte Aufgaben entfernen</translation>
    </message>
    <message>
        <source>New task</source>
        <translation>Neue Aufgabe</translation>
    </message>
</context>
<context>
    <name>TasksPlugin</name>
    <message>
        <source>New Task</source>
        <translation>Neue Aufgabe</translation>
    </message>
</context>
<context>
    <name>TasksSettings</name>
    <message>
        <source>Strike through completed tasks</source>
        <translation>Erledigte Aufgaben durchstreichen</translation>
    </message>
    <message>
        <source>Completed tasks stay in the list until they are removed; check this box to see them struck through.</source>
        <translation>Erledigte Aufgaben bleiben in der Liste, bis sie entfernt werden; kreuzen Sie dieses Feld an, um sie durchgestrichen zu sehen.</translation>
    </message>
</context>
<context>
    <name>VelmoraConfigModule</name>
    <message>
        <source>Start-up</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Window</source>
        <translation>Fenster</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source>The suite's applications in one window</source>
        <translation>Die Anwendungen der Suite in einem Fenster</translation>
    </message>
    <message>
        <source>Design and development</source>
        <translation>Entwurf und Entwicklung</translation>
    </message>
    <message>
        <source>Start with the given component</source>
        <translation>Mit der angegebenen Komponente starten</translation>
    </message>
    <message>
        <source>Save a picture of the window to &lt;file&gt;, then quit.</source>
        <translation>Ein Bild des Fensters in &lt;file&gt; speichern, dann beenden.</translation>
    </message>
    <message>
        <source>Print "first paint" once the window is drawn, then quit at once.</source>
        <translation>"first paint" ausgeben, sobald das Fenster gezeichnet ist, dann sofort beenden.</translation>
    </message>
    <message>
        <source>Open the introduction page &lt;milliseconds&gt; after the start; print "introduction shown" once it is drawn, then quit at once.</source>
        <translation>Die Einführungsseite &lt;milliseconds&gt; nach dem Start öffnen; "introduction shown" ausgeben, sobald sie gezeichnet ist, dann sofort beenden.</translation>
    </message>
    <message>
        <source>Print the manual page, then quit.</source>
        <translation>Die Handbuchseite ausgeben, dann beenden.</translation>
    </message>
    <message>
        <source>Print the identifier and the name of each plugin loaded, one a line, then quit.</source>
        <translation>Kennung und Name jedes geladenen Moduls ausgeben, eines je Zeile, dann beenden.</translation>
    </message>
</context>
<context>
    <name>velmora_examples</name>
    <message>
        <source>&amp;Notes</source>
        <translation>&amp;Notizen</translation>
    </message>
    <message>
        <source>S&amp;ummary</source>
        <translation>&amp;Übersicht</translation>
    </message>
    <message>
        <source>&amp;Tasks</source>
        <translation>Auf&amp;gaben</translation>
    </message>
</context>
</TS>
