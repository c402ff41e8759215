<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>langcheck</name>
    <message>
        <source>Show this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reference file in FOLDER, or its path from FOLDER (../Default.isl). Default: %1 in any letter case, else the first of en_US, en-US, en, en_GB, en-GB, English (United States) (any extension) or Default.isl, in FOLDER, else in its parent folder. With another reference, %1 is checked like any language file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language files: the names in FOLDER that match GLOB (* ? [...], letter case ignored). Default: *.ini, or * and the reference&apos;s own extension (*.isl for Default.isl).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text (default); json: the same report as one JSON document; sarif: SARIF 2.1.0 for code scanning; github: GitHub Actions annotations; gitlab: GitLab Code Quality; junit: JUnit XML, a test suite per file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not report the findings recorded in FILE (by --write-baseline), nor fail on them; recorded findings that are gone are listed as fixed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Record every finding of this run in FILE, for --baseline; the run then reports them as recorded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit with 1 on: error (default), warning (and error) or never.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Also show the info findings and the notices about the run (such as why a check was not made).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load and check at most N language files at once (default: %1; 0: one per core). Fewer take less memory, more can be faster on many cores. With the outdated check in a git work tree, every file is read at once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do not make CHECK; may be repeated or take a list: a,b.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be repeated. Without it, %1 holds the same, separated by &quot;;&quot;; without either, a legacy code page of the locale counts, else the code page is detected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks the language files of FOLDER (default: the current folder) against the
reference %1: every &quot;*.ini&quot; file except the reference, in any letter case.
A folder without %1 has its reference found by another English name
(--reference says which), and its language files by the reference&apos;s extension.
Names of sections and keys match without regard to letter case, and of
duplicates the last one counts, as in the comparison window. Files are
reported in order of their names (letter case ignored).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit status: 0 no errors (warnings and info allowed; with --fail-on warning, no
warnings either; with --fail-on never, whatever was found), 1 errors found, 2 the
folder, the reference, a language file or the baseline could not be read (the message
goes to standard error), or the arguments were wrong. Findings recorded in the
baseline never fail the run.
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
