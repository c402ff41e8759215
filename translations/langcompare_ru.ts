<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>CellReview</name>
    <message>
        <source>Stale</source>
        <translation>Устарело</translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation>Переводы строк</translation>
    </message>
    <message>
        <source>. %1 missing</source>
        <translation>. Отсутствует: %1</translation>
    </message>
    <message>
        <source>, %1 stale</source>
        <translation>, устарело: %1</translation>
    </message>
    <message>
        <source>, %1 to check</source>
        <translation>, на проверку: %1</translation>
    </message>
    <message>
        <source>. history not read: </source>
        <translation>. История не прочитана: </translation>
    </message>
    <message>
        <source>, %1 missing</source>
        <translation>, отсутствует: %1</translation>
    </message>
</context>
<context>
    <name>CellSpelling</name>
    <message>
        <source>the %1 dictionary (%2)</source>
        <translation>словаре %1 (%2)</translation>
    </message>
    <message>
        <source>Spelling: %1 is not in %2</source>
        <translation>Орфография: %1 нет в %2</translation>
    </message>
    <message>
        <source>Spelling: %1 are not in %2</source>
        <translation>Орфография: %1 нет в %2</translation>
    </message>
    <message>
        <source>No suggestions for %1</source>
        <translation>Нет вариантов для %1</translation>
    </message>
    <message>
        <source>Suggestions for %1: %2</source>
        <translation>Варианты для %1: %2</translation>
    </message>
    <message>
        <source>. Spelling not checked: neither its name nor an entry such as LanguageName says its language (--spell NAME=LANG names it)</source>
        <translation>. Орфография не проверена: ни имя файла, ни запись вроде LanguageName не указывают язык (его задаёт --spell NAME=LANG)</translation>
    </message>
    <message>
        <source>. Spelling not checked: no dictionary for %1</source>
        <translation>. Орфография не проверена: нет словаря для %1</translation>
    </message>
    <message>
        <source>. Spelling not checked: the dictionary cannot be read: %1</source>
        <translation>. Орфография не проверена: не удаётся прочитать словарь: %1</translation>
    </message>
</context>
<context>
    <name>ChooseLanguage</name>
    <message>
        <source>Choose language</source>
        <translation>Выбор языка</translation>
    </message>
    <message>
        <source>First language</source>
        <translation>Первый язык</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Second language</source>
        <translation>Второй язык</translation>
    </message>
</context>
<context>
    <name>CloseQuery</name>
    <message>
        <source>File %1 is changed! do you wish save them?</source>
        <translation>Файл %1 изменён! Сохранить его?</translation>
    </message>
    <message>
        <source>File %1 is read only! do you wish save them?</source>
        <translation>Файл %1 доступен только для чтения! Сохранить его?</translation>
    </message>
    <message>
        <source>File %1 was changed by another program after it was opened. Overwrite it with your edits?</source>
        <translation>Файл %1 был изменён другой программой после открытия. Перезаписать его вашими правками?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Displays this help.</source>
        <translation>Показывает эту справку.</translation>
    </message>
    <message>
        <source>Displays the version.</source>
        <translation>Показывает версию.</translation>
    </message>
    <message>
        <source>Without FOLDER or FILE, ask for the folder in a folder dialog first.</source>
        <translation>Без FOLDER или FILE сначала запросить папку в диалоге выбора папки.</translation>
    </message>
    <message>
        <source>Read every language file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be given more than once. Without it the code page is detected. LANGCOMPARE_ENCODING holds the same, separated by &quot;;&quot;, for a start from the desktop.</source>
        <translation>Читать каждый языковой файл не в UTF-8 в кодовой странице NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); с FILE=NAME — только этот файл. Можно указать несколько раз. Без этого параметра кодовая страница определяется автоматически. LANGCOMPARE_ENCODING содержит то же самое через «;» для запуска с рабочего стола.</translation>
    </message>
    <message>
        <source>Compares language files (INI) side by side with the reference English.ini,
marks missing and changed values, and saves the files you edit.</source>
        <translation>Сравнивает языковые файлы (INI) рядом с эталоном English.ini,
отмечает отсутствующие и изменённые значения и сохраняет отредактированные файлы.</translation>
    </message>
    <message>
        <source>The folder of language files to work in, or a language file (FILE.ini) in it, picked as the first language. Without it, the current folder.</source>
        <translation>Папка с языковыми файлами для работы или языковой файл (FILE.ini) в ней, выбранный первым языком. Без него — текущая папка.</translation>
    </message>
    <message>
        <source>only one folder or language file can be opened (got &quot;%1&quot; and &quot;%2&quot;)</source>
        <translation>можно открыть только одну папку или один языковой файл (указаны «%1» и «%2»)</translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation>имя папки пусто</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation>не удаётся открыть «%1»: %2</translation>
    </message>
    <message>
        <source>there is no folder or file &quot;%1&quot;</source>
        <translation>нет ни папки, ни файла «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language file (*.ini): give its folder, or a language file in it</source>
        <translation>«%1» не является языковым файлом (*.ini): укажите его папку или языковой файл в ней</translation>
    </message>
    <message>
        <source>cannot read the folder &quot;%1&quot;: %2</source>
        <translation>не удаётся прочитать папку «%1»: %2</translation>
    </message>
    <message>
        <source>The reference file: a name in the folder, or a path (../Default.isl). Without it, English.ini, else en_US, en-US, en, en_GB, en-GB, English (United States) or Default.isl, in the folder or its parent.</source>
        <translation>Файл эталона: имя в папке или путь (../Default.isl). Без него — English.ini, иначе en_US, en-US, en, en_GB, en-GB, English (United States) или Default.isl в папке или в её родительской папке.</translation>
    </message>
    <message>
        <source>The language files to offer (default *.ini, or the reference&apos;s extension: *.isl).</source>
        <translation>Предлагаемые языковые файлы (по умолчанию *.ini или расширение эталона: *.isl).</translation>
    </message>
    <message>
        <source>Spell the language file NAME in the language LANG (da, da_DK) when neither its name nor an entry such as LanguageName or LanguageID says its language. May be given more than once.</source>
        <translation>Проверять орфографию языкового файла NAME на языке LANG (da, da_DK), если ни его имя, ни запись вроде LanguageName или LanguageID не указывают его язык. Можно указать несколько раз.</translation>
    </message>
    <message>
        <source>--reference: the name is empty</source>
        <translation>--reference: имя пусто</translation>
    </message>
    <message>
        <source>--files: the pattern is empty</source>
        <translation>--files: шаблон пуст</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>chosen</source>
        <translation>выбрана</translation>
    </message>
    <message>
        <source>from .gitattributes</source>
        <translation>из .gitattributes</translation>
    </message>
    <message>
        <source>declared in the file</source>
        <translation>объявлена в файле</translation>
    </message>
    <message>
        <source>detected</source>
        <translation>определена автоматически</translation>
    </message>
    <message>
        <source>default</source>
        <translation>по умолчанию</translation>
    </message>
    <message>
        <source> or </source>
        <translation> или </translation>
    </message>
    <message>
        <source>The text cannot be saved in %1: </source>
        <translation>Текст нельзя сохранить в %1: </translation>
    </message>
    <message>
        <source>a value cannot hold a line break.</source>
        <translation>значение не может содержать перевод строки.</translation>
    </message>
    <message>
        <source>its encoding (%1) has no character for “%2”.</source>
        <translation>в его кодировке (%1) нет символа «%2».</translation>
    </message>
    <message>
        <source>“�” stands for bytes that its encoding (%1) does not define, and next to the new text they would read as other characters. Delete “�” to change this value.</source>
        <translation>«�» обозначает байты, которые его кодировка (%1) не определяет, и рядом с новым текстом они читались бы как другие символы. Удалите «�», чтобы изменить это значение.</translation>
    </message>
    <message>
        <source>its encoding (%1) cannot hold it.</source>
        <translation>его кодировка (%1) не может его представить.</translation>
    </message>
    <message>
        <source>This row shows no entry: there is nothing to edit here.</source>
        <translation>В этой строке нет записи: здесь нечего редактировать.</translation>
    </message>
    <message>
        <source>Search done.</source>
        <translation>Поиск завершён.</translation>
    </message>
    <message>
        <source>The value changed after the preview: it was not replaced.</source>
        <translation>Значение изменилось после предпросмотра: оно не заменено.</translation>
    </message>
</context>
<context>
    <name>DetailPane</name>
    <message>
        <source>Details</source>
        <translation>Подробности</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Ключ</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Эталон</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Комментарии</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Замечания</translation>
    </message>
    <message>
        <source>Alt+%1: %2</source>
        <translation>Alt+%1: %2</translation>
    </message>
    <message>
        <source>Ctrl+%1: %2% alike</source>
        <translation>Ctrl+%1: сходство %2%</translation>
    </message>
    <message>
        <source>Before: no such entry</source>
        <translation>Прежде: такой записи не было</translation>
    </message>
    <message>
        <source>Before: empty</source>
        <translation>Прежде: пусто</translation>
    </message>
    <message>
        <source>Before: %1</source>
        <translation>Прежде: %1</translation>
    </message>
    <message>
        <source>Reference changed</source>
        <translation>Эталон изменён</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Stream write error</source>
        <translation>Ошибка записи в поток</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Не удаётся открыть файл %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Не удаётся создать файл %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Неизвестная ошибка</translation>
    </message>
    <message>
        <source>Cannot open file %1: it is a UTF-32 text file, not an 8-bit language file</source>
        <translation>Не удаётся открыть файл %1: это текстовый файл UTF-32, а не 8-битный языковой файл</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Filter:</source>
        <translation>Фильтр:</translation>
    </message>
    <message>
        <source>text, or /regular expression</source>
        <translation>текст или /регулярное выражение</translation>
    </message>
    <message>
        <source>all rows</source>
        <translation>все строки</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Очистить фильтр</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Найти</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Что искать:</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Направление</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Вверх</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>В&amp;низ</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>Только слово &amp;целиком</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>Найти &amp;далее</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: there is no state folder (%1). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Несохранённые правки нельзя сохранить для восстановления после сбоя: нет папки состояния (%1). Редактирование продолжается; сохраните работу сочетанием Ctrl+S.</translation>
    </message>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: the journal %1 cannot be written (%2). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Несохранённые правки нельзя сохранить для восстановления после сбоя: не удаётся записать журнал %1 (%2). Редактирование продолжается; сохраните работу сочетанием Ctrl+S.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Нет</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Прервать</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>П&amp;овторить</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>П&amp;ропустить</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Все</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Н&amp;ет для всех</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Д&amp;а для всех</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Предупреждение</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Информация</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Подтверждение</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Notice</source>
        <translation>Уведомление</translation>
    </message>
    <message>
        <source>Close the notice</source>
        <translation>Закрыть уведомление</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 из %2</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 cannot be opened in this folder</source>
        <translation>%1 не удаётся открыть в этой папке</translation>
    </message>
    <message>
        <source>%1 unsaved edits</source>
        <translation>Несохранённые правки (%1)</translation>
    </message>
    <message>
        <source>Unsaved edits</source>
        <translation>Несохранённые правки</translation>
    </message>
    <message>
        <source>%1 from %2 cannot be recovered now: %3. They are kept and offered again at the next start.</source>
        <translation>%1 от %2 сейчас восстановить нельзя: %3. Они сохранены и будут предложены снова при следующем запуске.</translation>
    </message>
    <message>
        <source>Recover %1 unsaved edits from %2?</source>
        <translation>Восстановить несохранённые правки (%1) от %2?</translation>
    </message>
    <message>
        <source>

Changed by another program since: %1. The edits of %2 are not applied; each is shown in its cell&apos;s tooltip.</source>
        <translation>

С тех пор изменены другой программой: %1. Правки %2 не применяются; каждая показана во всплывающей подсказке своей ячейки.</translation>
    </message>
    <message>
        <source>this file</source>
        <translation>этого файла</translation>
    </message>
    <message>
        <source>these files</source>
        <translation>этих файлов</translation>
    </message>
    <message>
        <source>Unsaved edit recovered from %1, not applied: %2 was changed by another program since.
The edit: %3</source>
        <translation>Несохранённая правка от %1 восстановлена, но не применена: %2 с тех пор изменён другой программой.
Правка: %3</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>«%1»</translation>
    </message>
    <message>
        <source>the entry removed</source>
        <translation>удаление записи</translation>
    </message>
</context>
<context>
    <name>Replace</name>
    <message>
        <source>There is nothing to find.</source>
        <translation>Нечего искать.</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Это регулярное выражение нельзя использовать: %1.</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Замена</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression (\1 for a group)</source>
        <translation>&amp;Регулярное выражение (\1 — группа)</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>&amp;Учитывать регистр</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>Только &amp;целые слова</translation>
    </message>
    <message>
        <source>Only the rows &amp;shown</source>
        <translation>Только по&amp;казанные строки</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Просмотр</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Заменить</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Запись</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>До</translation>
    </message>
    <message>
        <source>After</source>
        <translation>После</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Найти:</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Заменить н&amp;а:</translation>
    </message>
</context>
<context>
    <name>RowFilter</name>
    <message>
        <source>missing</source>
        <translation>отсутствующие</translation>
    </message>
    <message>
        <source>untranslated</source>
        <translation>непереведённые</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>устаревшие</translation>
    </message>
    <message>
        <source>failing a check</source>
        <translation>не прошедшие проверку</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>проверка %1</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Это регулярное выражение нельзя использовать: %1.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Open a folder of language files</source>
        <translation>Открыть папку с языковыми файлами</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <source>Reading the language files…</source>
        <translation>Чтение языковых файлов…</translation>
    </message>
    <message>
        <source>Replace in %1</source>
        <translation>Замена в %1</translation>
    </message>
    <message>
        <source>Nothing to replace.</source>
        <translation>Нечего заменять.</translation>
    </message>
    <message>
        <source>%1 to replace.</source>
        <translation>К замене: %1.</translation>
    </message>
    <message>
        <source>%1 replaced (one step of undo).</source>
        <translation>Заменено: %1 (отменяется одним шагом).</translation>
    </message>
    <message>
        <source> Not replaced:
</source>
        <translation> Не заменено:
</translation>
    </message>
    <message>
        <source>%1 has no value for this entry.</source>
        <translation>В %1 нет значения для этой записи.</translation>
    </message>
    <message>
        <source>%1 refused: none can be replaced.</source>
        <translation>Отклонено: %1. Заменить нечего.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;langcompare --help&apos; for more information.</source>
        <translation>Подробнее: «langcompare --help».</translation>
    </message>
</context>
</TS>
