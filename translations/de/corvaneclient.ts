<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>corvaneclient</name>
    <message>
        <source>Give help for the specified command</source>
        <comment>@info:shell</comment>
        <translation>Hilfe zum angegebenen Befehl anzeigen</translation>
    </message>
    <message>
        <source>The name of the command</source>
        <comment>@info:shell</comment>
        <translation>Der Name des Befehls</translation>
    </message>
    <message>
        <source>Dangerous or destructive operations are not allowed</source>
        <comment>@info:shell</comment>
        <translation>Gefährliche oder zerstörerische Vorgänge sind nicht erlaubt</translation>
    </message>
    <message>
        <source>Set %1="%2" in environment</source>
        <comment>@info:shell</comment>
        <translation>Setzen Sie %1="%2" in der Umgebung</translation>
    </message>
    <message>
        <source>Assume that a collection is specified</source>
        <comment>@info:shell</comment>
        <translation>Annehmen, dass eine Sammlung angegeben ist</translation>
    </message>
    <message>
        <source>Assume that an item is specified</source>
        <comment>@info:shell</comment>
        <translation>Annehmen, dass ein Eintrag angegeben ist</translation>
    </message>
    <message>
        <source>Run without making any actual changes</source>
        <comment>@info:shell</comment>
        <translation>Ausführen, ohne tatsächlich etwas zu ändern</translation>
    </message>
    <message>
        <source>Options for command</source>
        <comment>@info:shell</comment>
        <translation>Optionen für den Befehl</translation>
    </message>
    <message>
        <source>[options]</source>
        <comment>@info:shell</comment>
        <translation>[Optionen]</translation>
    </message>
    <message>
        <source>Cannot specify as both an item and a collection</source>
        <comment>@info:shell</comment>
        <translation>Angabe kann nicht zugleich Eintrag und Sammlung sein</translation>
    </message>
    <message>
        <source>%2, see 'help %1'</source>
        <comment>@info:shell %1 is subcommand name, %2 is error message</comment>
        <translation>%2, siehe 'help %1'</translation>
    </message>
    <message>
        <source>%3, see '%1 help %2'</source>
        <comment>@info:shell %1 is application name, %2 is subcommand name, %3 is error message</comment>
        <translation>%3, siehe '%1 help %2'</translation>
    </message>
    <message>
        <source>Invalid collection/item argument '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Ungültige Angabe einer Sammlung oder eines Eintrags '%1', %2</translation>
    </message>
    <message>
        <source>Save location '%1' exists but is not a directory</source>
        <comment>@info:shell</comment>
        <translation>Speicherort '%1' existiert, ist aber kein Verzeichnis</translation>
    </message>
    <message>
        <source>Cannot create save directory '%1'</source>
        <comment>@info:shell</comment>
        <translation>Speicherverzeichnis '%1' kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1 ("/%2")</source>
        <comment>@info:shell 1=collection ID, 2=collection path</comment>
        <translation>%1 ("/%2")</translation>
    </message>
    <message>
        <source>Unknown Corvane collection format '%1'</source>
        <comment>@info:shell</comment>
        <translation>Unbekanntes Format einer Corvane-Sammlung '%1'</translation>
    </message>
    <message>
        <source>%1 (root)</source>
        <comment>@info:shell 1=collection ID</comment>
        <translation>%1 (Wurzel)</translation>
    </message>
    <message>
        <source>%1 ("%2")</source>
        <comment>@info:shell 1=collection ID, 2=collection name</comment>
        <translation>%1 ("%2")</translation>
    </message>
    <message>
        <source>No command specified (try '%1 --help')</source>
        <comment>@info:shell</comment>
        <translation>Kein Befehl angegeben (versuchen Sie '%1 --help')</translation>
    </message>
    <message>
        <source>Unknown command '%1'</source>
        <comment>@info:shell</comment>
        <translation>Unbekannter Befehl '%1'</translation>
    </message>
    <message>
        <source>Ambiguous command '%1', possibilities are '%2'</source>
        <comment>@info:shell</comment>
        <translation>Mehrdeutiger Befehl '%1', möglich sind '%2'</translation>
    </message>
    <message>
        <source>Available commands are:</source>
        <comment>@info:shell</comment>
        <translation>Verfügbare Befehle:</translation>
    </message>
    <message>
        <source>Cannot write to standard output: %1</source>
        <comment>@info:shell %1 is the system's reason</comment>
        <translation>In die Standardausgabe kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Add items to a collection</source>
        <comment>info:shell</comment>
        <translation>Einträge zu einer Sammlung hinzufügen</translation>
    </message>
    <message>
        <source>new</source>
        <comment>@info:shell ID of a collection a dry run would create</comment>
        <translation>neu</translation>
    </message>
    <message>
        <source>Base directory for input files/directories, default is current</source>
        <comment>@info:shell</comment>
        <translation>Basisverzeichnis für Eingabedateien und -verzeichnisse, vorgegeben ist das aktuelle</translation>
    </message>
    <message>
        <source>directory</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Flat mode, do not duplicate subdirectory structure</source>
        <comment>@info:shell</comment>
        <translation>Flacher Modus, die Struktur der Unterverzeichnisse nicht nachbilden</translation>
    </message>
    <message>
        <source>MIME type of added items, default is to auto-detect</source>
        <comment>@info:shell</comment>
        <translation>MIME-Typ der hinzugefügten Einträge, vorgegeben ist die automatische Erkennung</translation>
    </message>
    <message>
        <source>mimetype</source>
        <comment>@info:shell</comment>
        <translation>MIME-Typ</translation>
    </message>
    <message>
        <source>The collection to add to: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Die Sammlung, zu der hinzugefügt wird: eine ID, ein Pfad oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>Files or directories to add to the collection</source>
        <comment>@info:shell</comment>
        <translation>Dateien oder Verzeichnisse, die zur Sammlung hinzugefügt werden</translation>
    </message>
    <message>
        <source>files...</source>
        <comment>@info:shell</comment>
        <translation>Dateien...</translation>
    </message>
    <message>
        <source>Missing collection argument</source>
        <comment>@info:shell</comment>
        <translation>Angabe der Sammlung fehlt</translation>
    </message>
    <message>
        <source>No file or directory arguments</source>
        <comment>@info:shell</comment>
        <translation>Keine Dateien oder Verzeichnisse angegeben</translation>
    </message>
    <message>
        <source>Invalid MIME type argument '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ungültige Angabe eines MIME-Typs '%1'</translation>
    </message>
    <message>
        <source>Base directory '%1' not found</source>
        <comment>@info:shell</comment>
        <translation>Basisverzeichnis '%1' nicht gefunden</translation>
    </message>
    <message>
        <source>File '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation>Datei '%1' existiert nicht</translation>
    </message>
    <message>
        <source>Cannot fetch target collection, %1</source>
        <comment>@info:shell</comment>
        <translation>Zielsammlung kann nicht abgerufen werden, %1</translation>
    </message>
    <message>
        <source>Root folder is %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation>Wurzelordner ist %1 "%2"</translation>
    </message>
    <message>
        <source>No more directories to process</source>
        <comment>@info:shell</comment>
        <translation>Keine weiteren Verzeichnisse zu verarbeiten</translation>
    </message>
    <message>
        <source>Directory ‘%1’ no longer exists</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis ‘%1’ existiert nicht mehr</translation>
    </message>
    <message>
        <source>Need to create collection for '%1'</source>
        <comment>@info:shell</comment>
        <translation>Für '%1' muss eine Sammlung angelegt werden</translation>
    </message>
    <message>
        <source>Fetching collection "%3" in parent %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation>Sammlung "%3" in übergeordneter Sammlung %1 "%2" wird abgerufen</translation>
    </message>
    <message>
        <source>Changed maildir folder name to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Name des Maildir-Ordners in '%1' geändert</translation>
    </message>
    <message>
        <source>Creating collection "%3" under parent %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation>Sammlung "%3" wird unter der übergeordneten Sammlung %1 "%2" angelegt</translation>
    </message>
    <message>
        <source>No more files to process</source>
        <comment>@info:shell</comment>
        <translation>Keine weiteren Dateien zu verarbeiten</translation>
    </message>
    <message>
        <source>Cannot determine MIME type of file ‘%1’</source>
        <comment>@info:shell</comment>
        <translation>MIME-Typ der Datei ‘%1’ kann nicht bestimmt werden</translation>
    </message>
    <message>
        <source>Cannot determine parent collection for file ‘%1’</source>
        <comment>@info:shell</comment>
        <translation>Übergeordnete Sammlung der Datei ‘%1’ kann nicht bestimmt werden</translation>
    </message>
    <message>
        <source>Creating item in collection %1 "%2" from '%3' size %4</source>
        <comment>@info:shell</comment>
        <translation>Eintrag in Sammlung %1 "%2" wird aus '%3' angelegt, Größe %4</translation>
    </message>
    <message>
        <source>Failed to add ‘%1’, %2</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ kann nicht hinzugefügt werden, %2</translation>
    </message>
    <message>
        <source>Added file '%2' as item %1</source>
        <comment>@info:shell</comment>
        <translation>Datei '%2' als Eintrag %1 hinzugefügt</translation>
    </message>
    <message>
        <source>a directory</source>
        <comment>@info:shell kind of file</comment>
        <translation>ein Verzeichnis</translation>
    </message>
    <message>
        <source>a FIFO</source>
        <comment>@info:shell kind of file</comment>
        <translation>ein FIFO</translation>
    </message>
    <message>
        <source>a socket</source>
        <comment>@info:shell kind of file</comment>
        <translation>ein Socket</translation>
    </message>
    <message>
        <source>a character device</source>
        <comment>@info:shell kind of file</comment>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>a block device</source>
        <comment>@info:shell kind of file</comment>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <source>a file of an unknown kind</source>
        <comment>@info:shell kind of file</comment>
        <translation>eine Datei unbekannter Art</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is %2, not a regular file</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es ist %2, keine reguläre Datei</translation>
    </message>
    <message>
        <source>Directory ‘%1’ cannot be read, %2</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis ‘%1’ kann nicht gelesen werden, %2</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: %2</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: %2</translation>
    </message>
    <message>
        <source>File ‘%1’ cannot be read</source>
        <comment>@info:shell</comment>
        <translation>Datei ‘%1’ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link that loops back on itself</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es ist eine symbolische Verknüpfung, die auf sich selbst zurückführt</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to ‘%2’, which does not exist</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es ist eine symbolische Verknüpfung auf ‘%2’, das nicht existiert</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to a directory, which add does not follow</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es ist eine symbolische Verknüpfung auf ein Verzeichnis, der der Befehl add nicht folgt</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it is a symbolic link to %2, not to a regular file</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es ist eine symbolische Verknüpfung auf %2, nicht auf eine reguläre Datei</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: it cannot be read, %2</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Es kann nicht gelesen werden, %2</translation>
    </message>
    <message>
        <source>Skipped ‘%1’: its name is not valid UTF-8</source>
        <comment>@info:shell</comment>
        <translation>‘%1’ übersprungen: Sein Name ist kein gültiges UTF-8</translation>
    </message>
    <message>
        <source>File ‘%1’ does not exist</source>
        <comment>@info:shell</comment>
        <translation>Datei ‘%1’ existiert nicht</translation>
    </message>
    <message>
        <source>Manage Corvane agents</source>
        <comment>info:shell</comment>
        <translation>Corvane-Agenten verwalten</translation>
    </message>
    <message>
        <source>List all agents</source>
        <comment>@info:shell</comment>
        <translation>Alle Agenten auflisten</translation>
    </message>
    <message>
        <source>Set state "online" or "offline" for specified agents</source>
        <comment>@info:shell</comment>
        <translation>Zustand "online" oder "offline" für die angegebenen Agenten setzen</translation>
    </message>
    <message>
        <source>state</source>
        <comment>@info:shell</comment>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>Get state for the specified agent</source>
        <comment>@info:shell</comment>
        <translation>Zustand des angegebenen Agenten abfragen</translation>
    </message>
    <message>
        <source>Show information about the specified agent</source>
        <comment>@info:shell</comment>
        <translation>Informationen über den angegebenen Agenten anzeigen</translation>
    </message>
    <message>
        <source>Restart the specified agent</source>
        <comment>@info:shell</comment>
        <translation>Den angegebenen Agenten neu starten</translation>
    </message>
    <message>
        <source>Agents to operate on</source>
        <comment>@info:shell</comment>
        <translation>Agenten, auf die der Befehl wirkt</translation>
    </message>
    <message>
        <source>[agents...]</source>
        <comment>@info:shell</comment>
        <translation>[Agenten...]</translation>
    </message>
    <message>
        <source>No agents or options specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Agenten oder Optionen angegeben</translation>
    </message>
    <message>
        <source>No option specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Option angegeben</translation>
    </message>
    <message>
        <source>Invalid state '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ungültiger Zustand '%1'</translation>
    </message>
    <message>
        <source>No agent exists with the identifier '%1'</source>
        <comment>@info:shell</comment>
        <translation>Es gibt keinen Agenten mit der Kennung '%1'</translation>
    </message>
    <message>
        <source>ID:      </source>
        <comment>@info:shell</comment>
        <translation>ID:      </translation>
    </message>
    <message>
        <source>Name:    </source>
        <comment>@info:shell</comment>
        <translation>Name:    </translation>
    </message>
    <message>
        <source>Status:  </source>
        <comment>@info:shell</comment>
        <translation>Status:  </translation>
    </message>
    <message>
        <source>Show or update attributes for a collection</source>
        <comment>info:shell</comment>
        <translation>Attribute einer Sammlung anzeigen oder ändern</translation>
    </message>
    <message>
        <source>Show the collection attributes (the default operation)</source>
        <comment>@info:shell</comment>
        <translation>Die Attribute der Sammlung anzeigen (die Vorgabe)</translation>
    </message>
    <message>
        <source>Add an attribute</source>
        <comment>@info:shell</comment>
        <translation>Ein Attribut hinzufügen</translation>
    </message>
    <message>
        <source>Modify an existing attribute</source>
        <comment>@info:shell</comment>
        <translation>Ein vorhandenes Attribut ändern</translation>
    </message>
    <message>
        <source>Delete an existing attribute</source>
        <comment>@info:shell</comment>
        <translation>Ein vorhandenes Attribut löschen</translation>
    </message>
    <message>
        <source>Show or interpret the attribute value as hex encoded</source>
        <comment>@info:shell</comment>
        <translation>Den Wert des Attributs hexadezimal kodiert anzeigen oder lesen</translation>
    </message>
    <message>
        <source>Save current folder attributes</source>
        <comment>@info:shell</comment>
        <translation>Die aktuellen Attribute der Ordner sichern</translation>
    </message>
    <message>
        <source>Check current against saved folder attributes</source>
        <comment>@info:shell</comment>
        <translation>Die aktuellen Attribute der Ordner mit den gesicherten vergleichen</translation>
    </message>
    <message>
        <source>Restore changed folder attributes</source>
        <comment>@info:shell</comment>
        <translation>Geänderte Attribute der Ordner wiederherstellen</translation>
    </message>
    <message>
        <source>The collection: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Die Sammlung: eine ID, ein Pfad oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>Arguments for the operation</source>
        <comment>@info:shell</comment>
        <translation>Argumente für den Vorgang</translation>
    </message>
    <message>
        <source>args...</source>
        <comment>@info:shell</comment>
        <translation>Argumente...</translation>
    </message>
    <message>
        <source>Only one operation mode option may be specified</source>
        <comment>@info:shell</comment>
        <translation>Es darf nur eine Option für die Betriebsart angegeben werden</translation>
    </message>
    <message>
        <source>No collection specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Sammlung angegeben</translation>
    </message>
    <message>
        <source>No attribute name/value specified to add</source>
        <comment>@info:shell</comment>
        <translation>Kein Name oder Wert eines hinzuzufügenden Attributs angegeben</translation>
    </message>
    <message>
        <source>No attribute name specified to delete</source>
        <comment>@info:shell</comment>
        <translation>Kein Name eines zu löschenden Attributs angegeben</translation>
    </message>
    <message>
        <source>No attribute name/value specified to modify</source>
        <comment>@info:shell</comment>
        <translation>Kein Name oder Wert eines zu ändernden Attributs angegeben</translation>
    </message>
    <message>
        <source>Too many arguments specified, from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Zu viele Argumente angegeben, ab '%1'</translation>
    </message>
    <message>
        <source>Hex encoded string expected, but length %1 is not even</source>
        <comment>@info:shell</comment>
        <translation>Hexadezimal kodierte Zeichenkette erwartet, aber die Länge %1 ist nicht gerade</translation>
    </message>
    <message>
        <source>Hex encoded value contained invalid characters</source>
        <comment>@info:shell</comment>
        <translation>Der hexadezimal kodierte Wert enthält ungültige Zeichen</translation>
    </message>
    <message>
        <source>Collection %2 already has an attribute '%1'</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %2 hat bereits ein Attribut '%1'</translation>
    </message>
    <message>
        <source>Collection %2 has no attribute '%1'</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %2 hat kein Attribut '%1'</translation>
    </message>
    <message>
        <source>Collection %1 has no attributes</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 hat keine Attribute</translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 attribute:</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Collection %2 has %1 attributes:</extracomment>
        <translation>
            <numerusform>Sammlung %2 hat %1 Attribut:</numerusform>
            <numerusform>Sammlung %2 hat %1 Attribute:</numerusform>
        </translation>
    </message>
    <message>
        <source>Found %1 current Corvane collections</source>
        <comment>@info:shell</comment>
        <translation>%1 aktuelle Corvane-Sammlungen gefunden</translation>
    </message>
    <message>
        <source>Cannot save backup list to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Die Sicherungsliste kann nicht in '%1' gespeichert werden</translation>
    </message>
    <message>
        <source>Saving collection attributes to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Attribute der Sammlungen werden in '%1' gespeichert</translation>
    </message>
    <message>
        <source>Saved attributes for %1 collections</source>
        <comment>@info:shell</comment>
        <translation>Attribute von %1 Sammlungen gespeichert</translation>
    </message>
    <message>
        <source>Cannot read saved attributes from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gespeicherte Attribute können nicht aus '%1' gelesen werden</translation>
    </message>
    <message>
        <source>Run '%1 %2 --backup' first</source>
        <comment>@info:shell</comment>
        <translation>Führen Sie zuerst '%1 %2 --backup' aus</translation>
    </message>
    <message>
        <source>Reading saved attributes from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gespeicherte Attribute werden aus '%1' gelesen</translation>
    </message>
    <message>
        <source>Read attributes for %1 collections</source>
        <comment>@info:shell</comment>
        <translation>Attribute von %1 Sammlungen gelesen</translation>
    </message>
    <message>
        <source>Checking current collection attributes</source>
        <comment>@info:shell</comment>
        <translation>Aktuelle Attribute der Sammlungen werden geprüft</translation>
    </message>
    <message>
        <source>Folder '%1' had attributes but is no longer present</source>
        <comment>@info:shell</comment>
        <translation>Ordner '%1' hatte Attribute, ist aber nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>Cannot fetch collection %1 "%2"</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 "%2" kann nicht abgerufen werden</translation>
    </message>
    <message>
        <source>Collection "%2" changed ID from %1 to %3</source>
        <comment>@info:shell</comment>
        <translation>Sammlung "%2" hat ihre ID von %1 in %3 geändert</translation>
    </message>
    <message>
        <source>Folder "%1" attribute "%2" added %3</source>
        <comment>@info:shell</comment>
        <translation>Ordner "%1", Attribut "%2" hinzugefügt: %3</translation>
    </message>
    <message>
        <source>Folder  "%1" attribute "%2" changed from %3 to %4</source>
        <comment>@info:shell</comment>
        <translation>Ordner  "%1", Attribut "%2" von %3 in %4 geändert</translation>
    </message>
    <message numerus="yes">
        <source>Folder "%2" needs update of %1 attribute</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Folder "%2" needs update of %1 attributes</extracomment>
        <translation>
            <numerusform>Ordner "%2" braucht eine Aktualisierung von %1 Attribut</numerusform>
            <numerusform>Ordner "%2" braucht eine Aktualisierung von %1 Attributen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Folder "%2" updating %1 attribute</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Folder "%2" updating %1 attributes</extracomment>
        <translation>
            <numerusform>Ordner "%2": %1 Attribut wird aktualisiert</numerusform>
            <numerusform>Ordner "%2": %1 Attribute werden aktualisiert</numerusform>
        </translation>
    </message>
    <message>
        <source>No collection attributes need to be restored</source>
        <comment>@info:shell</comment>
        <translation>Keine Attribute von Sammlungen müssen wiederhergestellt werden</translation>
    </message>
    <message>
        <source>No collection attributes needed to be restored</source>
        <comment>@info:shell</comment>
        <translation>Keine Attribute von Sammlungen mussten wiederhergestellt werden</translation>
    </message>
    <message numerus="yes">
        <source>Attributes need to be restored for %1 collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Attributes need to be restored for %1 collections</extracomment>
        <translation>
            <numerusform>Attribute müssen für %1 Sammlung wiederhergestellt werden</numerusform>
            <numerusform>Attribute müssen für %1 Sammlungen wiederhergestellt werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Attribute changes are required, execute the command:&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;to implement the changes.</source>
        <comment>@info:shell</comment>
        <translation>Attribute müssen geändert werden. Führen Sie den Befehl&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;aus, um die Änderungen vorzunehmen.</translation>
    </message>
    <message numerus="yes">
        <source>Attributes were restored for %1 collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Attributes were restored for %1 collections</extracomment>
        <translation>
            <numerusform>Attribute wurden für %1 Sammlung wiederhergestellt</numerusform>
            <numerusform>Attribute wurden für %1 Sammlungen wiederhergestellt</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot list any collections</source>
        <comment>@info:shell</comment>
        <translation>Es können keine Sammlungen aufgelistet werden</translation>
    </message>
    <message>
        <source>Copy collections or items into a new collection</source>
        <comment>info:shell</comment>
        <translation>Sammlungen oder Einträge in eine neue Sammlung kopieren</translation>
    </message>
    <message>
        <source>Existing collections or items to move</source>
        <comment>@info:shell</comment>
        <translation>Vorhandene Sammlungen oder Einträge, die verschoben werden</translation>
    </message>
    <message>
        <source>Existing collections or items to copy</source>
        <comment>@info:shell</comment>
        <translation>Vorhandene Sammlungen oder Einträge, die kopiert werden</translation>
    </message>
    <message>
        <source>source...</source>
        <comment>@info:shell</comment>
        <translation>Quelle...</translation>
    </message>
    <message>
        <source>Destination collection to move into</source>
        <comment>@info:shell</comment>
        <translation>Zielsammlung, in die verschoben wird</translation>
    </message>
    <message>
        <source>Destination collection to copy into</source>
        <comment>@info:shell</comment>
        <translation>Zielsammlung, in die kopiert wird</translation>
    </message>
    <message>
        <source>Missing source/destination arguments</source>
        <comment>@info:shell</comment>
        <translation>Angabe von Quelle oder Ziel fehlt</translation>
    </message>
    <message>
        <source>No more sources to process</source>
        <comment>@info:shell</comment>
        <translation>Keine weiteren Quellen zu verarbeiten</translation>
    </message>
    <message>
        <source>Cannot resolve destination collection '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Zielsammlung '%1' kann nicht aufgelöst werden, %2</translation>
    </message>
    <message>
        <source>Cannot resolve source '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Quelle '%1' kann nicht aufgelöst werden, %2</translation>
    </message>
    <message>
        <source>Moving contents of %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation>Inhalt von %1 wird verschoben -&gt; %2</translation>
    </message>
    <message>
        <source>Copying contents of %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation>Inhalt von %1 wird kopiert -&gt; %2</translation>
    </message>
    <message>
        <source>Moving collection %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 wird verschoben -&gt; %2</translation>
    </message>
    <message>
        <source>Copying collection %1 -&gt; %2</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 wird kopiert -&gt; %2</translation>
    </message>
    <message>
        <source>Cannot copy/move from '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Aus '%1' kann nicht kopiert oder verschoben werden, %2</translation>
    </message>
    <message>
        <source>Cannot fetch subcollections of '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Untersammlungen von '%1' können nicht abgerufen werden, %2</translation>
    </message>
    <message>
        <source>No sub-collections to copy/move</source>
        <comment>@info:shell</comment>
        <translation>Keine Untersammlungen zu kopieren oder zu verschieben</translation>
    </message>
    <message numerus="yes">
        <source>Moving %1 sub-collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Moving %1 sub-collections</extracomment>
        <translation>
            <numerusform>%1 Untersammlung wird verschoben</numerusform>
            <numerusform>%1 Untersammlungen werden verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copying %1 sub-collection</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Copying %1 sub-collections</extracomment>
        <translation>
            <numerusform>%1 Untersammlung wird kopiert</numerusform>
            <numerusform>%1 Untersammlungen werden kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>No more sub-collections to process</source>
        <comment>@info:shell</comment>
        <translation>Keine weiteren Untersammlungen zu verarbeiten</translation>
    </message>
    <message>
        <source>Cannot copy/move sub-collection '%2' from '%1', %3</source>
        <comment>@info:shell</comment>
        <translation>Untersammlung '%2' kann nicht aus '%1' kopiert oder verschoben werden, %3</translation>
    </message>
    <message>
        <source>Cannot fetch items of '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Einträge von '%1' können nicht abgerufen werden, %2</translation>
    </message>
    <message>
        <source>No items to process</source>
        <comment>@info:shell</comment>
        <translation>Keine Einträge zu verarbeiten</translation>
    </message>
    <message numerus="yes">
        <source>Moving %1 item</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Moving %1 items</extracomment>
        <translation>
            <numerusform>%1 Eintrag wird verschoben</numerusform>
            <numerusform>%1 Einträge werden verschoben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Copying %1 item</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: Copying %1 items</extracomment>
        <translation>
            <numerusform>%1 Eintrag wird kopiert</numerusform>
            <numerusform>%1 Einträge werden kopiert</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot copy/move items from '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Einträge können nicht aus '%1' kopiert oder verschoben werden, %2</translation>
    </message>
    <message>
        <source>Create a new collection</source>
        <comment>info:shell</comment>
        <translation>Eine neue Sammlung anlegen</translation>
    </message>
    <message>
        <source>Parent collection to create in</source>
        <comment>@info:shell</comment>
        <translation>Übergeordnete Sammlung, in der angelegt wird</translation>
    </message>
    <message>
        <source>collection</source>
        <comment>@info:shell</comment>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>The collection to create, either as a path or a name (with a parent specified)</source>
        <comment>@info:shell</comment>
        <translation>Die anzulegende Sammlung, entweder als Pfad oder als Name (mit angegebener übergeordneter Sammlung)</translation>
    </message>
    <message>
        <source>Collection argument (with parent) cannot be a path</source>
        <comment>@info:shell</comment>
        <translation>Die Angabe der Sammlung (mit übergeordneter Sammlung) kann kein Pfad sein</translation>
    </message>
    <message>
        <source>Collection argument (without parent) must be a path</source>
        <comment>@info:shell</comment>
        <translation>Die Angabe der Sammlung (ohne übergeordnete Sammlung) muss ein Pfad sein</translation>
    </message>
    <message>
        <source>New collection name not specified</source>
        <comment>@info:shell</comment>
        <translation>Name der neuen Sammlung nicht angegeben</translation>
    </message>
    <message>
        <source>Cannot fetch parent collection '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Übergeordnete Sammlung '%1' kann nicht abgerufen werden, %2</translation>
    </message>
    <message>
        <source>Creating a maildir folder named '%1' may not work</source>
        <comment>@info:shell</comment>
        <translation>Einen Maildir-Ordner namens '%1' anzulegen funktioniert möglicherweise nicht</translation>
    </message>
    <message>
        <source>Error creating collection '%1' under '%2', %3</source>
        <comment>@info:shell</comment>
        <translation>Fehler beim Anlegen der Sammlung '%1' unter '%2', %3</translation>
    </message>
    <message>
        <source>Error getting path of new collection, %1</source>
        <comment>@info:shell</comment>
        <translation>Fehler beim Ermitteln des Pfades der neuen Sammlung, %1</translation>
    </message>
    <message>
        <source>Created new collection '%1'</source>
        <comment>@info:shell</comment>
        <translation>Neue Sammlung '%1' angelegt</translation>
    </message>
    <message>
        <source>Delete a collection or an item</source>
        <comment>info:shell</comment>
        <translation>Eine Sammlung oder einen Eintrag löschen</translation>
    </message>
    <message>
        <source>The collection or item</source>
        <comment>@info:shell</comment>
        <translation>Die Sammlung oder der Eintrag</translation>
    </message>
    <message>
        <source>Missing collection/item argument</source>
        <comment>@info:shell</comment>
        <translation>Angabe der Sammlung oder des Eintrags fehlt</translation>
    </message>
    <message>
        <source>Cannot delete the root collection</source>
        <comment>@info:shell</comment>
        <translation>Die Wurzelsammlung kann nicht gelöscht werden</translation>
    </message>
    <message>
        <source>Dry run: collection %1 would have been deleted</source>
        <comment>@info:shell</comment>
        <translation>Probelauf: Sammlung %1 wäre gelöscht worden</translation>
    </message>
    <message>
        <source>Invalid item/collection syntax '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ungültige Schreibweise eines Eintrags oder einer Sammlung '%1'</translation>
    </message>
    <message>
        <source>Collection deleted successfully</source>
        <comment>@info:shell</comment>
        <translation>Sammlung erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>Item deleted successfully</source>
        <comment>@info:shell</comment>
        <translation>Eintrag erfolgreich gelöscht</translation>
    </message>
    <message>
        <source>Cannot find '%1' as a collection or item</source>
        <comment>@info:shell</comment>
        <translation>'%1' ist weder als Sammlung noch als Eintrag zu finden</translation>
    </message>
    <message>
        <source>Dry run: item %1 would have been deleted</source>
        <comment>@info:shell</comment>
        <translation>Probelauf: Eintrag %1 wäre gelöscht worden</translation>
    </message>
    <message>
        <source>Dump a collection to a directory structure</source>
        <comment>info:shell</comment>
        <translation>Eine Sammlung in eine Verzeichnisstruktur ausgeben</translation>
    </message>
    <message>
        <source>Dump email messages in maildir directory structure</source>
        <comment>@info:shell</comment>
        <translation>E-Mails in einer Maildir-Verzeichnisstruktur ausgeben</translation>
    </message>
    <message>
        <source>Dump items with Corvane category URLs, otherwise text names</source>
        <comment>@info:shell</comment>
        <translation>Einträge mit Corvane-Kategorie-URLs ausgeben, sonst mit Textnamen</translation>
    </message>
    <message>
        <source>Operate even if destination directory is not empty</source>
        <comment>@info:shell</comment>
        <translation>Auch dann arbeiten, wenn das Zielverzeichnis nicht leer ist</translation>
    </message>
    <message>
        <source>The collection to dump: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Die auszugebende Sammlung: eine ID, ein Pfad oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>The destination directory to dump to</source>
        <comment>@info:shell</comment>
        <translation>Das Zielverzeichnis der Ausgabe</translation>
    </message>
    <message>
        <source>No destination directory specified</source>
        <comment>@info:shell</comment>
        <translation>Kein Zielverzeichnis angegeben</translation>
    </message>
    <message>
        <source>Directory '%1' not found or not a directory</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis '%1' nicht gefunden oder kein Verzeichnis</translation>
    </message>
    <message>
        <source>Directory '%1' is not empty (use '-f' to force operation)</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis '%1' ist nicht leer (mit '-f' erzwingen Sie den Vorgang)</translation>
    </message>
    <message>
        <source>Collection %1 cannot contain items</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 kann keine Einträge enthalten</translation>
    </message>
    <message>
        <source>Collection %1 contains no items</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 enthält keine Einträge</translation>
    </message>
    <message>
        <source>Item '%1' has no payload</source>
        <comment>@info:shell</comment>
        <translation>Eintrag '%1' hat keine Nutzdaten</translation>
    </message>
    <message>
        <source>Cannot save file '%1': %2</source>
        <comment>@info:shell</comment>
        <translation>Datei '%1' kann nicht gespeichert werden: %2</translation>
    </message>
    <message>
        <source>Cannot create directory '%1': %2</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis '%1' kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot create directory '%1': a symbolic link is in its place, and a dump never follows links in its destination</source>
        <comment>@info:shell</comment>
        <translation>Verzeichnis '%1' kann nicht angelegt werden: An seiner Stelle steht eine symbolische Verknüpfung, und eine Ausgabe folgt nie Verknüpfungen in ihrem Ziel</translation>
    </message>
    <message>
        <source>Edit the raw payload for the specified item using $EDITOR</source>
        <comment>info:shell</comment>
        <translation>Die Rohdaten des angegebenen Eintrags mit $EDITOR bearbeiten</translation>
    </message>
    <message>
        <source>Cannot launch text editor '%1'</source>
        <comment>@info:shell</comment>
        <translation>Texteditor '%1' kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>Text editor '%1' was ended by signal %2, nothing was saved</source>
        <comment>@info:shell</comment>
        <translation>Texteditor '%1' wurde durch Signal %2 beendet, nichts wurde gespeichert</translation>
    </message>
    <message>
        <source>Text editor '%1' exited with status %2, nothing was saved</source>
        <comment>@info:shell</comment>
        <translation>Texteditor '%1' wurde mit Status %2 beendet, nichts wurde gespeichert</translation>
    </message>
    <message>
        <source>The item to edit</source>
        <comment>@info:shell</comment>
        <translation>Der zu bearbeitende Eintrag</translation>
    </message>
    <message>
        <source>No item specified</source>
        <comment>@info:shell</comment>
        <translation>Kein Eintrag angegeben</translation>
    </message>
    <message>
        <source>No result found for item '%1'</source>
        <comment>@info:shell</comment>
        <translation>Kein Ergebnis für Eintrag '%1' gefunden</translation>
    </message>
    <message>
        <source>EDITOR environment variable needs to be set</source>
        <comment>@info:shell</comment>
        <translation>Die Umgebungsvariable EDITOR muss gesetzt sein</translation>
    </message>
    <message>
        <source>Cannot write the payload to a temporary file, %1</source>
        <comment>@info:shell</comment>
        <translation>Die Nutzdaten können nicht in eine temporäre Datei geschrieben werden, %1</translation>
    </message>
    <message>
        <source>Cannot read the edited payload back, %1</source>
        <comment>@info:shell</comment>
        <translation>Die bearbeiteten Nutzdaten können nicht zurückgelesen werden, %1</translation>
    </message>
    <message>
        <source>Dry run: changes to item '%1' would have been saved</source>
        <comment>@info:shell</comment>
        <translation>Probelauf: Änderungen an Eintrag '%1' wären gespeichert worden</translation>
    </message>
    <message>
        <source>Changes to item '%1' have been saved</source>
        <comment>@info:shell</comment>
        <translation>Änderungen an Eintrag '%1' wurden gespeichert</translation>
    </message>
    <message>
        <source>Cannot save the changes to item '%1', %2; the edited payload is kept in ‘%3’</source>
        <comment>@info:shell %1 is the item, %2 why it was not saved, %3 a file name</comment>
        <translation>Die Änderungen an Eintrag '%1' können nicht gespeichert werden, %2; die bearbeiteten Nutzdaten bleiben in ‘%3’ erhalten</translation>
    </message>
    <message>
        <source>Export a collection to an XML file</source>
        <comment>info:shell</comment>
        <translation>Eine Sammlung in eine XML-Datei exportieren</translation>
    </message>
    <message>
        <source>The collection to export: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Die zu exportierende Sammlung: eine ID, ein Pfad oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>The file to export to</source>
        <comment>@info:shell</comment>
        <translation>Die Datei, in die exportiert wird</translation>
    </message>
    <message>
        <source>No export file specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Exportdatei angegeben</translation>
    </message>
    <message>
        <source>Defined %1 change data patterns for %2 config file names</source>
        <comment>@info:shell</comment>
        <translation>%1 Muster für Datenänderungen für %2 Namen von Konfigurationsdateien festgelegt</translation>
    </message>
    <message>
        <source>Cannot locate user configuration directory</source>
        <comment>@info:shell</comment>
        <translation>Der Konfigurationsordner des Benutzers ist nicht zu finden</translation>
    </message>
    <message>
        <source>Configuration directory '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation>Konfigurationsordner '%1' existiert nicht</translation>
    </message>
    <message>
        <source>No applicable configuration files found</source>
        <comment>@info:shell</comment>
        <translation>Keine passenden Konfigurationsdateien gefunden</translation>
    </message>
    <message>
        <source>Processing config file '%1'...</source>
        <comment>@info:shell</comment>
        <translation>Konfigurationsdatei '%1' wird verarbeitet …</translation>
    </message>
    <message>
        <source>Group "%1" for folder "%2" renamed to "%3"</source>
        <comment>@info:shell</comment>
        <translation>Gruppe "%1" für Ordner "%2" in "%3" umbenannt</translation>
    </message>
    <message>
        <source>Cannot rename group "%1" for folder "%2" which no longer exists</source>
        <comment>@info:shell</comment>
        <translation>Gruppe "%1" für Ordner "%2" kann nicht umbenannt werden, da der Ordner nicht mehr existiert</translation>
    </message>
    <message>
        <source>%1 groups were renamed</source>
        <comment>@info:shell</comment>
        <translation>%1 Gruppen wurden umbenannt</translation>
    </message>
    <message>
        <source>Cannot update "%1" in group "%2" for folder "%3" which no longer exists</source>
        <comment>@info:shell</comment>
        <translation>"%1" in Gruppe "%2" für Ordner "%3" kann nicht aktualisiert werden, da der Ordner nicht mehr existiert</translation>
    </message>
    <message>
        <source>Updated "%1" in group "%2" for folder "%3" to %4</source>
        <comment>@info:shell</comment>
        <translation>"%1" in Gruppe "%2" für Ordner "%3" auf %4 aktualisiert</translation>
    </message>
    <message>
        <source>%1 settings values were changed</source>
        <comment>@info:shell</comment>
        <translation>%1 Einstellungswerte wurden geändert</translation>
    </message>
    <message>
        <source>Cannot write new configuration file '%1': %2</source>
        <comment>@info:shell %2 is the system's reason</comment>
        <translation>Neue Konfigurationsdatei '%1' kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Save, check or restore Corvane folder IDs</source>
        <comment>info:shell</comment>
        <translation>IDs der Corvane-Ordner sichern, prüfen oder wiederherstellen</translation>
    </message>
    <message>
        <source>Save current folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation>Die aktuelle Zuordnung der Ordner-IDs sichern</translation>
    </message>
    <message>
        <source>Check current against saved folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation>Die aktuelle Zuordnung der Ordner-IDs mit der gesicherten vergleichen</translation>
    </message>
    <message>
        <source>Restore configuration files with changed folder ID assignments</source>
        <comment>@info:shell</comment>
        <translation>Konfigurationsdateien mit geänderter Zuordnung der Ordner-IDs wiederherstellen</translation>
    </message>
    <message>
        <source>One of the 'backup', 'check' or 'restore' options must be specified</source>
        <comment>@info:shell</comment>
        <translation>Eine der Optionen 'backup', 'check' oder 'restore' muss angegeben werden</translation>
    </message>
    <message>
        <source>Only one of the 'backup', 'check' or 'restore' options may be specified</source>
        <comment>@info:shell</comment>
        <translation>Nur eine der Optionen 'backup', 'check' oder 'restore' darf angegeben werden</translation>
    </message>
    <message>
        <source>Cannot read saved list from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gespeicherte Liste kann nicht aus '%1' gelesen werden</translation>
    </message>
    <message>
        <source>Reading saved folder paths from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gespeicherte Ordnerpfade werden aus '%1' gelesen</translation>
    </message>
    <message>
        <source>Read %1 saved collection paths</source>
        <comment>@info:shell</comment>
        <translation>%1 gespeicherte Pfade von Sammlungen gelesen</translation>
    </message>
    <message>
        <source>Cannot write current list to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Aktuelle Liste kann nicht in '%1' geschrieben werden</translation>
    </message>
    <message>
        <source>Saving folder paths to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ordnerpfade werden in '%1' gespeichert</translation>
    </message>
    <message>
        <source>Saved %1 collection folder paths</source>
        <comment>@info:shell</comment>
        <translation>%1 Ordnerpfade von Sammlungen gespeichert</translation>
    </message>
    <message>
        <source>Folder "%1" changed ID from %2 to %3</source>
        <comment>@info:shell</comment>
        <translation>Ordner "%1" hat seine ID von %2 in %3 geändert</translation>
    </message>
    <message>
        <source>Folder "%1" was ID %2 but is no longer present</source>
        <comment>@info:shell</comment>
        <translation>Ordner "%1" hatte die ID %2, ist aber nicht mehr vorhanden</translation>
    </message>
    <message>
        <source>No folder IDs have changed</source>
        <comment>@info:shell</comment>
        <translation>Keine Ordner-IDs haben sich geändert</translation>
    </message>
    <message>
        <source>%1 folder IDs have changed</source>
        <comment>@info:shell</comment>
        <translation>%1 Ordner-IDs haben sich geändert</translation>
    </message>
    <message>
        <source>Configuration changes are required (%1 group renames and %2 settings changes)</source>
        <comment>@info:shell</comment>
        <translation>Die Konfiguration muss geändert werden (%1 Umbenennungen von Gruppen und %2 Änderungen von Einstellungen)</translation>
    </message>
    <message>
        <source>Quit all running PIM applications and stop the Corvane server, then&lt;nl/&gt;execute the command:&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;to implement the changes.</source>
        <comment>@info:shell</comment>
        <translation>Beenden Sie alle laufenden PIM-Anwendungen und halten Sie den Corvane-Server an,&lt;nl/&gt;führen Sie dann den Befehl&lt;nl/&gt;&lt;bcode&gt;  %1 %2 --restore&lt;/bcode&gt;&lt;nl/&gt;aus, um die Änderungen vorzunehmen.</translation>
    </message>
    <message>
        <source>No configuration changes are required</source>
        <comment>@info:shell</comment>
        <translation>Die Konfiguration muss nicht geändert werden</translation>
    </message>
    <message>
        <source>Run '%1 %2 --check' first</source>
        <comment>@info:shell</comment>
        <translation>Führen Sie zuerst '%1 %2 --check' aus</translation>
    </message>
    <message>
        <source>Restore incomplete: %1 of %2 configuration files were not replaced</source>
        <comment>@info:shell</comment>
        <translation>Wiederherstellung unvollständig: %1 von %2 Konfigurationsdateien wurden nicht ersetzt</translation>
    </message>
    <message>
        <source>Restore finished</source>
        <comment>@info:shell</comment>
        <translation>Wiederherstellung abgeschlossen</translation>
    </message>
    <message>
        <source>Saved folder list '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation>Gespeicherte Ordnerliste '%1' existiert nicht</translation>
    </message>
    <message>
        <source>Current folder list '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation>Aktuelle Ordnerliste '%1' existiert nicht</translation>
    </message>
    <message>
        <source>Current folder list '%1' is older than saved folder list '%2'</source>
        <comment>@info:shell</comment>
        <translation>Aktuelle Ordnerliste '%1' ist älter als die gespeicherte Ordnerliste '%2'</translation>
    </message>
    <message>
        <source>New configuration file '%1' does not exist, or is older than folder list '%2'</source>
        <comment>@info:shell</comment>
        <translation>Neue Konfigurationsdatei '%1' existiert nicht oder ist älter als die Ordnerliste '%2'</translation>
    </message>
    <message>
        <source>Checking whether the Corvane server is running...</source>
        <comment>@info:shell</comment>
        <translation>Es wird geprüft, ob der Corvane-Server läuft …</translation>
    </message>
    <message>
        <source>Shutting down Corvane server</source>
        <comment>@info:shell</comment>
        <translation>Corvane-Server wird heruntergefahren</translation>
    </message>
    <message>
        <source>The Corvane server did not stop within %1 seconds; no configuration file was changed</source>
        <comment>@info:shell</comment>
        <translation>Der Corvane-Server hat nicht innerhalb von %1 Sekunden angehalten; keine Konfigurationsdatei wurde geändert</translation>
    </message>
    <message>
        <source>Corvane server is stopped</source>
        <comment>@info:shell</comment>
        <translation>Corvane-Server ist angehalten</translation>
    </message>
    <message>
        <source>Updating %1 configuration files in '%2'</source>
        <comment>@info:shell</comment>
        <translation>%1 Konfigurationsdateien in '%2' werden aktualisiert</translation>
    </message>
    <message>
        <source>Removing old '%1'</source>
        <comment>@info:shell</comment>
        <translation>Altes '%1' wird entfernt</translation>
    </message>
    <message>
        <source>Copying new '%2' to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Neues '%2' wird nach '%1' kopiert</translation>
    </message>
    <message>
        <source>Cannot copy new '%2' to '%1': %3</source>
        <comment>@info:shell %3 is the system's reason</comment>
        <translation>Neues '%2' kann nicht nach '%1' kopiert werden: %3</translation>
    </message>
    <message>
        <source>Cannot remove copied file '%1'</source>
        <comment>@info:shell</comment>
        <translation>Kopierte Datei '%1' kann nicht entfernt werden</translation>
    </message>
    <message>
        <source>Expand or modify a contact group</source>
        <comment>info:shell</comment>
        <translation>Eine Kontaktgruppe auflösen oder ändern</translation>
    </message>
    <message>
        <source>Show the expanded contact group (the default operation)</source>
        <comment>@info:shell</comment>
        <translation>Die aufgelöste Kontaktgruppe anzeigen (die Vorgabe)</translation>
    </message>
    <message>
        <source>Add a contact to the group</source>
        <comment>@info:shell</comment>
        <translation>Einen Kontakt zur Gruppe hinzufügen</translation>
    </message>
    <message>
        <source>Delete a contact from the group</source>
        <comment>@info:shell</comment>
        <translation>Einen Kontakt aus der Gruppe löschen</translation>
    </message>
    <message>
        <source>Remove unknown item references from the group</source>
        <comment>@info:shell</comment>
        <translation>Verweise auf unbekannte Einträge aus der Gruppe entfernen</translation>
    </message>
    <message>
        <source>Email comment (name) for an added item</source>
        <comment>@info:shell</comment>
        <translation>E-Mail-Kommentar (Name) für einen hinzugefügten Eintrag</translation>
    </message>
    <message>
        <source>name</source>
        <comment>@info:shell</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Brief output (for 'expand', email addresses only)</source>
        <comment>@info:shell</comment>
        <translation>Kurze Ausgabe (für 'expand' nur E-Mail-Adressen)</translation>
    </message>
    <message>
        <source>The contact group item, an ID or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Der Eintrag der Kontaktgruppe, eine ID oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>Missing group argument</source>
        <comment>@info:shell</comment>
        <translation>Angabe der Gruppe fehlt</translation>
    </message>
    <message>
        <source>Only one of the 'expand', 'add', 'delete' or 'clean' options may be specified</source>
        <comment>@info:shell</comment>
        <translation>Nur eine der Optionen 'expand', 'add', 'delete' oder 'clean' darf angegeben werden</translation>
    </message>
    <message>
        <source>No items specified to add</source>
        <comment>@info:shell</comment>
        <translation>Keine hinzuzufügenden Einträge angegeben</translation>
    </message>
    <message>
        <source>Only one item may be specified to add with 'comment'</source>
        <comment>@info:shell</comment>
        <translation>Mit 'comment' darf nur ein hinzuzufügender Eintrag angegeben werden</translation>
    </message>
    <message>
        <source>No items specified to delete</source>
        <comment>@info:shell</comment>
        <translation>Keine zu löschenden Einträge angegeben</translation>
    </message>
    <message>
        <source>The 'comment' option is only allowed with 'add'</source>
        <comment>@info:shell</comment>
        <translation>Die Option 'comment' ist nur mit 'add' erlaubt</translation>
    </message>
    <message>
        <source>Cannot find '%1' as an item</source>
        <comment>@info:shell</comment>
        <translation>'%1' ist nicht als Eintrag zu finden</translation>
    </message>
    <message>
        <source>Item '%1' is not a contact group</source>
        <comment>@info:shell</comment>
        <translation>Eintrag '%1' ist keine Kontaktgruppe</translation>
    </message>
    <message>
        <source>Item '%1' has no contact group payload</source>
        <comment>@info:shell</comment>
        <translation>Eintrag '%1' hat keine Nutzdaten einer Kontaktgruppe</translation>
    </message>
    <message>
        <source>Errors occurred, group not updated</source>
        <comment>@info:shell</comment>
        <translation>Es sind Fehler aufgetreten, die Gruppe wurde nicht aktualisiert</translation>
    </message>
    <message>
        <source>Group %1 "%5" has %2 groups, %3 references and %4 data items:</source>
        <comment>@info:shell</comment>
        <translation>Gruppe %1 "%5" hat %2 Gruppen, %3 Verweise und %4 Dateneinträge:</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>@info:shell column header</comment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>ID</source>
        <comment>@info:shell column header</comment>
        <translation>ID</translation>
    </message>
    <message>
        <source>Email</source>
        <comment>@info:shell column header</comment>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>@info:shell column header</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>No items could be fetched</source>
        <comment>@info:shell</comment>
        <translation>Keine Einträge konnten abgerufen werden</translation>
    </message>
    <message>
        <source>Adding to group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation>Zur Gruppe %1 "%2" wird hinzugefügt:</translation>
    </message>
    <message>
        <source>Cannot search for email '%1', %2</source>
        <comment>@info:shell</comment>
        <translation>Nach der E-Mail-Adresse '%1' kann nicht gesucht werden, %2</translation>
    </message>
    <message>
        <source>Multiple contacts found for '%1', using the first one</source>
        <comment>@info:shell</comment>
        <translation>Mehrere Kontakte für '%1' gefunden, der erste wird verwendet</translation>
    </message>
    <message>
        <source>Cannot fetch requested item %1, %2</source>
        <comment>@info:shell</comment>
        <translation>Angeforderter Eintrag %1 kann nicht abgerufen werden, %2</translation>
    </message>
    <message>
        <source>Item %1 is not a contact item</source>
        <comment>@info:shell</comment>
        <translation>Eintrag %1 ist kein Kontakt</translation>
    </message>
    <message>
        <source>Removing from group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation>Aus der Gruppe %1 "%2" wird entfernt:</translation>
    </message>
    <message>
        <source>Nothing to remove for email '%1'</source>
        <comment>@info:shell</comment>
        <translation>Für die E-Mail-Adresse '%1' ist nichts zu entfernen</translation>
    </message>
    <message>
        <source>Cleaning references from group %1 "%2":</source>
        <comment>@info:shell</comment>
        <translation>Verweise werden aus der Gruppe %1 "%2" bereinigt:</translation>
    </message>
    <message>
        <source>Group %1 "%5" now has %2 groups, %3 references and %4 data items</source>
        <comment>@info:shell</comment>
        <translation>Gruppe %1 "%5" hat jetzt %2 Gruppen, %3 Verweise und %4 Dateneinträge</translation>
    </message>
    <message>
        <source>(item has no Addressee payload)</source>
        <comment>@info:shell</comment>
        <translation>(Eintrag hat keine Kontaktdaten)</translation>
    </message>
    <message>
        <source>(unknown referenced item)</source>
        <comment>@item:shell</comment>
        <translation>(unbekannter Eintrag als Verweis)</translation>
    </message>
    <message>
        <source>(invalid referenced item)</source>
        <comment>@item:shell</comment>
        <translation>(ungültiger Eintrag als Verweis)</translation>
    </message>
    <message>
        <source>Import an XML file</source>
        <comment>info:shell</comment>
        <translation>Eine XML-Datei importieren</translation>
    </message>
    <message>
        <source>The parent collection under which to import the file</source>
        <comment>@info:shell</comment>
        <translation>Die übergeordnete Sammlung, unter die die Datei importiert wird</translation>
    </message>
    <message>
        <source>The file to import</source>
        <comment>@info:shell</comment>
        <translation>Die zu importierende Datei</translation>
    </message>
    <message>
        <source>No parent collection specified</source>
        <comment>@info:shell</comment>
        <translation>Keine übergeordnete Sammlung angegeben</translation>
    </message>
    <message>
        <source>No import file specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Importdatei angegeben</translation>
    </message>
    <message>
        <source>Invalid XML file, %1</source>
        <comment>@info:shell</comment>
        <translation>Ungültige XML-Datei, %1</translation>
    </message>
    <message>
        <source>Unable to fetch parent collection, %1</source>
        <comment>@info:shell</comment>
        <translation>Die übergeordnete Sammlung kann nicht abgerufen werden, %1</translation>
    </message>
    <message>
        <source>Processing the collections of the exported root</source>
        <comment>@info:shell</comment>
        <translation>Die Sammlungen der exportierten Wurzel werden verarbeitet</translation>
    </message>
    <message>
        <source>Processing collection '%1'</source>
        <comment>@info:shell</comment>
        <translation>Sammlung '%1' wird verarbeitet</translation>
    </message>
    <message>
        <source>Invalid parent for collection with remote ID '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ungültige übergeordnete Sammlung für die Sammlung mit der entfernten ID '%1'</translation>
    </message>
    <message>
        <source>Unable to fetch children of parent collection, %1</source>
        <comment>@info:shell</comment>
        <translation>Die Untersammlungen der übergeordneten Sammlung können nicht abgerufen werden, %1</translation>
    </message>
    <message>
        <source>Collection '%1' already exists</source>
        <comment>@info:shell</comment>
        <translation>Sammlung '%1' existiert bereits</translation>
    </message>
    <message>
        <source>Creating collection '%1'</source>
        <comment>@info:shell</comment>
        <translation>Sammlung '%1' wird angelegt</translation>
    </message>
    <message>
        <source>Unable to create collection '%1' with remote ID '%2', %3</source>
        <comment>@info:shell %1 is a collection name, %2 its remote ID, %3 why it failed</comment>
        <translation>Sammlung '%1' mit der entfernten ID '%2' kann nicht angelegt werden, %3</translation>
    </message>
    <message>
        <source>Processing items for '%1'</source>
        <comment>@info:shell</comment>
        <translation>Einträge für '%1' werden verarbeitet</translation>
    </message>
    <message>
        <source>Error creating item, %1</source>
        <comment>@info:shell</comment>
        <translation>Fehler beim Anlegen eines Eintrags, %1</translation>
    </message>
    <message>
        <source>Unable to fetch the tags, %1</source>
        <comment>@info:shell</comment>
        <translation>Die Schlagwörter können nicht abgerufen werden, %1</translation>
    </message>
    <message>
        <source>Unable to create a tag, %1</source>
        <comment>@info:shell</comment>
        <translation>Ein Schlagwort kann nicht angelegt werden, %1</translation>
    </message>
    <message>
        <source>Created tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation>Schlagwort '%1' mit ID %2 angelegt</translation>
    </message>
    <message>
        <source>Created item '%1'</source>
        <comment>@info:shell</comment>
        <translation>Eintrag '%1' angelegt</translation>
    </message>
    <message>
        <source>Show full information for a collection or item</source>
        <comment>info:shell</comment>
        <translation>Alle Informationen über eine Sammlung oder einen Eintrag anzeigen</translation>
    </message>
    <message>
        <source>ChangeItem</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>ChangeItem</translation>
    </message>
    <message>
        <source>CreateItem</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>CreateItem</translation>
    </message>
    <message>
        <source>DeleteItem</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>DeleteItem</translation>
    </message>
    <message>
        <source>ChangeColl</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>ChangeColl</translation>
    </message>
    <message>
        <source>CreateColl</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>CreateColl</translation>
    </message>
    <message>
        <source>DeleteColl</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>DeleteColl</translation>
    </message>
    <message>
        <source>LinkItem</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>LinkItem</translation>
    </message>
    <message>
        <source>UnlinkItem</source>
        <comment>@info:shell</comment>
        <extracomment>Stays English: the name of a right, which scripts read.</extracomment>
        <translation>UnlinkItem</translation>
    </message>
    <message>
        <source>(none)</source>
        <comment>@info:shell</comment>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>Collections or items to display</source>
        <comment>@info:shell</comment>
        <translation>Anzuzeigende Sammlungen oder Einträge</translation>
    </message>
    <message>
        <source>entity...</source>
        <comment>@info:shell</comment>
        <translation>Objekt...</translation>
    </message>
    <message>
        <source>No collections or items specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Sammlungen oder Einträge angegeben</translation>
    </message>
    <message>
        <source>No information available for collection root</source>
        <comment>@info:shell</comment>
        <translation>Für die Wurzelsammlung gibt es keine Informationen</translation>
    </message>
    <message>
        <source>ID</source>
        <comment>@info:shell</comment>
        <translation>ID</translation>
    </message>
    <message>
        <source>URL</source>
        <comment>@info:shell</comment>
        <translation>URL</translation>
    </message>
    <message>
        <source>Parent</source>
        <comment>@info:shell</comment>
        <translation>Übergeordnet</translation>
    </message>
    <message>
        <source>Type</source>
        <comment>@info:shell</comment>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Collection</source>
        <comment>@info:shell entity type</comment>
        <translation>Sammlung</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>@info:shell</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Owner</source>
        <comment>@info:shell</comment>
        <translation>Besitzer</translation>
    </message>
    <message>
        <source>MIME</source>
        <comment>@info:shell</comment>
        <translation>MIME</translation>
    </message>
    <message>
        <source>Remote ID</source>
        <comment>@info:shell</comment>
        <translation>Entfernte ID</translation>
    </message>
    <message>
        <source>Path</source>
        <comment>@info:shell</comment>
        <translation>Pfad</translation>
    </message>
    <message>
        <source>Rights</source>
        <comment>@info:shell</comment>
        <translation>Rechte</translation>
    </message>
    <message>
        <source>Count</source>
        <comment>@info:shell</comment>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Unread</source>
        <comment>@info:shell</comment>
        <translation>Ungelesen</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>@info:shell</comment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Item</source>
        <comment>@info:shell entity type</comment>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Modified</source>
        <comment>@info:shell</comment>
        <translation>Geändert</translation>
    </message>
    <message>
        <source>Revision</source>
        <comment>@info:shell</comment>
        <translation>Revision</translation>
    </message>
    <message>
        <source>Payload</source>
        <comment>@info:shell</comment>
        <translation>Nutzdaten</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>@info:shell</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <comment>@info:shell</comment>
        <translation>nein</translation>
    </message>
    <message>
        <source>Flags</source>
        <comment>@info:shell</comment>
        <translation>Markierungen</translation>
    </message>
    <message>
        <source>Tags</source>
        <comment>@info:shell</comment>
        <translation>Schlagwörter</translation>
    </message>
    <message>
        <source>List sub-collections and/or items in a specified collection</source>
        <comment>info:shell</comment>
        <translation>Untersammlungen und/oder Einträge einer angegebenen Sammlung auflisten</translation>
    </message>
    <message>
        <source>List more detailed information</source>
        <comment>@info:shell</comment>
        <translation>Ausführlichere Informationen auflisten</translation>
    </message>
    <message>
        <source>List only sub-collections</source>
        <comment>@info:shell</comment>
        <translation>Nur Untersammlungen auflisten</translation>
    </message>
    <message>
        <source>List only contained items</source>
        <comment>@info:shell</comment>
        <translation>Nur enthaltene Einträge auflisten</translation>
    </message>
    <message>
        <source>List sub-collections recursively</source>
        <comment>@info:shell</comment>
        <translation>Untersammlungen rekursiv auflisten</translation>
    </message>
    <message>
        <source>The collection to list: an ID, path or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Die aufzulistende Sammlung: eine ID, ein Pfad oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>Recursive list can only be used for collections</source>
        <comment>@info:shell</comment>
        <translation>Rekursives Auflisten ist nur für Sammlungen möglich</translation>
    </message>
    <message>
        <source>Collection %1 has no sub-collections</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 hat keine Untersammlungen</translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 recursive sub-collection:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 recursive sub-collections:</extracomment>
        <translation>
            <numerusform>Sammlung %2 hat %1 rekursive Untersammlung:</numerusform>
            <numerusform>Sammlung %2 hat %1 rekursive Untersammlungen:</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 sub-collection:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 sub-collections:</extracomment>
        <translation>
            <numerusform>Sammlung %2 hat %1 Untersammlung:</numerusform>
            <numerusform>Sammlung %2 hat %1 Untersammlungen:</numerusform>
        </translation>
    </message>
    <message>
        <source>Collection %1 has no items</source>
        <comment>@info:shell</comment>
        <translation>Sammlung %1 hat keine Einträge</translation>
    </message>
    <message numerus="yes">
        <source>Collection %2 has %1 item:</source>
        <comment>@info:shell output section header 1=count, 2=collection</comment>
        <extracomment>English plural: Collection %2 has %1 items:</extracomment>
        <translation>
            <numerusform>Sammlung %2 hat %1 Eintrag:</numerusform>
            <numerusform>Sammlung %2 hat %1 Einträge:</numerusform>
        </translation>
    </message>
    <message>
        <source>MIME type</source>
        <comment>@info:shell column header</comment>
        <translation>MIME-Typ</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>@info:shell column header</comment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Modification Time</source>
        <comment>@info:shell column header</comment>
        <translation>Änderungszeit</translation>
    </message>
    <message>
        <source>Move collections or items into a new collection</source>
        <comment>info:shell</comment>
        <translation>Sammlungen oder Einträge in eine neue Sammlung verschieben</translation>
    </message>
    <message>
        <source>Rename a collection</source>
        <comment>info:shell</comment>
        <translation>Eine Sammlung umbenennen</translation>
    </message>
    <message>
        <source>The collection to rename</source>
        <comment>@info:shell</comment>
        <translation>Die umzubenennende Sammlung</translation>
    </message>
    <message>
        <source>New name for collection</source>
        <comment>@info:shell</comment>
        <translation>Neuer Name der Sammlung</translation>
    </message>
    <message>
        <source>New name not specified</source>
        <comment>@info:shell</comment>
        <translation>Neuer Name nicht angegeben</translation>
    </message>
    <message>
        <source>Collection renamed successfully</source>
        <comment>@info:shell</comment>
        <translation>Sammlung erfolgreich umbenannt</translation>
    </message>
    <message>
        <source>it is not UTF-8 text</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation>sie ist kein UTF-8-Text</translation>
    </message>
    <message>
        <source>it is not an entry of the list</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation>sie ist kein Eintrag der Liste</translation>
    </message>
    <message>
        <source>its ID is out of range</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation>ihre ID liegt außerhalb des gültigen Bereichs</translation>
    </message>
    <message>
        <source>its percent-encoding is broken</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation>ihre Prozentkodierung ist fehlerhaft</translation>
    </message>
    <message>
        <source>the file cannot be read from there on</source>
        <comment>@info:shell reason a line of a saved list cannot be read</comment>
        <translation>die Datei kann ab dort nicht gelesen werden</translation>
    </message>
    <message>
        <source>The saved list '%1' is empty</source>
        <comment>@info:shell</comment>
        <translation>Die gespeicherte Liste '%1' ist leer</translation>
    </message>
    <message>
        <source>Line %1 of '%2' cannot be read: %3</source>
        <comment>@info:shell %1 is a line number, %3 the reason</comment>
        <translation>Zeile %1 von '%2' kann nicht gelesen werden: %3</translation>
    </message>
    <message numerus="yes">
        <source>%1 more line of '%2' cannot be read</source>
        <comment>@info:shell</comment>
        <extracomment>English plural: %1 more lines of '%2' cannot be read</extracomment>
        <translation>
            <numerusform>%1 weitere Zeile von '%2' kann nicht gelesen werden</numerusform>
            <numerusform>%1 weitere Zeilen von '%2' können nicht gelesen werden</numerusform>
        </translation>
    </message>
    <message>
        <source>Show the raw payload of an item</source>
        <comment>info:shell</comment>
        <translation>Die Rohdaten eines Eintrags anzeigen</translation>
    </message>
    <message>
        <source>Item has no main body part</source>
        <comment>@info:shell</comment>
        <translation>Eintrag hat keinen Hauptteil</translation>
    </message>
    <message>
        <source>The items to show</source>
        <comment>@info:shell</comment>
        <translation>Die anzuzeigenden Einträge</translation>
    </message>
    <message>
        <source>item...</source>
        <comment>@info:shell</comment>
        <translation>Eintrag...</translation>
    </message>
    <message>
        <source>Use raw payload (disables quoted-printable decoding)</source>
        <comment>@info:shell</comment>
        <translation>Rohdaten verwenden (schaltet die Quoted-Printable-Dekodierung ab)</translation>
    </message>
    <message>
        <source>No items specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Einträge angegeben</translation>
    </message>
    <message>
        <source>No result returned for item '%1'</source>
        <comment>@info:shell</comment>
        <translation>Kein Ergebnis für Eintrag '%1' erhalten</translation>
    </message>
    <message>
        <source>List or modify tags</source>
        <comment>info:shell</comment>
        <translation>Schlagwörter auflisten oder ändern</translation>
    </message>
    <message>
        <source>Brief output, tag names or IDs only</source>
        <comment>@info:shell</comment>
        <translation>Kurze Ausgabe, nur Namen oder IDs der Schlagwörter</translation>
    </message>
    <message>
        <source>Brief output, tag URLs only</source>
        <comment>@info:shell</comment>
        <translation>Kurze Ausgabe, nur URLs der Schlagwörter</translation>
    </message>
    <message>
        <source>List all known tags (the default operation)</source>
        <comment>@info:shell</comment>
        <translation>Alle bekannten Schlagwörter auflisten (die Vorgabe)</translation>
    </message>
    <message>
        <source>Add named tags</source>
        <comment>@info:shell</comment>
        <translation>Schlagwörter mit Namen hinzufügen</translation>
    </message>
    <message>
        <source>Delete tags</source>
        <comment>@info:shell</comment>
        <translation>Schlagwörter löschen</translation>
    </message>
    <message>
        <source>Save the current tags</source>
        <comment>@info:shell</comment>
        <translation>Die aktuellen Schlagwörter sichern</translation>
    </message>
    <message>
        <source>Restore the saved tags (into a new database)</source>
        <comment>@info:shell</comment>
        <translation>Die gesicherten Schlagwörter wiederherstellen (in eine neue Datenbank)</translation>
    </message>
    <message>
        <source>ID for a tag to be added (default automatic)</source>
        <comment>@info:shell</comment>
        <translation>ID eines hinzuzufügenden Schlagworts (vorgegeben ist automatisch)</translation>
    </message>
    <message>
        <source>id</source>
        <comment>@info:shell</comment>
        <translation>ID</translation>
    </message>
    <message>
        <source>Retain intermediate tags added when the 'id' option is used</source>
        <comment>@info:shell</comment>
        <translation>Zwischenzeitlich hinzugefügte Schlagwörter behalten, wenn die Option 'id' verwendet wird</translation>
    </message>
    <message>
        <source>The name of a tag to add, or the name, ID or URL of a tag to delete</source>
        <comment>@info:shell</comment>
        <translation>Der Name eines hinzuzufügenden Schlagworts oder Name, ID oder URL eines zu löschenden Schlagworts</translation>
    </message>
    <message>
        <source>[TAG...]</source>
        <comment>@info:shell</comment>
        <translation>[SCHLAGWORT...]</translation>
    </message>
    <message>
        <source>Invalid value for the 'id' option</source>
        <comment>@info:shell</comment>
        <translation>Ungültiger Wert für die Option 'id'</translation>
    </message>
    <message>
        <source>The 'brief' and 'urls' options cannot both be specified</source>
        <comment>@info:shell</comment>
        <translation>Die Optionen 'brief' und 'urls' können nicht zusammen angegeben werden</translation>
    </message>
    <message>
        <source>Only one of the 'list', 'add', 'delete', or 'backup'/'restore' options may be specified</source>
        <comment>@info:shell</comment>
        <translation>Nur eine der Optionen 'list', 'add', 'delete' oder 'backup'/'restore' darf angegeben werden</translation>
    </message>
    <message>
        <source>No tags specified to add</source>
        <comment>@info:shell</comment>
        <translation>Keine hinzuzufügenden Schlagwörter angegeben</translation>
    </message>
    <message>
        <source>Multiple tags cannot be specified to add with 'id'</source>
        <comment>@info:shell</comment>
        <translation>Mit 'id' können nicht mehrere hinzuzufügende Schlagwörter angegeben werden</translation>
    </message>
    <message>
        <source>No tags specified to delete</source>
        <comment>@info:shell</comment>
        <translation>Keine zu löschenden Schlagwörter angegeben</translation>
    </message>
    <message>
        <source>The 'retain' option can only be used with 'add' or 'restore'</source>
        <comment>@info:shell</comment>
        <translation>Die Option 'retain' kann nur mit 'add' oder 'restore' verwendet werden</translation>
    </message>
    <message>
        <source>The 'id' option can only be used with 'add'</source>
        <comment>@info:shell</comment>
        <translation>Die Option 'id' kann nur mit 'add' verwendet werden</translation>
    </message>
    <message>
        <source>No saved tags to restore</source>
        <comment>@info:shell</comment>
        <translation>Keine gesicherten Schlagwörter zum Wiederherstellen</translation>
    </message>
    <message>
        <source>Cannot read saved tags from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gesicherte Schlagwörter können nicht aus '%1' gelesen werden</translation>
    </message>
    <message>
        <source>Reading saved tags from '%1'</source>
        <comment>@info:shell</comment>
        <translation>Gesicherte Schlagwörter werden aus '%1' gelesen</translation>
    </message>
    <message>
        <source>Read %1 saved tags</source>
        <comment>@info:shell</comment>
        <translation>%1 gesicherte Schlagwörter gelesen</translation>
    </message>
    <message>
        <source>No tags found</source>
        <comment>@info:shell</comment>
        <translation>Keine Schlagwörter gefunden</translation>
    </message>
    <message>
        <source>URL</source>
        <comment>@info:shell column header</comment>
        <translation>URL</translation>
    </message>
    <message>
        <source>Found %1 current Corvane tags</source>
        <comment>@info:shell</comment>
        <translation>%1 aktuelle Corvane-Schlagwörter gefunden</translation>
    </message>
    <message>
        <source>Saved tags to '%1'</source>
        <comment>@info:shell</comment>
        <translation>Schlagwörter in '%1' gesichert</translation>
    </message>
    <message>
        <source>Tags restored</source>
        <comment>@info:shell</comment>
        <translation>Schlagwörter wiederhergestellt</translation>
    </message>
    <message>
        <source>Tag '%1' ID %2 is restored already</source>
        <comment>@info:shell</comment>
        <translation>Schlagwort '%1' mit ID %2 ist bereits wiederhergestellt</translation>
    </message>
    <message>
        <source>A tag named '%1' ID %2 already exists</source>
        <comment>@info:shell</comment>
        <translation>Ein Schlagwort namens '%1' mit ID %2 existiert bereits</translation>
    </message>
    <message>
        <source>Failed to add tag '%1'</source>
        <comment>@info:shell</comment>
        <translation>Schlagwort '%1' kann nicht hinzugefügt werden</translation>
    </message>
    <message>
        <source>Cannot create a tag with ID %1, sequence already at ID %2</source>
        <comment>@info:shell</comment>
        <translation>Ein Schlagwort mit ID %1 kann nicht angelegt werden, die Folge steht bereits bei ID %2</translation>
    </message>
    <message>
        <source>Tag could not be created with the requested ID</source>
        <comment>@info:shell</comment>
        <translation>Das Schlagwort konnte nicht mit der angeforderten ID angelegt werden</translation>
    </message>
    <message>
        <source>Added tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation>Schlagwort '%1' mit ID %2 hinzugefügt</translation>
    </message>
    <message>
        <source>Deleted tag '%1' ID %2</source>
        <comment>@info:shell</comment>
        <translation>Schlagwort '%1' mit ID %2 gelöscht</translation>
    </message>
    <message>
        <source>Tag to delete '%1' does not exist</source>
        <comment>@info:shell</comment>
        <translation>Das zu löschende Schlagwort '%1' existiert nicht</translation>
    </message>
    <message>
        <source>Tag to delete ID %1 does not exist</source>
        <comment>@info:shell</comment>
        <translation>Das zu löschende Schlagwort mit ID %1 existiert nicht</translation>
    </message>
    <message>
        <source>Update an item's payload from a file</source>
        <comment>info:shell</comment>
        <translation>Die Nutzdaten eines Eintrags aus einer Datei aktualisieren</translation>
    </message>
    <message>
        <source>The item to update, an ID or Corvane URL</source>
        <comment>@info:shell</comment>
        <translation>Der zu aktualisierende Eintrag, eine ID oder eine Corvane-URL</translation>
    </message>
    <message>
        <source>File to update the item from</source>
        <comment>@info:shell</comment>
        <translation>Datei, aus der der Eintrag aktualisiert wird</translation>
    </message>
    <message>
        <source>No file specified</source>
        <comment>@info:shell</comment>
        <translation>Keine Datei angegeben</translation>
    </message>
    <message>
        <source>Dry run: item '%1' would have been updated from ‘%2’</source>
        <comment>@info:shell</comment>
        <translation>Probelauf: Eintrag '%1' wäre aus ‘%2’ aktualisiert worden</translation>
    </message>
    <message>
        <source>Item updated successfully</source>
        <comment>@info:shell</comment>
        <translation>Eintrag erfolgreich aktualisiert</translation>
    </message>
    <message>
        <source>Enter commands in an interactive shell</source>
        <translation>Befehle in einer interaktiven Shell eingeben</translation>
    </message>
    <message>
        <source>Too many nested shells (at most %1)</source>
        <comment>@info:shell</comment>
        <translation>Zu viele verschachtelte Shells (höchstens %1)</translation>
    </message>
    <message>
        <source>Invalid command</source>
        <comment>@info:shell</comment>
        <translation>Ungültiger Befehl</translation>
    </message>
    <message>
        <source>Invalid item syntax '%1'</source>
        <comment>@info:shell</comment>
        <translation>Ungültige Schreibweise eines Eintrags '%1'</translation>
    </message>
    <message>
        <source>Corvane Client</source>
        <comment>@title program name</comment>
        <translation>Corvane-Client</translation>
    </message>
    <message>
        <source>A command-line/shell client for Corvane</source>
        <comment>@info:shell short description</comment>
        <translation>Ein Kommandozeilen- und Shell-Client für Corvane</translation>
    </message>
    <message>
        <source>Original author</source>
        <comment>@info:credit</comment>
        <translation>Ursprünglicher Autor</translation>
    </message>
    <message>
        <source>Storage commands</source>
        <comment>@info:credit</comment>
        <translation>Speicherbefehle</translation>
    </message>
    <message>
        <source>Maintenance commands</source>
        <comment>@info:credit</comment>
        <translation>Wartungsbefehle</translation>
    </message>
    <message>
        <source>Command to execute</source>
        <comment>@info:shell</comment>
        <translation>Auszuführender Befehl</translation>
    </message>
    <message>
        <source>Arguments for command</source>
        <comment>@info:shell</comment>
        <translation>Argumente für den Befehl</translation>
    </message>
    <message>
        <source>[args]</source>
        <comment>@info:shell</comment>
        <translation>[Argumente]</translation>
    </message>
    <message>
        <source>See '%1 help' for available commands.
See '%1 help command' for information on a specific command.</source>
        <comment>@info:shell</comment>
        <translation>Siehe '%1 help' für die verfügbaren Befehle.
Siehe '%1 help Befehl' für Informationen zu einem bestimmten Befehl.</translation>
    </message>
    <message>
        <source>File ‘%1’ is too large for the store, which takes at most %2 bytes for one item</source>
        <comment>@info:shell</comment>
        <translation>Datei ‘%1’ ist zu groß für den Speicher, der höchstens %2 Bytes für einen Eintrag aufnimmt</translation>
    </message>
    <message>
        <source>error</source>
        <comment>@info:shell</comment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>warning</source>
        <comment>@info:shell</comment>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>notice</source>
        <comment>@info:shell</comment>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>success</source>
        <comment>@info:shell</comment>
        <translation>Erfolg</translation>
    </message>
    <message>
        <source>info</source>
        <comment>@info:shell</comment>
        <translation>Info</translation>
    </message>
</context>
</TS>
