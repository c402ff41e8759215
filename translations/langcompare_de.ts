<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>CellReview</name>
    <message>
        <source>Stale</source>
        <translation>Veraltet</translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation>Zeilenumbrüche</translation>
    </message>
    <message>
        <source>. %1 missing</source>
        <translation>. Fehlend: %1</translation>
    </message>
    <message>
        <source>, %1 stale</source>
        <translation>, veraltet: %1</translation>
    </message>
    <message>
        <source>, %1 to check</source>
        <translation>, zu prüfen: %1</translation>
    </message>
    <message>
        <source>. history not read: </source>
        <translation>. Verlauf nicht gelesen: </translation>
    </message>
    <message>
        <source>, %1 missing</source>
        <translation>, fehlend: %1</translation>
    </message>
</context>
<context>
    <name>CellSpelling</name>
    <message>
        <source>the %1 dictionary (%2)</source>
        <translation>Wörterbuch %1 (%2)</translation>
    </message>
    <message>
        <source>Spelling: %1 is not in %2</source>
        <translation>Rechtschreibung: %1 steht nicht im %2</translation>
    </message>
    <message>
        <source>Spelling: %1 are not in %2</source>
        <translation>Rechtschreibung: %1 stehen nicht im %2</translation>
    </message>
    <message>
        <source>No suggestions for %1</source>
        <translation>Keine Vorschläge für %1</translation>
    </message>
    <message>
        <source>Suggestions for %1: %2</source>
        <translation>Vorschläge für %1: %2</translation>
    </message>
    <message>
        <source>. Spelling not checked: neither its name nor an entry such as LanguageName says its language (--spell NAME=LANG names it)</source>
        <translation>. Rechtschreibung nicht geprüft: Weder der Dateiname noch ein Eintrag wie LanguageName nennt die Sprache (--spell NAME=LANG nennt sie)</translation>
    </message>
    <message>
        <source>. Spelling not checked: no dictionary for %1</source>
        <translation>. Rechtschreibung nicht geprüft: kein Wörterbuch für %1</translation>
    </message>
    <message>
        <source>. Spelling not checked: the dictionary cannot be read: %1</source>
        <translation>. Rechtschreibung nicht geprüft: Das Wörterbuch kann nicht gelesen werden: %1</translation>
    </message>
</context>
<context>
    <name>ChooseLanguage</name>
    <message>
        <source>Choose language</source>
        <translation>Sprache wählen</translation>
    </message>
    <message>
        <source>First language</source>
        <translation>Erste Sprache</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Second language</source>
        <translation>Zweite Sprache</translation>
    </message>
</context>
<context>
    <name>CloseQuery</name>
    <message>
        <source>File %1 is changed! do you wish save them?</source>
        <translation>Die Datei %1 wurde geändert! Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>File %1 is read only! do you wish save them?</source>
        <translation>Die Datei %1 ist schreibgeschützt! Möchten Sie sie speichern?</translation>
    </message>
    <message>
        <source>File %1 was changed by another program after it was opened. Overwrite it with your edits?</source>
        <translation>Die Datei %1 wurde nach dem Öffnen von einem anderen Programm geändert. Mit Ihren Änderungen überschreiben?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>Displays the version.</source>
        <translation>Zeigt die Version an.</translation>
    </message>
    <message>
        <source>Without FOLDER or FILE, ask for the folder in a folder dialog first.</source>
        <translation>Ohne FOLDER oder FILE zuerst in einem Ordnerdialog nach dem Ordner fragen.</translation>
    </message>
    <message>
        <source>Read every language file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be given more than once. Without it the code page is detected. LANGCOMPARE_ENCODING holds the same, separated by &quot;;&quot;, for a start from the desktop.</source>
        <translation>Liest jede Sprachdatei, die nicht UTF-8 ist, in der Codepage NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); mit FILE=NAME nur diese Datei. Kann mehrmals angegeben werden. Ohne diese Option wird die Codepage erkannt. LANGCOMPARE_ENCODING enthält dasselbe, getrennt durch „;“, für einen Start vom Desktop.</translation>
    </message>
    <message>
        <source>Compares language files (INI) side by side with the reference English.ini,
marks missing and changed values, and saves the files you edit.</source>
        <translation>Vergleicht Sprachdateien (INI) nebeneinander mit der Referenz English.ini,
markiert fehlende und geänderte Werte und speichert die bearbeiteten Dateien.</translation>
    </message>
    <message>
        <source>The folder of language files to work in, or a language file (FILE.ini) in it, picked as the first language. Without it, the current folder.</source>
        <translation>Der Ordner der Sprachdateien, in dem gearbeitet wird, oder eine Sprachdatei (FILE.ini) darin, die als erste Sprache gewählt wird. Ohne Angabe der aktuelle Ordner.</translation>
    </message>
    <message>
        <source>only one folder or language file can be opened (got &quot;%1&quot; and &quot;%2&quot;)</source>
        <translation>es kann nur ein Ordner oder eine Sprachdatei geöffnet werden (angegeben: „%1“ und „%2“)</translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation>der Ordnername ist leer</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>there is no folder or file &quot;%1&quot;</source>
        <translation>es gibt keinen Ordner und keine Datei „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language file (*.ini): give its folder, or a language file in it</source>
        <translation>„%1“ ist keine Sprachdatei (*.ini): geben Sie ihren Ordner oder eine Sprachdatei darin an</translation>
    </message>
    <message>
        <source>cannot read the folder &quot;%1&quot;: %2</source>
        <translation>der Ordner „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The reference file: a name in the folder, or a path (../Default.isl). Without it, English.ini, else en_US, en-US, en, en_GB, en-GB, English (United States) or Default.isl, in the folder or its parent.</source>
        <translation>Die Referenzdatei: ein Name im Ordner oder ein Pfad (../Default.isl). Ohne Angabe English.ini, sonst en_US, en-US, en, en_GB, en-GB, English (United States) oder Default.isl, im Ordner oder in seinem übergeordneten Ordner.</translation>
    </message>
    <message>
        <source>The language files to offer (default *.ini, or the reference&apos;s extension: *.isl).</source>
        <translation>Die anzubietenden Sprachdateien (Voreinstellung *.ini oder die Endung der Referenz: *.isl).</translation>
    </message>
    <message>
        <source>Spell the language file NAME in the language LANG (da, da_DK) when neither its name nor an entry such as LanguageName or LanguageID says its language. May be given more than once.</source>
        <translation>Prüft die Rechtschreibung der Sprachdatei NAME in der Sprache LANG (da, da_DK), wenn weder ihr Name noch ein Eintrag wie LanguageName oder LanguageID ihre Sprache nennt. Kann mehrmals angegeben werden.</translation>
    </message>
    <message>
        <source>--reference: the name is empty</source>
        <translation>--reference: der Name ist leer</translation>
    </message>
    <message>
        <source>--files: the pattern is empty</source>
        <translation>--files: das Muster ist leer</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>chosen</source>
        <translation>gewählt</translation>
    </message>
    <message>
        <source>from .gitattributes</source>
        <translation>aus .gitattributes</translation>
    </message>
    <message>
        <source>declared in the file</source>
        <translation>in der Datei angegeben</translation>
    </message>
    <message>
        <source>detected</source>
        <translation>erkannt</translation>
    </message>
    <message>
        <source>default</source>
        <translation>Voreinstellung</translation>
    </message>
    <message>
        <source> or </source>
        <translation> oder </translation>
    </message>
    <message>
        <source>The text cannot be saved in %1: </source>
        <translation>Der Text kann nicht in %1 gespeichert werden: </translation>
    </message>
    <message>
        <source>a value cannot hold a line break.</source>
        <translation>Ein Wert kann keinen Zeilenumbruch enthalten.</translation>
    </message>
    <message>
        <source>its encoding (%1) has no character for “%2”.</source>
        <translation>Die Kodierung der Datei (%1) hat kein Zeichen für „%2“.</translation>
    </message>
    <message>
        <source>“�” stands for bytes that its encoding (%1) does not define, and next to the new text they would read as other characters. Delete “�” to change this value.</source>
        <translation>„�“ steht für Bytes, die die Kodierung der Datei (%1) nicht festlegt, und neben dem neuen Text würden sie als andere Zeichen gelesen. Löschen Sie „�“, um diesen Wert zu ändern.</translation>
    </message>
    <message>
        <source>its encoding (%1) cannot hold it.</source>
        <translation>Die Kodierung der Datei (%1) kann ihn nicht darstellen.</translation>
    </message>
    <message>
        <source>This row shows no entry: there is nothing to edit here.</source>
        <translation>Diese Zeile zeigt keinen Eintrag: Hier gibt es nichts zu bearbeiten.</translation>
    </message>
    <message>
        <source>Search done.</source>
        <translation>Suche abgeschlossen.</translation>
    </message>
    <message>
        <source>The value changed after the preview: it was not replaced.</source>
        <translation>Der Wert hat sich nach der Vorschau geändert: Er wurde nicht ersetzt.</translation>
    </message>
</context>
<context>
    <name>DetailPane</name>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Schlüssel</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Referenz</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Befunde</translation>
    </message>
    <message>
        <source>Alt+%1: %2</source>
        <translation>Alt+%1: %2</translation>
    </message>
    <message>
        <source>Ctrl+%1: %2% alike</source>
        <translation>Strg+%1: %2 % ähnlich</translation>
    </message>
    <message>
        <source>Before: no such entry</source>
        <translation>Vorher: kein solcher Eintrag</translation>
    </message>
    <message>
        <source>Before: empty</source>
        <translation>Vorher: leer</translation>
    </message>
    <message>
        <source>Before: %1</source>
        <translation>Vorher: %1</translation>
    </message>
    <message>
        <source>Reference changed</source>
        <translation>Referenz geändert</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Stream write error</source>
        <translation>Fehler beim Schreiben des Datenstroms</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Datei %1 kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
    <message>
        <source>Cannot open file %1: it is a UTF-32 text file, not an 8-bit language file</source>
        <translation>Datei %1 kann nicht geöffnet werden: Es handelt sich um eine UTF-32-Textdatei, nicht um eine 8-Bit-Sprachdatei</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>text, or /regular expression</source>
        <translation>Text oder /regulärer Ausdruck</translation>
    </message>
    <message>
        <source>all rows</source>
        <translation>alle Zeilen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Filter leeren</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>Su&amp;chen nach:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Nur ganzes W&amp;ort</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: there is no state folder (%1). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Ungespeicherte Änderungen können nicht für eine Wiederherstellung nach einem Absturz aufbewahrt werden: Es gibt keinen Statusordner (%1). Die Bearbeitung geht weiter; speichern Sie mit Strg+S, um Ihre Arbeit zu sichern.</translation>
    </message>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: the journal %1 cannot be written (%2). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Ungespeicherte Änderungen können nicht für eine Wiederherstellung nach einem Absturz aufbewahrt werden: Das Journal %1 kann nicht geschrieben werden (%2). Die Bearbeitung geht weiter; speichern Sie mit Strg+S, um Ihre Arbeit zu sichern.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Alle</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Nein für a&amp;lle</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Ja für all&amp;e</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Notice</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>Close the notice</source>
        <translation>Hinweis schließen</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 cannot be opened in this folder</source>
        <translation>%1 lässt sich in diesem Ordner nicht öffnen</translation>
    </message>
    <message>
        <source>%1 unsaved edits</source>
        <translation>%1 ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>Unsaved edits</source>
        <translation>Ungespeicherte Änderungen</translation>
    </message>
    <message>
        <source>%1 from %2 cannot be recovered now: %3. They are kept and offered again at the next start.</source>
        <translation>%1 vom %2 können jetzt nicht wiederhergestellt werden: %3. Sie bleiben erhalten und werden beim nächsten Start erneut angeboten.</translation>
    </message>
    <message>
        <source>Recover %1 unsaved edits from %2?</source>
        <translation>%1 ungespeicherte Änderungen vom %2 wiederherstellen?</translation>
    </message>
    <message>
        <source>

Changed by another program since: %1. The edits of %2 are not applied; each is shown in its cell&apos;s tooltip.</source>
        <translation>

Seitdem von einem anderen Programm geändert: %1. Die Änderungen an %2 werden nicht übernommen; jede wird im Tooltip ihrer Zelle gezeigt.</translation>
    </message>
    <message>
        <source>this file</source>
        <translation>dieser Datei</translation>
    </message>
    <message>
        <source>these files</source>
        <translation>diesen Dateien</translation>
    </message>
    <message>
        <source>Unsaved edit recovered from %1, not applied: %2 was changed by another program since.
The edit: %3</source>
        <translation>Ungespeicherte Änderung vom %1 wiederhergestellt, nicht übernommen: %2 wurde seitdem von einem anderen Programm geändert.
Die Änderung: %3</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>the entry removed</source>
        <translation>Eintrag entfernt</translation>
    </message>
</context>
<context>
    <name>Replace</name>
    <message>
        <source>There is nothing to find.</source>
        <translation>Es gibt nichts zu suchen.</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Dieser reguläre Ausdruck ist nicht verwendbar: %1.</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression (\1 for a group)</source>
        <translation>Regulärer &amp;Ausdruck (\1 für eine Gruppe)</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>Nur ganze &amp;Wörter</translation>
    </message>
    <message>
        <source>Only the rows &amp;shown</source>
        <translation>Nur die angezeigten &amp;Zeilen</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Ersetzen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Vorher</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Nachher</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Ersetzen &amp;durch:</translation>
    </message>
</context>
<context>
    <name>RowFilter</name>
    <message>
        <source>missing</source>
        <translation>fehlende</translation>
    </message>
    <message>
        <source>untranslated</source>
        <translation>unübersetzte</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>veraltete</translation>
    </message>
    <message>
        <source>failing a check</source>
        <translation>Prüfung nicht bestanden</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>Prüfung %1</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Dieser reguläre Ausdruck ist nicht verwendbar: %1.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Open a folder of language files</source>
        <translation>Einen Ordner mit Sprachdateien öffnen</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Reading the language files…</source>
        <translation>Die Sprachdateien werden gelesen…</translation>
    </message>
    <message>
        <source>Replace in %1</source>
        <translation>Ersetzen in %1</translation>
    </message>
    <message>
        <source>Nothing to replace.</source>
        <translation>Nichts zu ersetzen.</translation>
    </message>
    <message>
        <source>%1 to replace.</source>
        <translation>Zu ersetzen: %1.</translation>
    </message>
    <message>
        <source>%1 replaced (one step of undo).</source>
        <translation>Ersetzt: %1 (ein Schritt zum Rückgängigmachen).</translation>
    </message>
    <message>
        <source> Not replaced:
</source>
        <translation> Nicht ersetzt:
</translation>
    </message>
    <message>
        <source>%1 has no value for this entry.</source>
        <translation>%1 hat keinen Wert für diesen Eintrag.</translation>
    </message>
    <message>
        <source>%1 refused: none can be replaced.</source>
        <translation>Abgelehnt: %1. Nichts kann ersetzt werden.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;langcompare --help&apos; for more information.</source>
        <translation>„langcompare --help“ gibt weitere Informationen.</translation>
    </message>
</context>
</TS>
