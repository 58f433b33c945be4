<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>corvane</name>
    <message>
        <source>Ready</source>
        <comment>@info:status</comment>
        <extracomment>Stays English: the text is kept in the store, which every language reads.</extracomment>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Offline</source>
        <comment>@info:status</comment>
        <extracomment>Stays English: the text is kept in the store, which every language reads.</extracomment>
        <translation>Offline</translation>
    </message>
    <message>
        <source>Restarting...</source>
        <comment>@info:status</comment>
        <extracomment>Stays English: the text is kept in the store, which every language reads.</extracomment>
        <translation>Restarting...</translation>
    </message>
    <message>
        <source>No collection with the path '%1'</source>
        <translation>Keine Sammlung mit dem Pfad '%1'</translation>
    </message>
    <message>
        <source>No item with ID %1</source>
        <translation>Kein Eintrag mit der ID %1</translation>
    </message>
    <message>
        <source>The fetch was stopped</source>
        <translation>Der Abruf wurde angehalten</translation>
    </message>
    <message>
        <source>Local Folders</source>
        <extracomment>Stays English: the text is kept in the store, which every language reads.</extracomment>
        <translation>Local Folders</translation>
    </message>
    <message>
        <source>No collection with ID %1</source>
        <translation>Keine Sammlung mit der ID %1</translation>
    </message>
    <message>
        <source>The root collection cannot be changed</source>
        <translation>Die Wurzelsammlung kann nicht geändert werden</translation>
    </message>
    <message>
        <source>A collection with remote ID '%1' already exists in resource '%2'</source>
        <translation>Eine Sammlung mit der entfernten ID '%1' existiert bereits in der Ressource '%2'</translation>
    </message>
    <message>
        <source>The root collection cannot be deleted</source>
        <translation>Die Wurzelsammlung kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>The root collection cannot be copied</source>
        <translation>Die Wurzelsammlung kann nicht kopiert werden</translation>
    </message>
    <message>
        <source>Collection %1 cannot be copied into itself or one of its sub-collections</source>
        <translation>Sammlung %1 kann nicht in sich selbst oder eine ihrer Untersammlungen kopiert werden</translation>
    </message>
    <message>
        <source>The root collection cannot be moved</source>
        <translation>Die Wurzelsammlung kann nicht verschoben werden</translation>
    </message>
    <message>
        <source>Collection %1 cannot be moved into itself or one of its sub-collections</source>
        <translation>Sammlung %1 kann nicht in sich selbst oder eine ihrer Untersammlungen verschoben werden</translation>
    </message>
    <message>
        <source>A collection needs a name</source>
        <translation>Eine Sammlung braucht einen Namen</translation>
    </message>
    <message>
        <source>The collection name '%1' contains '/'</source>
        <translation>Der Name der Sammlung '%1' enthält '/'</translation>
    </message>
    <message>
        <source>A collection named '%1' already exists in collection %2</source>
        <translation>Eine Sammlung namens '%1' existiert bereits in Sammlung %2</translation>
    </message>
    <message>
        <source>Collection %1 cannot hold sub-collections</source>
        <translation>Sammlung %1 kann keine Untersammlungen enthalten</translation>
    </message>
    <message>
        <source>The collection tree of the store is damaged: collection %1 is among its own ancestors</source>
        <translation>Der Sammlungsbaum des Speichers ist beschädigt: Sammlung %1 ist unter ihren eigenen Vorfahren</translation>
    </message>
    <message>
        <source>An item needs a MIME type</source>
        <translation>Ein Eintrag braucht einen MIME-Typ</translation>
    </message>
    <message>
        <source>Item %1 was changed by someone else: it is at revision %2, the change was based on revision %3</source>
        <translation>Eintrag %1 wurde von jemand anderem geändert: Er hat die Revision %2, die Änderung beruhte auf Revision %3</translation>
    </message>
    <message>
        <source>An item with remote ID '%1' already exists in resource '%2'</source>
        <translation>Ein Eintrag mit der entfernten ID '%1' existiert bereits in der Ressource '%2'</translation>
    </message>
    <message>
        <source>Item %1 was changed by someone else while the change was written</source>
        <translation>Eintrag %1 wurde von jemand anderem geändert, während die Änderung geschrieben wurde</translation>
    </message>
    <message>
        <source>Collection %1 does not accept items of type '%2'</source>
        <translation>Sammlung %1 nimmt keine Einträge vom Typ '%2' an</translation>
    </message>
    <message>
        <source>A payload of %1 bytes is too large for the store, which takes at most %2 bytes for one item</source>
        <translation>Nutzdaten von %1 Bytes sind zu groß für den Speicher, der höchstens %2 Bytes für einen Eintrag aufnimmt</translation>
    </message>
    <message>
        <source>Qt's PostgreSQL driver (QPSQL) is not installed</source>
        <translation>Qts PostgreSQL-Treiber (QPSQL) ist nicht installiert</translation>
    </message>
    <message>
        <source>the server runs PostgreSQL %1, and the store needs version 13 or later</source>
        <translation>Auf dem Server läuft PostgreSQL %1, und der Speicher braucht Version 13 oder neuer</translation>
    </message>
    <message>
        <source>Cannot open the store '%1': %2</source>
        <translation>Der Speicher '%1' kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The store '%1' is busy: another program has been writing to it for more than a minute</source>
        <translation>Der Speicher '%1' ist belegt: Ein anderes Programm schreibt seit mehr als einer Minute hinein</translation>
    </message>
    <message>
        <source>The connection to the store '%1' was lost: %2; nothing of the unfinished change was kept</source>
        <translation>Die Verbindung zum Speicher '%1' ist abgebrochen: %2; von der unfertigen Änderung wurde nichts behalten</translation>
    </message>
    <message>
        <source>The store '%1' cannot be written: the server's disk is full</source>
        <translation>In den Speicher '%1' kann nicht geschrieben werden: Die Festplatte des Servers ist voll</translation>
    </message>
    <message>
        <source>The server of the store '%1' takes no more connections</source>
        <translation>Der Server des Speichers '%1' nimmt keine weiteren Verbindungen an</translation>
    </message>
    <message>
        <source>The parent collection has a collection of that name already</source>
        <translation>Die übergeordnete Sammlung hat bereits eine Sammlung dieses Namens</translation>
    </message>
    <message>
        <source>Another collection of the resource has that remote ID already</source>
        <translation>Eine andere Sammlung der Ressource hat bereits diese entfernte ID</translation>
    </message>
    <message>
        <source>Another item of the resource has that remote ID already</source>
        <translation>Ein anderer Eintrag der Ressource hat bereits diese entfernte ID</translation>
    </message>
    <message>
        <source>The collection has an attribute of that type already</source>
        <translation>Die Sammlung hat bereits ein Attribut dieses Typs</translation>
    </message>
    <message>
        <source>The store refused a value that must be unique (%1)</source>
        <translation>Der Speicher hat einen Wert abgelehnt, der eindeutig sein muss (%1)</translation>
    </message>
    <message>
        <source>Cannot create the sequence '%1': %2</source>
        <translation>Die Folge '%1' kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>'%1' is not a Corvane store</source>
        <translation>'%1' ist kein Corvane-Speicher</translation>
    </message>
    <message>
        <source>The store '%1' is damaged: its schema version cannot be read</source>
        <translation>Der Speicher '%1' ist beschädigt: Seine Schemaversion kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>The store '%1' has schema version %2, newer than this program knows (%3)</source>
        <translation>Der Speicher '%1' hat die Schemaversion %2, neuer als dieses Programm kennt (%3)</translation>
    </message>
    <message>
        <source>Setting up the store '%1'</source>
        <translation>Der Speicher '%1' wird eingerichtet</translation>
    </message>
    <message>
        <source>Upgrading the store '%1' for this version of the program; a large store takes a while</source>
        <translation>Der Speicher '%1' wird für diese Version des Programms aktualisiert; ein großer Speicher braucht eine Weile</translation>
    </message>
    <message>
        <source>Another job is handing out what it reads from the store: no job can start before it has ended</source>
        <translation>Ein anderer Auftrag gibt aus, was er aus dem Speicher liest: Kein Auftrag kann beginnen, bevor er beendet ist</translation>
    </message>
    <message>
        <source>The store '%1' failed: %2</source>
        <translation>Der Speicher '%1' ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The store '%1' has no sequence '%2'</source>
        <translation>Der Speicher '%1' hat keine Folge '%2'</translation>
    </message>
    <message>
        <source>The store cannot run a statement: %1</source>
        <translation>Der Speicher kann eine Anweisung nicht ausführen: %1</translation>
    </message>
    <message>
        <source>it is a symbolic link to '%1', which cannot be created: %2</source>
        <translation>es ist eine symbolische Verknüpfung auf '%1', die nicht angelegt werden kann: %2</translation>
    </message>
    <message>
        <source>Cannot create the folder '%1'</source>
        <translation>Der Ordner '%1' kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>Cannot make the changes to the store '%1' durable: %2</source>
        <translation>Die Änderungen am Speicher '%1' können nicht dauerhaft gemacht werden: %2</translation>
    </message>
    <message>
        <source>The store '%1' cannot be used: its folder '%2' must be writable</source>
        <translation>Der Speicher '%1' kann nicht verwendet werden: Sein Ordner '%2' muss beschreibbar sein</translation>
    </message>
    <message>
        <source>The store '%1' is read-only</source>
        <translation>Der Speicher '%1' ist schreibgeschützt</translation>
    </message>
    <message>
        <source>The store '%1' cannot be written: the disk that holds its folder '%2' is full</source>
        <translation>In den Speicher '%1' kann nicht geschrieben werden: Die Festplatte mit seinem Ordner '%2' ist voll</translation>
    </message>
    <message>
        <source>Cannot open the store: %1</source>
        <translation>Der Speicher kann nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>Cannot open the store: its PostgreSQL module (%1) could not be loaded</source>
        <translation>Der Speicher kann nicht geöffnet werden: sein PostgreSQL-Modul (%1) konnte nicht geladen werden</translation>
    </message>
    <message>
        <source>The schema name '%1' is not one of lower-case letters, digits and underscores</source>
        <translation>Der Schemaname '%1' besteht nicht nur aus Kleinbuchstaben, Ziffern und Unterstrichen</translation>
    </message>
    <message>
        <source>The store's settings name the backend '%1'; it is sqlite or postgresql</source>
        <translation>Die Einstellungen des Speichers nennen das Backend '%1'; es ist sqlite oder postgresql</translation>
    </message>
    <message>
        <source>The store's settings hold a password, which they must not: put it in ~/.pgpass instead</source>
        <translation>Die Einstellungen des Speichers enthalten ein Passwort, was sie nicht dürfen: Legen Sie es stattdessen in ~/.pgpass ab</translation>
    </message>
    <message>
        <source>The store's settings name the port %1, which is none</source>
        <translation>Die Einstellungen des Speichers nennen den Port %1, der keiner ist</translation>
    </message>
    <message>
        <source>%1 is not a URL of the form postgresql://user@host:port/database</source>
        <translation>%1 ist keine URL der Form postgresql://user@host:port/database</translation>
    </message>
    <message>
        <source>%1 holds a password, which it must not: put it in ~/.pgpass instead</source>
        <translation>%1 enthält ein Passwort, was es nicht darf: Legen Sie es stattdessen in ~/.pgpass ab</translation>
    </message>
    <message>
        <source>No tag with ID %1</source>
        <translation>Kein Schlagwort mit der ID %1</translation>
    </message>
    <message>
        <source>A tag needs a name</source>
        <translation>Ein Schlagwort braucht einen Namen</translation>
    </message>
    <message>
        <source>%1 has changed since it was read: the payload of item '%2' is no longer where it was</source>
        <translation>%1 hat sich geändert, seit es gelesen wurde: Die Nutzdaten des Eintrags '%2' sind nicht mehr, wo sie waren</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>%1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>%1, line %2, column %3: %4</source>
        <translation>%1, Zeile %2, Spalte %3: %4</translation>
    </message>
    <message>
        <source>The file is in the encoding %1; exchange files are in UTF-8</source>
        <translation>Die Datei hat die Kodierung %1; Austauschdateien sind in UTF-8</translation>
    </message>
    <message>
        <source>The root element is &lt;%1&gt; rather than &lt;%2&gt;, so this is no Corvane exchange file</source>
        <translation>Das Wurzelelement ist &lt;%1&gt; statt &lt;%2&gt;, dies ist also keine Corvane-Austauschdatei</translation>
    </message>
    <message>
        <source>The file has format version %1; only version %2 can be read</source>
        <translation>Die Datei hat die Formatversion %1; nur Version %2 kann gelesen werden</translation>
    </message>
    <message>
        <source>A second collection has the remote ID '%1'</source>
        <translation>Eine zweite Sammlung hat die entfernte ID '%1'</translation>
    </message>
    <message>
        <source>The value of the attribute %1</source>
        <translation>Der Wert des Attributs %1</translation>
    </message>
    <message>
        <source>The tags of item '%1' cannot be read: "%2"</source>
        <translation>Die Schlagwörter des Eintrags '%1' können nicht gelesen werden: "%2"</translation>
    </message>
    <message>
        <source>%1 is not valid base64</source>
        <translation>%1 ist kein gültiges Base64</translation>
    </message>
    <message>
        <source>%1 cannot be found in the file, which is not UTF-8 throughout</source>
        <translation>%1 ist in der Datei nicht zu finden, die nicht durchgehend UTF-8 ist</translation>
    </message>
    <message>
        <source>The payload of item '%1'</source>
        <translation>Die Nutzdaten des Eintrags '%1'</translation>
    </message>
    <message>
        <source>The element &lt;%1&gt; lacks its attribute "%2"</source>
        <translation>Dem Element &lt;%1&gt; fehlt sein Attribut "%2"</translation>
    </message>
    <message>
        <source>The element &lt;%1&gt; is not expected here</source>
        <translation>Das Element &lt;%1&gt; wird hier nicht erwartet</translation>
    </message>
    <message>
        <source>Cannot export the collection '%1' to %2: its name, remote ID, content types or attribute types hold characters that XML cannot carry</source>
        <translation>Die Sammlung '%1' kann nicht nach %2 exportiert werden: Ihr Name, ihre entfernte ID, ihre Inhaltstypen oder Attributtypen enthalten Zeichen, die XML nicht tragen kann</translation>
    </message>
    <message>
        <source>Cannot export item %1 of the collection '%2' to %3: its MIME type, remote ID or flags hold characters that XML cannot carry</source>
        <translation>Eintrag %1 der Sammlung '%2' kann nicht nach %3 exportiert werden: Sein MIME-Typ, seine entfernte ID oder seine Markierungen enthalten Zeichen, die XML nicht tragen kann</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
</TS>
