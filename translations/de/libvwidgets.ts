<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>QMessageBox</name>
    <message>
        <source>Do not show this message again</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VCModuleLoader</name>
    <message>
        <source>The settings page could not be loaded.
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VEditToolBar</name>
    <message>
        <source>--- separator ---</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Toolbars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add to the toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove from the toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;vailable actions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curr&amp;ent actions:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Toolbar:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 &lt;%2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The toolbars could not be saved to %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do you really want to reset all toolbars of this window to their defaults? The change takes effect at once.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VPluginFactory</name>
    <message>
        <source>No plugin library given: the plugin metadata is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load the plugin %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plugin %1 has no plugin factory as its root object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The plugin %1 does not provide an object of type %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VShortcutsDialog</name>
    <message>
        <source>&amp;Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Keyboard Shortcuts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Action</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Shortcut:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Alternate:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove this shortcut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is already the shortcut of &quot;%2&quot;. Choose another shortcut, or first give &quot;%2&quot; a different one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 clashes with %2, the shortcut of &quot;%3&quot;: one of them could never be typed. Choose another shortcut, or first give &quot;%3&quot; a different one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VStandardAction</name>
    <message>
        <source>&amp;Quit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit application</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Closes the application&apos;s window and ends the application.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Configure %1...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a dialog where you change the settings of %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Keyboard S&amp;hortcuts...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure the application&apos;s keyboard shortcut assignments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a dialog where you see and change the keyboard shortcuts of the window&apos;s actions.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Tool&amp;bars...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure which items appear in the toolbars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a dialog where you choose the actions each toolbar shows and their order.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>F&amp;ull Screen Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display the window in full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Makes the window take the whole screen, without a frame. Use the action again to leave full screen mode.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show &amp;Menubar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the menubar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the menubar again after it has been hidden, or hides it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show St&amp;atusbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the statusbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the statusbar, the line at the bottom of the window that tells about the window&apos;s state, or hides it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure &amp;Language...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the application&apos;s language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens a dialog where you choose the language the application uses from its next start on.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VSwitchLanguageDialog</name>
    <message>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch Application Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System default (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application shows its texts in this language from its next start on.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VXmlGuiWindow</name>
    <message>
        <source>Toolbars Shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
