<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>langcheck</name>
    <message>
        <source>Show this help.</source>
        <translation>Показать эту справку.</translation>
    </message>
    <message>
        <source>The reference file in FOLDER, or its path from FOLDER (../Default.isl). Default: %1 in any letter case, else the first of en_US, en-US, en, en_GB, en-GB, English (United States) (any extension) or Default.isl, in FOLDER, else in its parent folder. With another reference, %1 is checked like any language file.</source>
        <translation>Файл-образец в FOLDER или путь к нему от FOLDER (../Default.isl). По умолчанию: %1 в любом регистре, иначе первый из en_US, en-US, en, en_GB, en-GB, English (United States) (с любым расширением) или Default.isl в FOLDER, иначе в его родительской папке. При другом образце %1 проверяется как любой языковой файл.</translation>
    </message>
    <message>
        <source>The language files: the names in FOLDER that match GLOB (* ? [...], letter case ignored). Default: *.ini, or * and the reference&apos;s own extension (*.isl for Default.isl).</source>
        <translation>Языковые файлы: имена в FOLDER, подходящие под GLOB (* ? [...], без учёта регистра). По умолчанию: *.ini или * с расширением образца (*.isl для Default.isl).</translation>
    </message>
    <message>
        <source>text (default); json: the same report as one JSON document; sarif: SARIF 2.1.0 for code scanning; github: GitHub Actions annotations; gitlab: GitLab Code Quality; junit: JUnit XML, a test suite per file.</source>
        <translation>text (по умолчанию); json: тот же отчёт одним документом JSON; sarif: SARIF 2.1.0 для сканирования кода; github: аннотации GitHub Actions; gitlab: GitLab Code Quality; junit: JUnit XML, по набору тестов на файл.</translation>
    </message>
    <message>
        <source>Do not report the findings recorded in FILE (by --write-baseline), nor fail on them; recorded findings that are gone are listed as fixed.</source>
        <translation>Не сообщать о замечаниях, записанных в FILE (с --write-baseline), и не завершаться из-за них ошибкой; исчезнувшие записанные замечания перечисляются как исправленные.</translation>
    </message>
    <message>
        <source>Record every finding of this run in FILE, for --baseline; the run then reports them as recorded.</source>
        <translation>Записать каждое замечание этого запуска в FILE для --baseline; запуск затем сообщает о них как о записанных.</translation>
    </message>
    <message>
        <source>Exit with 1 on: error (default), warning (and error) or never.</source>
        <translation>Завершаться с кодом 1 при: error (по умолчанию), warning (и error) или never.</translation>
    </message>
    <message>
        <source>Also show the info findings and the notices about the run (such as why a check was not made).</source>
        <translation>Показывать также информационные замечания и сведения о запуске (например, почему проверка не выполнялась).</translation>
    </message>
    <message>
        <source>Load and check at most N language files at once (default: %1; 0: one per core). Fewer take less memory, more can be faster on many cores. With the outdated check in a git work tree, every file is read at once.</source>
        <translation>Загружать и проверять не более N языковых файлов одновременно (по умолчанию: %1; 0: по одному на ядро). Меньше — меньше памяти, больше — может быть быстрее на многих ядрах. С проверкой outdated в рабочем дереве git все файлы читаются сразу.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Показать версию и выйти.</translation>
    </message>
    <message>
        <source>Do not make CHECK; may be repeated or take a list: a,b.</source>
        <translation>Не выполнять проверку CHECK; можно повторять или указать список: a,b.</translation>
    </message>
    <message>
        <source>Read every file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be repeated. Without it, %1 holds the same, separated by &quot;;&quot;; without either, a legacy code page of the locale counts, else the code page is detected.</source>
        <translation>Читать каждый файл не в UTF-8 в кодовой странице NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); с FILE=NAME — только этот файл. Можно повторять. Без этого параметра %1 содержит то же, через &quot;;&quot;; без обоих учитывается устаревшая кодовая страница локали, иначе кодовая страница определяется автоматически.</translation>
    </message>
    <message>
        <source>Checks the language files of FOLDER (default: the current folder) against the
reference %1: every &quot;*.ini&quot; file except the reference, in any letter case.
A folder without %1 has its reference found by another English name
(--reference says which), and its language files by the reference&apos;s extension.
Names of sections and keys match without regard to letter case, and of
duplicates the last one counts, as in the comparison window. Files are
reported in order of their names (letter case ignored).</source>
        <translation>Проверяет языковые файлы папки FOLDER (по умолчанию: текущая папка) по образцу
%1: каждый файл &quot;*.ini&quot;, кроме образца, в любом регистре.
В папке без %1 образец ищется по другому английскому имени (--reference
указывает какому), а языковые файлы — по расширению образца.
Имена разделов и ключей сравниваются без учёта регистра, а из дубликатов
учитывается последний, как в окне сравнения. Файлы перечисляются в порядке
их имён (без учёта регистра).</translation>
    </message>
    <message>
        <source>The folder to check.</source>
        <translation>Проверяемая папка.</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Проверки:</translation>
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
        <translation>Каждое замечание — одна строка FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, где LINE —
строка в FILE. У отсутствующей записи нет строки в языковом файле: о ней сообщается
по строке образца (FILE — образец), а сообщение называет языковой файл.
Каждый языковой файл завершается сводкой: записи образца, сколько переведено,
отсутствует, пусто или не переведено, и кодовая страница файла с её источником
(выбрана, определена или Windows-1252 по умолчанию, если ничего не найдено).
О ключах раздела, который скрыт более поздним разделом с тем же именем, не
сообщается по одному: их покрывает замечание о разделе.
</translation>
    </message>
    <message>
        <source>Exit status: 0 no errors (warnings and info allowed; with --fail-on warning, no
warnings either; with --fail-on never, whatever was found), 1 errors found, 2 the
folder, the reference, a language file or the baseline could not be read (the message
goes to standard error), or the arguments were wrong. Findings recorded in the
baseline never fail the run.
</source>
        <translation>Код возврата: 0 ошибок нет (предупреждения и сведения допустимы; с --fail-on warning —
и предупреждений нет; с --fail-on never — что бы ни нашлось), 1 найдены ошибки, 2 не
удалось прочитать папку, образец, языковой файл или baseline (сообщение выводится в
стандартный поток ошибок) или аргументы неверны. Замечания, записанные в baseline,
никогда не приводят к ошибке запуска.
</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Использование: </translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Параметры:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Аргументы:</translation>
    </message>
</context>
</TS>
