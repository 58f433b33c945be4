<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>libvpim</name>
    <message>
        <source>Disable version check</source>
        <comment>@action:button</comment>
        <translation>Versionsprüfung abschalten</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>@action:button</comment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Hide this message</source>
        <comment>@info:tooltip</comment>
        <translation>Diese Meldung ausblenden</translation>
    </message>
    <message>
        <source>Your version is obsolete: it was released more than six months ago. Please update to a newer version.</source>
        <comment>@info</comment>
        <translation>Ihre Version ist veraltet: Sie wurde vor mehr als sechs Monaten veröffentlicht. Bitte aktualisieren Sie auf eine neuere Version.</translation>
    </message>
    <message>
        <source>The release date of your version is unknown, so it may be obsolete. Please check for a newer version.</source>
        <comment>@info</comment>
        <translation>Das Veröffentlichungsdatum Ihrer Version ist unbekannt, sie ist also möglicherweise veraltet. Bitte prüfen Sie, ob es eine neuere Version gibt.</translation>
    </message>
    <message>
        <source>Check for New Version...</source>
        <comment>@action</comment>
        <translation>Nach neuer Version suchen …</translation>
    </message>
    <message>
        <source>Check for New Version</source>
        <comment>@title:window</comment>
        <translation>Nach neuer Version suchen</translation>
    </message>
    <message>
        <source>This is %1 %2, built on %3.</source>
        <comment>@info %1 program, %2 version, %3 date</comment>
        <translation>Dies ist %1 %2, erstellt am %3.</translation>
    </message>
    <message>
        <source>This is %1 %2.</source>
        <comment>@info %1 program, %2 version</comment>
        <translation>Dies ist %1 %2.</translation>
    </message>
    <message>
        <source>It cannot check online whether a newer version exists.</source>
        <comment>@info</comment>
        <translation>Es kann nicht online geprüft werden, ob es eine neuere Version gibt.</translation>
    </message>
    <message>
        <source>No download location is known for this system.</source>
        <comment>@info</comment>
        <translation>Für dieses System ist kein Ort zum Herunterladen bekannt.</translation>
    </message>
    <message>
        <source>New versions for your system are downloaded from:&lt;br/&gt;%1</source>
        <comment>@info %1 is a link</comment>
        <translation>Neue Versionen für Ihr System werden hier heruntergeladen:&lt;br/&gt;%1</translation>
    </message>
</context>
</TS>
