<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>velmora</name>
    <message>
        <source>About %1</source>
        <comment>@title:window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version %1</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknown</source>
        <comment>@info version</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Licence: %1</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not stated</source>
        <comment>@info licence</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Authors:</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Component</source>
        <comment>@title:column</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version</source>
        <comment>@title:column</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report Bug</source>
        <comment>@title:window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please report faults to %1, with the details below.</source>
        <comment>@info %1 is an address</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report</source>
        <comment>@action:button</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program could open the address. Please copy it and the details from here.</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Initializing...</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Learn more about Velmora and its components</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Visit Velmora Website</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Access online resources and tutorials</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setup your Accounts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prepare Velmora for use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Zuq Personal Information Management Suite.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <comment>@title:menu create new pim items (message,calendar,to-do,etc.)</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Velmora...</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>You will be presented with a dialog where you can configure Velmora.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure Velmora</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Velmora Introduction</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option to see the Velmora Introduction page.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the Velmora Introduction page</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Sidebar</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Allows you to show or hide the component sidebar as desired.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide/Show the component sidebar</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velmora &amp;Handbook</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read the handbook of Velmora</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opens the handbook of Velmora, which explains the window and its components.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>What's &amp;This?</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tell what a part of the window is for</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on a part of the window after this to be told what it is for.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Report Bug...</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Report a fault of Velmora</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tells where to report a fault of Velmora, with the details a report needs.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;About Velmora</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version, licence and authors of Velmora</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the version, licence and authors of Velmora and the components it runs.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version, licence and authors of the component in front</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the version, licence and authors of the component in front.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <comment>@action:inmenu %1 is a component</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About the Component</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNU General Public License</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GNU Lesser General Public License</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>@info bug report: %1 program, %2 version</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Components: %1</source>
        <comment>@info bug report</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No handbook is installed.</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The handbook page %1 cannot be read.</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch to plugin %1</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Application is running standalone. Foregrounding...</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot load part for %1.</source>
        <comment>@info</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 - Velmora</source>
        <comment>@title:window Plugin dependent window title</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sidebar is hidden. Show the sidebar again using the %1 key.</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;qt&gt;This will hide the menu bar completely. You can show it again by typing %1.&lt;/qt&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide menu bar</source>
        <comment>@title:window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The currently active plugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ActivePlugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always start with plugin:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set the initial plugin on each start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usually Velmora will come up with the plugin used before shutdown. Check this box if you would like the specified plugin to come up on start instead.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ForcedStartupPlugin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the component sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show/Hide the icon sidebar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To save screen real estate you might choose to hide the icon sidebar. Uncheck this box to hide the component sidebar. Note that the F9 key will hide/show the icon sidebar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SidePaneSplitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SidePaneIconSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SidePaneShowIcons</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SidePaneShowText</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastVersionSeen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ShowMenuBar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply Settings</source>
        <comment>@title:window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings of the current module have changed.
Do you want to apply the changes or discard them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configure</source>
        <comment>@title:window</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The help centre %1 could not be started.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Icons Only</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show sidebar items with icons and without text</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have icons without text.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Text Only</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show sidebar items with text and without icons</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have text without icons.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show Icons &amp;&amp; Text</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show sidebar items with icons and text</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar items to have icons and text.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Big Icons</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show large size sidebar icons</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be extra big.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Icons</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show normal size sidebar icons</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be normal size.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Small Icons</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show small size sidebar icons</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want the sidebar icons to be extra small.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide Sidebar</source>
        <comment>@action:inmenu</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the icon sidebar</source>
        <comment>@info:status</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose this option if you want to hide the icon sidebar. Press F9 to unhide.</source>
        <comment>@info:whatsthis</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Toolbar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Navigator</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
