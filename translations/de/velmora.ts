<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>velmora</name>
    <message>
        <source>About %1</source>
        <comment>@title:window</comment>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Version %1</source>
        <comment>@info</comment>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>unknown</source>
        <comment>@info version</comment>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <comment>@info</comment>
        <translation>Lizenz: %1</translation>
    </message>
    <message>
        <source>not stated</source>
        <comment>@info licence</comment>
        <translation>nicht angegeben</translation>
    </message>
    <message>
        <source>Authors:</source>
        <comment>@info</comment>
        <translation>Autoren:</translation>
    </message>
    <message>
        <source>Component</source>
        <comment>@title:column</comment>
        <translation>Komponente</translation>
    </message>
    <message>
        <source>Version</source>
        <comment>@title:column</comment>
        <translation>Version</translation>
    </message>
    <message>
        <source>Report Bug</source>
        <comment>@title:window</comment>
        <translation>Fehler melden</translation>
    </message>
    <message>
        <source>Please report faults to %1, with the details below.</source>
        <comment>@info %1 is an address</comment>
        <translation>Bitte melden Sie Fehler an %1, mit den Angaben unten.</translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <comment>@action:button</comment>
        <translation>&amp;Melden</translation>
    </message>
    <message>
        <source>No program could open the address. Please copy it and the details from here.</source>
        <comment>@info</comment>
        <translation>Kein Programm konnte die Adresse öffnen. Bitte kopieren Sie die Adresse und die Angaben von hier.</translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation>Velmora</translation>
    </message>
    <message>
        <source> Initializing...</source>
        <comment>@info:status</comment>
        <translation> Initialisierung …</translation>
    </message>
    <message>
        <source>Read Manual</source>
        <translation>Handbuch lesen</translation>
    </message>
    <message>
        <source>Learn more about Velmora and its components</source>
        <translation>Mehr über Velmora und seine Komponenten erfahren</translation>
    </message>
    <message>
        <source>Visit Velmora Website</source>
        <translation>Velmora-Webseite besuchen</translation>
    </message>
    <message>
        <source>Access online resources and tutorials</source>
        <translation>Auf Online-Ressourcen und Anleitungen zugreifen</translation>
    </message>
    <message>
        <source>Setup your Accounts</source>
        <translation>Ihre Zugänge einrichten</translation>
    </message>
    <message>
        <source>Prepare Velmora for use</source>
        <translation>Velmora für die Verwendung vorbereiten</translation>
    </message>
    <message>
        <source>The Zuq Personal Information Management Suite.</source>
        <translation>Die Zuq-Suite für persönliche Informationsverwaltung.</translation>
    </message>
    <message>
        <source>New</source>
        <comment>@title:menu create new pim items (message,calendar,to-do,etc.)</comment>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Configure Velmora...</source>
        <comment>@action:inmenu</comment>
        <translation>Velmora einrichten …</translation>
    </message>
    <message>
        <source>You will be presented with a dialog where you can configure Velmora.</source>
        <comment>@info:whatsthis</comment>
        <translation>Es wird ein Dialog angezeigt, in dem Sie Velmora einrichten können.</translation>
    </message>
    <message>
        <source>Configure Velmora</source>
        <comment>@info:status</comment>
        <translation>Velmora einrichten</translation>
    </message>
    <message>
        <source>&amp;Velmora Introduction</source>
        <comment>@action:inmenu</comment>
        <translation>&amp;Einführung in Velmora</translation>
    </message>
    <message>
        <source>Choose this option to see the Velmora Introduction page.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, um die Einführungsseite von Velmora zu sehen.</translation>
    </message>
    <message>
        <source>Show the Velmora Introduction page</source>
        <comment>@info:status</comment>
        <translation>Die Einführungsseite von Velmora anzeigen</translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <comment>@action:inmenu</comment>
        <translation>Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Allows you to show or hide the component sidebar as desired.</source>
        <comment>@info:whatsthis</comment>
        <translation>Damit können Sie die Seitenleiste der Komponenten nach Wunsch ein- oder ausblenden.</translation>
    </message>
    <message>
        <source>Hide/Show the component sidebar</source>
        <comment>@info:status</comment>
        <translation>Die Seitenleiste der Komponenten ein-/ausblenden</translation>
    </message>
    <message>
        <source>Velmora &amp;Handbook</source>
        <comment>@action:inmenu</comment>
        <translation>&amp;Handbuch zu Velmora</translation>
    </message>
    <message>
        <source>Read the handbook of Velmora</source>
        <comment>@info:status</comment>
        <translation>Das Handbuch von Velmora lesen</translation>
    </message>
    <message>
        <source>Opens the handbook of Velmora, which explains the window and its components.</source>
        <comment>@info:whatsthis</comment>
        <translation>Öffnet das Handbuch von Velmora, das das Fenster und seine Komponenten erklärt.</translation>
    </message>
    <message>
        <source>What's &amp;This?</source>
        <comment>@action:inmenu</comment>
        <translation>&amp;Was ist das?</translation>
    </message>
    <message>
        <source>Tell what a part of the window is for</source>
        <comment>@info:status</comment>
        <translation>Anzeigen, wozu ein Teil des Fensters dient</translation>
    </message>
    <message>
        <source>Click on a part of the window after this to be told what it is for.</source>
        <comment>@info:whatsthis</comment>
        <translation>Klicken Sie danach auf einen Teil des Fensters, um zu erfahren, wozu er dient.</translation>
    </message>
    <message>
        <source>&amp;Report Bug...</source>
        <comment>@action:inmenu</comment>
        <translation>&amp;Fehler melden …</translation>
    </message>
    <message>
        <source>Report a fault of Velmora</source>
        <comment>@info:status</comment>
        <translation>Einen Fehler von Velmora melden</translation>
    </message>
    <message>
        <source>Tells where to report a fault of Velmora, with the details a report needs.</source>
        <comment>@info:whatsthis</comment>
        <translation>Zeigt, wo Sie einen Fehler von Velmora melden können, mit den Angaben, die eine Meldung braucht.</translation>
    </message>
    <message>
        <source>&amp;About Velmora</source>
        <comment>@action:inmenu</comment>
        <translation>Ü&amp;ber Velmora</translation>
    </message>
    <message>
        <source>Show the version, licence and authors of Velmora</source>
        <comment>@info:status</comment>
        <translation>Version, Lizenz und Autoren von Velmora anzeigen</translation>
    </message>
    <message>
        <source>Shows the version, licence and authors of Velmora and the components it runs.</source>
        <comment>@info:whatsthis</comment>
        <translation>Zeigt Version, Lizenz und Autoren von Velmora und der Komponenten, die es ausführt.</translation>
    </message>
    <message>
        <source>Show the version, licence and authors of the component in front</source>
        <comment>@info:status</comment>
        <translation>Version, Lizenz und Autoren der Komponente im Vordergrund anzeigen</translation>
    </message>
    <message>
        <source>Shows the version, licence and authors of the component in front.</source>
        <comment>@info:whatsthis</comment>
        <translation>Zeigt Version, Lizenz und Autoren der Komponente im Vordergrund.</translation>
    </message>
    <message>
        <source>About %1</source>
        <comment>@action:inmenu %1 is a component</comment>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>About the Component</source>
        <comment>@action:inmenu</comment>
        <translation>Über die Komponente</translation>
    </message>
    <message>
        <source>GNU General Public License</source>
        <comment>@info</comment>
        <translation>GNU General Public License</translation>
    </message>
    <message>
        <source>GNU Lesser General Public License</source>
        <comment>@info</comment>
        <translation>GNU Lesser General Public License</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>@info bug report: %1 program, %2 version</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Components: %1</source>
        <comment>@info bug report</comment>
        <translation>Komponenten: %1</translation>
    </message>
    <message>
        <source>No handbook is installed.</source>
        <comment>@info:status</comment>
        <translation>Es ist kein Handbuch installiert.</translation>
    </message>
    <message>
        <source>The handbook page %1 cannot be read.</source>
        <comment>@info:status</comment>
        <translation>Die Handbuchseite %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Switch to plugin %1</source>
        <comment>@info:whatsthis</comment>
        <translation>Zum Modul %1 wechseln</translation>
    </message>
    <message>
        <source>Application is running standalone. Foregrounding...</source>
        <comment>@info:status</comment>
        <translation>Die Anwendung läuft eigenständig. Sie wird in den Vordergrund gebracht …</translation>
    </message>
    <message>
        <source>Cannot load part for %1.</source>
        <comment>@info</comment>
        <translation>Die Komponente für %1 kann nicht geladen werden.</translation>
    </message>
    <message>
        <source>%1 - Velmora</source>
        <comment>@title:window Plugin dependent window title</comment>
        <translation>%1 – Velmora</translation>
    </message>
    <message>
        <source>Sidebar is hidden. Show the sidebar again using the %1 key.</source>
        <comment>@info:status</comment>
        <translation>Die Seitenleiste ist ausgeblendet. Mit der Taste %1 blenden Sie sie wieder ein.</translation>
    </message>
    <message>
        <source>&lt;qt&gt;This will hide the menu bar completely. You can show it again by typing %1.&lt;/qt&gt;</source>
        <translation>&lt;qt&gt;Damit wird die Menüleiste vollständig ausgeblendet. Sie können sie mit %1 wieder einblenden.&lt;/qt&gt;</translation>
    </message>
    <message>
        <source>Hide menu bar</source>
        <comment>@title:window</comment>
        <translation>Menüleiste ausblenden</translation>
    </message>
    <message>
        <source>The currently active plugin</source>
        <translation>Das gerade aktive Modul</translation>
    </message>
    <message>
        <source>ActivePlugin</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>ActivePlugin</translation>
    </message>
    <message>
        <source>Always start with plugin:</source>
        <translation>Immer mit diesem Modul starten:</translation>
    </message>
    <message>
        <source>Set the initial plugin on each start</source>
        <translation>Das Modul beim Start festlegen</translation>
    </message>
    <message>
        <source>Usually Velmora will come up with the plugin used before shutdown. Check this box if you would like the specified plugin to come up on start instead.</source>
        <translation>Gewöhnlich startet Velmora mit dem Modul, das vor dem Beenden verwendet wurde. Kreuzen Sie dieses Feld an, wenn stattdessen das angegebene Modul beim Start erscheinen soll.</translation>
    </message>
    <message>
        <source>ForcedStartupPlugin</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>ForcedStartupPlugin</translation>
    </message>
    <message>
        <source>Show the component sidebar</source>
        <translation>Seitenleiste der Komponenten anzeigen</translation>
    </message>
    <message>
        <source>Show/Hide the icon sidebar</source>
        <translation>Die Symbol-Seitenleiste ein-/ausblenden</translation>
    </message>
    <message>
        <source>To save screen real estate you might choose to hide the icon sidebar. Uncheck this box to hide the component sidebar. Note that the F9 key will hide/show the icon sidebar.</source>
        <translation>Um Platz auf dem Bildschirm zu sparen, können Sie die Symbol-Seitenleiste ausblenden. Entfernen Sie das Häkchen, um die Seitenleiste der Komponenten auszublenden. Die Taste F9 blendet die Symbol-Seitenleiste ein und aus.</translation>
    </message>
    <message>
        <source>SidePaneSplitter</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>SidePaneSplitter</translation>
    </message>
    <message>
        <source>SidePaneIconSize</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>SidePaneIconSize</translation>
    </message>
    <message>
        <source>SidePaneShowIcons</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>SidePaneShowIcons</translation>
    </message>
    <message>
        <source>SidePaneShowText</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>SidePaneShowText</translation>
    </message>
    <message>
        <source>LastVersionSeen</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>LastVersionSeen</translation>
    </message>
    <message>
        <source>ShowMenuBar</source>
        <extracomment>Stays English: the label names the setting as its configuration file does.</extracomment>
        <translation>ShowMenuBar</translation>
    </message>
    <message>
        <source>Apply Settings</source>
        <comment>@title:window</comment>
        <translation>Einstellungen anwenden</translation>
    </message>
    <message>
        <source>The settings of the current module have changed.
Do you want to apply the changes or discard them?</source>
        <translation>Die Einstellungen des aktuellen Moduls wurden geändert.
Möchten Sie die Änderungen anwenden oder verwerfen?</translation>
    </message>
    <message>
        <source>Configure</source>
        <comment>@title:window</comment>
        <translation>Einrichten</translation>
    </message>
    <message>
        <source>The help centre %1 could not be started.</source>
        <translation>Das Hilfezentrum %1 kann nicht gestartet werden.</translation>
    </message>
    <message>
        <source>Show Icons Only</source>
        <comment>@action:inmenu</comment>
        <translation>Nur Symbole anzeigen</translation>
    </message>
    <message>
        <source>Show sidebar items with icons and without text</source>
        <comment>@info:status</comment>
        <translation>Einträge der Seitenleiste mit Symbol und ohne Text anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have icons without text.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Einträge der Seitenleiste Symbole ohne Text haben sollen.</translation>
    </message>
    <message>
        <source>Show Text Only</source>
        <comment>@action:inmenu</comment>
        <translation>Nur Text anzeigen</translation>
    </message>
    <message>
        <source>Show sidebar items with text and without icons</source>
        <comment>@info:status</comment>
        <translation>Einträge der Seitenleiste mit Text und ohne Symbol anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have text without icons.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Einträge der Seitenleiste Text ohne Symbole haben sollen.</translation>
    </message>
    <message>
        <source>Show Icons &amp;&amp; Text</source>
        <comment>@action:inmenu</comment>
        <translation>Symbole &amp;&amp; Text anzeigen</translation>
    </message>
    <message>
        <source>Show sidebar items with icons and text</source>
        <comment>@info:status</comment>
        <translation>Einträge der Seitenleiste mit Symbol und Text anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have icons and text.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Einträge der Seitenleiste Symbole und Text haben sollen.</translation>
    </message>
    <message>
        <source>Big Icons</source>
        <comment>@action:inmenu</comment>
        <translation>Große Symbole</translation>
    </message>
    <message>
        <source>Show large size sidebar icons</source>
        <comment>@info:status</comment>
        <translation>Große Symbole in der Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be extra big.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Symbole der Seitenleiste besonders groß sein sollen.</translation>
    </message>
    <message>
        <source>Normal Icons</source>
        <comment>@action:inmenu</comment>
        <translation>Normale Symbole</translation>
    </message>
    <message>
        <source>Show normal size sidebar icons</source>
        <comment>@info:status</comment>
        <translation>Symbole normaler Größe in der Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be normal size.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Symbole der Seitenleiste normal groß sein sollen.</translation>
    </message>
    <message>
        <source>Small Icons</source>
        <comment>@action:inmenu</comment>
        <translation>Kleine Symbole</translation>
    </message>
    <message>
        <source>Show small size sidebar icons</source>
        <comment>@info:status</comment>
        <translation>Kleine Symbole in der Seitenleiste anzeigen</translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be extra small.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, wenn die Symbole der Seitenleiste besonders klein sein sollen.</translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <comment>@action:inmenu</comment>
        <translation>Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>Hide the icon sidebar</source>
        <comment>@info:status</comment>
        <translation>Die Symbol-Seitenleiste ausblenden</translation>
    </message>
    <message>
        <source>Choose this option if you want to hide the icon sidebar. Press F9 to unhide.</source>
        <comment>@info:whatsthis</comment>
        <translation>Wählen Sie diese Option, um die Symbol-Seitenleiste auszublenden. Mit F9 blenden Sie sie wieder ein.</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation>Haupt-Werkzeugleiste</translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation>Navigator</translation>
    </message>
</context>
</TS>
