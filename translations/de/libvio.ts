<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>libvio</name>
    <message>
        <source>The program "%1" could not be found. Is it installed?</source>
        <comment>@info</comment>
        <translation>Das Programm „%1“ wurde nicht gefunden. Ist es installiert?</translation>
    </message>
    <message>
        <source>The program "%1" could not be started.</source>
        <comment>@info</comment>
        <translation>Das Programm „%1“ konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>No application could be found to open %1.</source>
        <comment>@info</comment>
        <translation>Es wurde keine Anwendung gefunden, um %1 zu öffnen.</translation>
    </message>
</context>
</TS>
