<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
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
    <name>Startup</name>
    <message>
        <source>Open a folder of language files</source>
        <translation>Открыть папку с языковыми файлами</translation>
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
