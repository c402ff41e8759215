<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>CellReview</name>
    <message>
        <source>Stale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. %1 missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 stale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 to check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. history not read: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, %1 missing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CellSpelling</name>
    <message>
        <source>the %1 dictionary (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling: %1 is not in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spelling: %1 are not in %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No suggestions for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Suggestions for %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Spelling not checked: neither its name nor an entry such as LanguageName says its language (--spell NAME=LANG names it)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Spelling not checked: no dictionary for %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>. Spelling not checked: the dictionary cannot be read: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChooseLanguage</name>
    <message>
        <source>Choose language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CloseQuery</name>
    <message>
        <source>File %1 is changed! do you wish save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 is read only! do you wish save them?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File %1 was changed by another program after it was opened. Overwrite it with your edits?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Displays this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays the version.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Without FOLDER or FILE, ask for the folder in a folder dialog first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read every language file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be given more than once. Without it the code page is detected. LANGCOMPARE_ENCODING holds the same, separated by &quot;;&quot;, for a start from the desktop.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Compares language files (INI) side by side with the reference English.ini,
marks missing and changed values, and saves the files you edit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder of language files to work in, or a language file (FILE.ini) in it, picked as the first language. Without it, the current folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only one folder or language file can be opened (got &quot;%1&quot; and &quot;%2&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>there is no folder or file &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language file (*.ini): give its folder, or a language file in it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot read the folder &quot;%1&quot;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The reference file: a name in the folder, or a path (../Default.isl). Without it, English.ini, else en_US, en-US, en, en_GB, en-GB, English (United States) or Default.isl, in the folder or its parent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language files to offer (default *.ini, or the reference&apos;s extension: *.isl).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spell the language file NAME in the language LANG (da, da_DK) when neither its name nor an entry such as LanguageName or LanguageID says its language. May be given more than once.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--reference: the name is empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--files: the pattern is empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>chosen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from .gitattributes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>declared in the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>detected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> or </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The text cannot be saved in %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a value cannot hold a line break.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its encoding (%1) has no character for “%2”.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“�” stands for bytes that its encoding (%1) does not define, and next to the new text they would read as other characters. Delete “�” to change this value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>its encoding (%1) cannot hold it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This row shows no entry: there is nothing to edit here.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The value changed after the preview: it was not replaced.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DetailPane</name>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Key</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comments</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Findings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alt+%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+%1: %2% alike</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before: no such entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before: empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reference changed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Stream write error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open file %1: it is a UTF-32 text file, not an 8-bit language file</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Filter:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>text, or /regular expression</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>all rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Direction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: there is no state folder (%1). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: the journal %1 cannot be written (%2). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Notice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the notice</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>%1 of %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 cannot be opened in this folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 unsaved edits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved edits</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 from %2 cannot be recovered now: %3. They are kept and offered again at the next start.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover %1 unsaved edits from %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>

Changed by another program since: %1. The edits of %2 are not applied; each is shown in its cell&apos;s tooltip.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>this file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>these files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved edit recovered from %1, not applied: %2 was changed by another program since.
The edit: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the entry removed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Replace</name>
    <message>
        <source>There is nothing to find.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regular e&amp;xpression (\1 for a group)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only the rows &amp;shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Entry</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Before</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>After</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RowFilter</name>
    <message>
        <source>missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>untranslated</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>stale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>failing a check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Open a folder of language files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Insert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the language files…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace in %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing to replace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 to replace.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 replaced (one step of undo).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Not replaced:
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has no value for this entry.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 refused: none can be replaced.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;langcompare --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
