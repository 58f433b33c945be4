<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>libvelmorainterface</name>
    <message>
        <source>The plugin %1 did not create a part.</source>
        <comment>@info</comment>
        <translation>Das Modul %1 hat keine Komponente erzeugt.</translation>
    </message>
    <message>
        <source>The plugin %1 names no part library.</source>
        <comment>@info</comment>
        <translation>Das Modul %1 nennt keine Bibliothek einer Komponente.</translation>
    </message>
    <message>
        <source>The part library %1 was not found in the plugin folders (%2).</source>
        <comment>@info</comment>
        <translation>Die Bibliothek der Komponente %1 wurde in den Modulordnern (%2) nicht gefunden.</translation>
    </message>
</context>
</TS>
