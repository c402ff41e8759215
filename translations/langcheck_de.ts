<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>langcheck</name>
    <message>
        <source>Show this help.</source>
        <translation>Zeigt diese Hilfe.</translation>
    </message>
    <message>
        <source>The reference file in FOLDER, or its path from FOLDER (../Default.isl). Default: %1 in any letter case, else the first of en_US, en-US, en, en_GB, en-GB, English (United States) (any extension) or Default.isl, in FOLDER, else in its parent folder. With another reference, %1 is checked like any language file.</source>
        <translation>Die Referenzdatei in FOLDER oder ihr Pfad von FOLDER aus (../Default.isl). Vorgabe: %1 in beliebiger Groß-/Kleinschreibung, sonst die erste von en_US, en-US, en, en_GB, en-GB, English (United States) (beliebige Endung) oder Default.isl, in FOLDER, sonst in seinem übergeordneten Ordner. Bei einer anderen Referenz wird %1 wie jede Sprachdatei geprüft.</translation>
    </message>
    <message>
        <source>The language files: the names in FOLDER that match GLOB (* ? [...], letter case ignored). Default: *.ini, or * and the reference&apos;s own extension (*.isl for Default.isl).</source>
        <translation>Die Sprachdateien: die Namen in FOLDER, die zu GLOB passen (* ? [...], ohne Rücksicht auf Groß-/Kleinschreibung). Vorgabe: *.ini, oder * mit der Endung der Referenz (*.isl für Default.isl).</translation>
    </message>
    <message>
        <source>text (default); json: the same report as one JSON document; sarif: SARIF 2.1.0 for code scanning; github: GitHub Actions annotations; gitlab: GitLab Code Quality; junit: JUnit XML, a test suite per file.</source>
        <translation>text (Vorgabe); json: derselbe Bericht als ein JSON-Dokument; sarif: SARIF 2.1.0 für Code-Scanning; github: Annotationen für GitHub Actions; gitlab: GitLab Code Quality; junit: JUnit-XML, eine Testsuite je Datei.</translation>
    </message>
    <message>
        <source>Do not report the findings recorded in FILE (by --write-baseline), nor fail on them; recorded findings that are gone are listed as fixed.</source>
        <translation>Die in FILE (mit --write-baseline) festgehaltenen Befunde weder melden noch an ihnen scheitern; festgehaltene Befunde, die verschwunden sind, werden als behoben aufgeführt.</translation>
    </message>
    <message>
        <source>Record every finding of this run in FILE, for --baseline; the run then reports them as recorded.</source>
        <translation>Jeden Befund dieses Laufs in FILE festhalten, für --baseline; der Lauf meldet sie dann als festgehalten.</translation>
    </message>
    <message>
        <source>Exit with 1 on: error (default), warning (and error) or never.</source>
        <translation>Mit 1 beenden bei: error (Vorgabe), warning (und error) oder never.</translation>
    </message>
    <message>
        <source>Also show the info findings and the notices about the run (such as why a check was not made).</source>
        <translation>Auch die Info-Befunde und die Hinweise zum Lauf zeigen (etwa, warum eine Prüfung nicht gemacht wurde).</translation>
    </message>
    <message>
        <source>Load and check at most N language files at once (default: %1; 0: one per core). Fewer take less memory, more can be faster on many cores. With the outdated check in a git work tree, every file is read at once.</source>
        <translation>Lädt und prüft höchstens N Sprachdateien zugleich (Vorgabe: %1; 0: eine je Kern). Weniger brauchen weniger Speicher, mehr können auf vielen Kernen schneller sein. Mit der Prüfung outdated in einem git-Arbeitsbaum werden alle Dateien zugleich gelesen.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Zeigt die Version und beendet.</translation>
    </message>
    <message>
        <source>Do not make CHECK; may be repeated or take a list: a,b.</source>
        <translation>Die Prüfung CHECK nicht machen; darf wiederholt werden oder eine Liste nehmen: a,b.</translation>
    </message>
    <message>
        <source>Read every file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be repeated. Without it, %1 holds the same, separated by &quot;;&quot;; without either, a legacy code page of the locale counts, else the code page is detected.</source>
        <translation>Jede Datei, die nicht UTF-8 ist, in der Codepage NAME lesen (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); mit FILE=NAME nur diese Datei. Darf wiederholt werden. Ohne diese Option enthält %1 dasselbe, getrennt durch &quot;;&quot;; ohne beides zählt eine alte Codepage der Locale, sonst wird die Codepage erkannt.</translation>
    </message>
    <message>
        <source>Checks the language files of FOLDER (default: the current folder) against the
reference %1: every &quot;*.ini&quot; file except the reference, in any letter case.
A folder without %1 has its reference found by another English name
(--reference says which), and its language files by the reference&apos;s extension.
Names of sections and keys match without regard to letter case, and of
duplicates the last one counts, as in the comparison window. Files are
reported in order of their names (letter case ignored).</source>
        <translation>Prüft die Sprachdateien von FOLDER (Vorgabe: der aktuelle Ordner) gegen die
Referenz %1: jede Datei &quot;*.ini&quot; außer der Referenz, in beliebiger Schreibung.
In einem Ordner ohne %1 wird die Referenz an einem anderen englischen Namen
erkannt (--reference nennt ihn), die Sprachdateien an der Endung der Referenz.
Namen von Abschnitten und Schlüsseln stimmen ohne Rücksicht auf Groß-/Klein-
schreibung überein, und von Duplikaten zählt das letzte, wie im Vergleichsfenster.
Dateien werden in der Reihenfolge ihrer Namen gemeldet (Schreibung egal).</translation>
    </message>
    <message>
        <source>The folder to check.</source>
        <translation>Der zu prüfende Ordner.</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Prüfungen:</translation>
    </message>
    <message>
        <source>Each finding is one line, FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, where LINE is
the line in FILE. A missing entry has no line in the language file: it is reported at
the reference&apos;s line (FILE is the reference) and the message names the language file.
Each language file ends with a summary: entries of the reference, how many are
translated, missing, empty or untranslated, and the file&apos;s code page with where it
came from (chosen, detected, or the default Windows-1252 when nothing was found).
Keys inside a section that a later section of the same name hides are not reported
one by one: the section&apos;s finding covers them.
</source>
        <translation>Jeder Befund ist eine Zeile FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, wobei LINE
die Zeile in FILE ist. Ein fehlender Eintrag hat keine Zeile in der Sprachdatei: er wird
an der Zeile der Referenz gemeldet (FILE ist die Referenz), und die Meldung nennt die
Sprachdatei. Jede Sprachdatei endet mit einer Zusammenfassung: Einträge der Referenz,
wie viele übersetzt, fehlend, leer oder unübersetzt sind, und die Codepage der Datei
mit ihrer Herkunft (gewählt, erkannt oder die Vorgabe Windows-1252, wenn nichts
gefunden wurde). Schlüssel in einem Abschnitt, den ein späterer gleichnamiger
Abschnitt verdeckt, werden nicht einzeln gemeldet: der Befund des Abschnitts deckt sie.
</translation>
    </message>
    <message>
        <source>Exit status: 0 no errors (warnings and info allowed; with --fail-on warning, no
warnings either; with --fail-on never, whatever was found), 1 errors found, 2 the
folder, the reference, a language file or the baseline could not be read (the message
goes to standard error), or the arguments were wrong. Findings recorded in the
baseline never fail the run.
</source>
        <translation>Exit-Status: 0 keine Fehler (Warnungen und Infos erlaubt; mit --fail-on warning auch
keine Warnungen; mit --fail-on never, was auch immer gefunden wurde), 1 Fehler gefunden,
2 der Ordner, die Referenz, eine Sprachdatei oder die Baseline konnte nicht gelesen
werden (die Meldung geht auf die Standardfehlerausgabe), oder die Argumente waren
falsch. In der Baseline festgehaltene Befunde lassen den Lauf nie scheitern.
</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Aufruf: </translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumente:</translation>
    </message>
</context>
</TS>
