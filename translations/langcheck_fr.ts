<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>langcheck</name>
    <message>
        <source>Show this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>The reference file in FOLDER, or its path from FOLDER (../Default.isl). Default: %1 in any letter case, else the first of en_US, en-US, en, en_GB, en-GB, English (United States) (any extension) or Default.isl, in FOLDER, else in its parent folder. With another reference, %1 is checked like any language file.</source>
        <translation>Le fichier de référence dans FOLDER, ou son chemin depuis FOLDER (../Default.isl). Par défaut : %1 quelle que soit la casse, sinon le premier de en_US, en-US, en, en_GB, en-GB, English (United States) (toute extension) ou Default.isl, dans FOLDER, sinon dans son dossier parent. Avec une autre référence, %1 est vérifié comme tout fichier de langue.</translation>
    </message>
    <message>
        <source>The language files: the names in FOLDER that match GLOB (* ? [...], letter case ignored). Default: *.ini, or * and the reference&apos;s own extension (*.isl for Default.isl).</source>
        <translation>Les fichiers de langue : les noms dans FOLDER qui correspondent à GLOB (* ? [...], sans tenir compte de la casse). Par défaut : *.ini, ou * avec l’extension de la référence (*.isl pour Default.isl).</translation>
    </message>
    <message>
        <source>text (default); json: the same report as one JSON document; sarif: SARIF 2.1.0 for code scanning; github: GitHub Actions annotations; gitlab: GitLab Code Quality; junit: JUnit XML, a test suite per file.</source>
        <translation>text (par défaut) ; json : le même rapport en un document JSON ; sarif : SARIF 2.1.0 pour l’analyse de code ; github : annotations GitHub Actions ; gitlab : GitLab Code Quality ; junit : XML JUnit, une suite de tests par fichier.</translation>
    </message>
    <message>
        <source>Do not report the findings recorded in FILE (by --write-baseline), nor fail on them; recorded findings that are gone are listed as fixed.</source>
        <translation>Ne pas signaler les constats enregistrés dans FILE (par --write-baseline), ni échouer à cause d’eux ; les constats enregistrés qui ont disparu sont listés comme corrigés.</translation>
    </message>
    <message>
        <source>Record every finding of this run in FILE, for --baseline; the run then reports them as recorded.</source>
        <translation>Enregistrer chaque constat de cette exécution dans FILE, pour --baseline ; l’exécution les signale alors comme enregistrés.</translation>
    </message>
    <message>
        <source>Exit with 1 on: error (default), warning (and error) or never.</source>
        <translation>Sortir avec 1 pour : error (par défaut), warning (et error) ou never.</translation>
    </message>
    <message>
        <source>Also show the info findings and the notices about the run (such as why a check was not made).</source>
        <translation>Afficher aussi les constats d’information et les remarques sur l’exécution (par exemple pourquoi une vérification n’a pas été faite).</translation>
    </message>
    <message>
        <source>Load and check at most N language files at once (default: %1; 0: one per core). Fewer take less memory, more can be faster on many cores. With the outdated check in a git work tree, every file is read at once.</source>
        <translation>Charge et vérifie au plus N fichiers de langue à la fois (par défaut : %1 ; 0 : un par cœur). Moins prennent moins de mémoire, plus peuvent être plus rapides sur de nombreux cœurs. Avec la vérification outdated dans un arbre de travail git, tous les fichiers sont lus à la fois.</translation>
    </message>
    <message>
        <source>Show the version and exit.</source>
        <translation>Affiche la version et quitte.</translation>
    </message>
    <message>
        <source>Do not make CHECK; may be repeated or take a list: a,b.</source>
        <translation>Ne pas faire la vérification CHECK ; peut être répété ou prendre une liste : a,b.</translation>
    </message>
    <message>
        <source>Read every file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be repeated. Without it, %1 holds the same, separated by &quot;;&quot;; without either, a legacy code page of the locale counts, else the code page is detected.</source>
        <translation>Lire chaque fichier qui n’est pas en UTF-8 dans la page de codes NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...) ; avec FILE=NAME, ce fichier seulement. Peut être répété. Sans elle, %1 contient la même chose, séparée par &quot;;&quot; ; sans l’une ni l’autre, une ancienne page de codes de la locale compte, sinon la page de codes est détectée.</translation>
    </message>
    <message>
        <source>Checks the language files of FOLDER (default: the current folder) against the
reference %1: every &quot;*.ini&quot; file except the reference, in any letter case.
A folder without %1 has its reference found by another English name
(--reference says which), and its language files by the reference&apos;s extension.
Names of sections and keys match without regard to letter case, and of
duplicates the last one counts, as in the comparison window. Files are
reported in order of their names (letter case ignored).</source>
        <translation>Vérifie les fichiers de langue de FOLDER (par défaut : le dossier courant) par
rapport à la référence %1 : chaque fichier &quot;*.ini&quot; sauf la référence, quelle que
soit la casse. Dans un dossier sans %1, la référence est trouvée par un autre nom
anglais (--reference dit lequel), et les fichiers de langue par son extension.
Les noms de sections et de clés se correspondent sans tenir compte de la casse,
et des doublons le dernier compte, comme dans la fenêtre de comparaison. Les
fichiers sont signalés dans l’ordre de leurs noms (casse ignorée).</translation>
    </message>
    <message>
        <source>The folder to check.</source>
        <translation>Le dossier à vérifier.</translation>
    </message>
    <message>
        <source>Checks:</source>
        <translation>Vérifications :</translation>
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
        <translation>Chaque constat est une ligne FILE:LINE: SEVERITY: CHECK: SUBJECT: MESSAGE, où LINE est
la ligne dans FILE. Une entrée manquante n’a pas de ligne dans le fichier de langue :
elle est signalée à la ligne de la référence (FILE est la référence) et le message
nomme le fichier de langue. Chaque fichier de langue se termine par un résumé : les
entrées de la référence, combien sont traduites, manquantes, vides ou non traduites,
et la page de codes du fichier avec sa provenance (choisie, détectée, ou Windows-1252
par défaut quand rien n’a été trouvé). Les clés d’une section qu’une section suivante
du même nom masque ne sont pas signalées une à une : le constat de la section les couvre.
</translation>
    </message>
    <message>
        <source>Exit status: 0 no errors (warnings and info allowed; with --fail-on warning, no
warnings either; with --fail-on never, whatever was found), 1 errors found, 2 the
folder, the reference, a language file or the baseline could not be read (the message
goes to standard error), or the arguments were wrong. Findings recorded in the
baseline never fail the run.
</source>
        <translation>Code de sortie : 0 aucune erreur (avertissements et infos permis ; avec --fail-on
warning, aucun avertissement non plus ; avec --fail-on never, quoi qu’on ait trouvé),
1 erreurs trouvées, 2 le dossier, la référence, un fichier de langue ou la baseline
n’a pas pu être lu (le message va sur la sortie d’erreur), ou les arguments étaient
faux. Les constats enregistrés dans la baseline ne font jamais échouer l’exécution.
</translation>
    </message>
    <message>
        <source>Usage: </source>
        <translation>Utilisation : </translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options :</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Arguments :</translation>
    </message>
</context>
</TS>
