<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QMessageBox</name>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr anzeigen</translation>
    </message>
</context>
<context>
    <name>VCModuleLoader</name>
    <message>
        <source>The settings page could not be loaded.
%1</source>
        <translation>Die Einstellungsseite kann nicht geladen werden.
%1</translation>
    </message>
</context>
<context>
    <name>VColorSchemeMenu</name>
    <message>
        <source>&amp;Color Scheme</source>
        <translation>&amp;Farbschema</translation>
    </message>
    <message>
        <source>Choose the colours of the application</source>
        <translation>Die Farben der Anwendung auswählen</translation>
    </message>
    <message>
        <source>Lists the colour schemes installed; the one you choose gives the whole application its colours at once and stays chosen when the application starts again.</source>
        <translation>Listet die installierten Farbschemata auf. Das gewählte Schema gibt der ganzen Anwendung sofort seine Farben und bleibt auch beim nächsten Start der Anwendung gewählt.</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
</context>
<context>
    <name>VEditToolBar</name>
    <message>
        <source>--- separator ---</source>
        <translation>--- Trenner ---</translation>
    </message>
    <message>
        <source>Configure Toolbars</source>
        <translation>Werkzeugleisten einrichten</translation>
    </message>
    <message>
        <source>Add to the toolbar</source>
        <translation>Zur Werkzeugleiste hinzufügen</translation>
    </message>
    <message>
        <source>Remove from the toolbar</source>
        <translation>Aus der Werkzeugleiste entfernen</translation>
    </message>
    <message>
        <source>Move up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>A&amp;vailable actions:</source>
        <translation>&amp;Verfügbare Aktionen:</translation>
    </message>
    <message>
        <source>Curr&amp;ent actions:</source>
        <translation>&amp;Aktuelle Aktionen:</translation>
    </message>
    <message>
        <source>&amp;Toolbar:</source>
        <translation>&amp;Werkzeugleiste:</translation>
    </message>
    <message>
        <source>%1 &lt;%2&gt;</source>
        <translation>%1 &lt;%2&gt;</translation>
    </message>
    <message>
        <source>The toolbars could not be saved to %1.</source>
        <translation>Die Werkzeugleisten können nicht in %1 gespeichert werden.</translation>
    </message>
    <message>
        <source>Do you really want to reset all toolbars of this window to their defaults? The change takes effect at once.</source>
        <translation>Möchten Sie wirklich alle Werkzeugleisten dieses Fensters auf ihre Standardeinstellungen zurücksetzen? Die Änderung wird sofort wirksam.</translation>
    </message>
</context>
<context>
    <name>VPluginFactory</name>
    <message>
        <source>No plugin library given: the plugin metadata is empty.</source>
        <translation>Keine Modulbibliothek angegeben: Die Metadaten des Moduls sind leer.</translation>
    </message>
    <message>
        <source>Cannot load the plugin %1: %2</source>
        <translation>Das Modul %1 kann nicht geladen werden: %2</translation>
    </message>
    <message>
        <source>The plugin %1 has no plugin factory as its root object.</source>
        <translation>Das Modul %1 hat keine Modulfabrik als Wurzelobjekt.</translation>
    </message>
    <message>
        <source>The plugin %1 does not provide an object of type %2.</source>
        <translation>Das Modul %1 stellt kein Objekt vom Typ %2 bereit.</translation>
    </message>
</context>
<context>
    <name>VShortcutsDialog</name>
    <message>
        <source>&amp;Default</source>
        <translation>&amp;Standard</translation>
    </message>
    <message>
        <source>Configure Keyboard Shortcuts</source>
        <translation>Kurzbefehle festlegen</translation>
    </message>
    <message>
        <source>Search...</source>
        <translation>Suchen …</translation>
    </message>
    <message>
        <source>Action</source>
        <translation>Aktion</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation>Kurzbefehl</translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation>Alternativ</translation>
    </message>
    <message>
        <source>&amp;Shortcut:</source>
        <translation>&amp;Kurzbefehl:</translation>
    </message>
    <message>
        <source>&amp;Alternate:</source>
        <translation>&amp;Alternativ:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation>Diesen Kurzbefehl entfernen</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>Alle &amp;zurücksetzen</translation>
    </message>
    <message>
        <source>%1 is already the shortcut of "%2". Choose another shortcut, or first give "%2" a different one.</source>
        <translation>%1 ist bereits der Kurzbefehl von „%2“. Wählen Sie einen anderen Kurzbefehl oder geben Sie „%2“ zuerst einen anderen.</translation>
    </message>
    <message>
        <source>%1 clashes with %2, the shortcut of "%3": one of them could never be typed. Choose another shortcut, or first give "%3" a different one.</source>
        <translation>%1 überschneidet sich mit %2, dem Kurzbefehl von „%3“: Einer von beiden könnte nie eingegeben werden. Wählen Sie einen anderen Kurzbefehl oder geben Sie „%3“ zuerst einen anderen.</translation>
    </message>
    <message>
        <source>Default: none</source>
        <translation>Standard: keiner</translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation>Standard: %1</translation>
    </message>
</context>
<context>
    <name>VStandardAction</name>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation>Anwendung beenden</translation>
    </message>
    <message>
        <source>Closes the application's window and ends the application.</source>
        <translation>Schließt das Fenster der Anwendung und beendet die Anwendung.</translation>
    </message>
    <message>
        <source>&amp;Configure %1...</source>
        <translation>%1 &amp;einrichten …</translation>
    </message>
    <message>
        <source>Configure %1</source>
        <translation>%1 einrichten</translation>
    </message>
    <message>
        <source>Opens a dialog where you change the settings of %1.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Einstellungen von %1 ändern.</translation>
    </message>
    <message>
        <source>Configure Keyboard S&amp;hortcuts...</source>
        <translation>&amp;Kurzbefehle festlegen …</translation>
    </message>
    <message>
        <source>Configure the application's keyboard shortcut assignments</source>
        <translation>Die Kurzbefehle der Anwendung festlegen</translation>
    </message>
    <message>
        <source>Opens a dialog where you see and change the keyboard shortcuts of the window's actions.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Kurzbefehle der Aktionen des Fensters sehen und ändern.</translation>
    </message>
    <message>
        <source>Configure Tool&amp;bars...</source>
        <translation>&amp;Werkzeugleisten einrichten …</translation>
    </message>
    <message>
        <source>Configure which items appear in the toolbars</source>
        <translation>Festlegen, welche Einträge die Werkzeugleisten zeigen</translation>
    </message>
    <message>
        <source>Opens a dialog where you choose the actions each toolbar shows and their order.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Aktionen jeder Werkzeugleiste und ihre Reihenfolge wählen.</translation>
    </message>
    <message>
        <source>F&amp;ull Screen Mode</source>
        <translation>&amp;Vollbildmodus</translation>
    </message>
    <message>
        <source>Display the window in full screen</source>
        <translation>Das Fenster im Vollbildmodus anzeigen</translation>
    </message>
    <message>
        <source>Makes the window take the whole screen, without a frame. Use the action again to leave full screen mode.</source>
        <translation>Lässt das Fenster den ganzen Bildschirm ohne Rahmen einnehmen. Wählen Sie die Aktion noch einmal, um den Vollbildmodus zu verlassen.</translation>
    </message>
    <message>
        <source>Show &amp;Menubar</source>
        <translation>&amp;Menüleiste anzeigen</translation>
    </message>
    <message>
        <source>Show or hide the menubar</source>
        <translation>Die Menüleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Shows the menubar again after it has been hidden, or hides it.</source>
        <translation>Blendet die Menüleiste wieder ein, nachdem sie ausgeblendet wurde, oder blendet sie aus.</translation>
    </message>
    <message>
        <source>Show St&amp;atusbar</source>
        <translation>St&amp;atusleiste anzeigen</translation>
    </message>
    <message>
        <source>Show or hide the statusbar</source>
        <translation>Die Statusleiste ein- oder ausblenden</translation>
    </message>
    <message>
        <source>Shows the statusbar, the line at the bottom of the window that tells about the window's state, or hides it.</source>
        <translation>Blendet die Statusleiste ein, die Zeile am unteren Rand des Fensters, die über den Zustand des Fensters informiert, oder blendet sie aus.</translation>
    </message>
    <message>
        <source>Configure &amp;Language...</source>
        <translation>&amp;Sprache festlegen …</translation>
    </message>
    <message>
        <source>Change the application's language</source>
        <translation>Die Sprache der Anwendung ändern</translation>
    </message>
    <message>
        <source>Opens a dialog where you choose the language the application uses from its next start on.</source>
        <translation>Öffnet einen Dialog, in dem Sie die Sprache wählen, die die Anwendung ab ihrem nächsten Start verwendet.</translation>
    </message>
    <message>
        <source>Exit F&amp;ull Screen Mode</source>
        <translation>&amp;Vollbildmodus beenden</translation>
    </message>
</context>
<context>
    <name>VSwitchLanguageDialog</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Switch Application Language</source>
        <translation>Sprache der Anwendung festlegen</translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation>Systemstandard (%1)</translation>
    </message>
    <message>
        <source>The application shows its texts in this language from its next start on.</source>
        <translation>Die Anwendung zeigt ihre Texte ab ihrem nächsten Start in dieser Sprache an.</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
</context>
<context>
    <name>VXmlGuiWindow</name>
    <message>
        <source>Toolbars Shown</source>
        <translation>Angezeigte Werkzeugleisten</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
</context>
</TS>
