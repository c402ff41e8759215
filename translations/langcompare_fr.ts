<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CellReview</name>
    <message>
        <source>Stale</source>
        <translation>Périmé</translation>
    </message>
    <message>
        <source>Line breaks</source>
        <translation>Sauts de ligne</translation>
    </message>
    <message>
        <source>. %1 missing</source>
        <translation>. Manquantes : %1</translation>
    </message>
    <message>
        <source>, %1 stale</source>
        <translation>, périmées : %1</translation>
    </message>
    <message>
        <source>, %1 to check</source>
        <translation>, à vérifier : %1</translation>
    </message>
    <message>
        <source>. history not read: </source>
        <translation>. Historique non lu : </translation>
    </message>
    <message>
        <source>, %1 missing</source>
        <translation>, manquantes : %1</translation>
    </message>
</context>
<context>
    <name>CellSpelling</name>
    <message>
        <source>the %1 dictionary (%2)</source>
        <translation>le dictionnaire %1 (%2)</translation>
    </message>
    <message>
        <source>Spelling: %1 is not in %2</source>
        <translation>Orthographe : %1 n’est pas dans %2</translation>
    </message>
    <message>
        <source>Spelling: %1 are not in %2</source>
        <translation>Orthographe : %1 ne sont pas dans %2</translation>
    </message>
    <message>
        <source>No suggestions for %1</source>
        <translation>Aucune suggestion pour %1</translation>
    </message>
    <message>
        <source>Suggestions for %1: %2</source>
        <translation>Suggestions pour %1 : %2</translation>
    </message>
    <message>
        <source>. Spelling not checked: neither its name nor an entry such as LanguageName says its language (--spell NAME=LANG names it)</source>
        <translation>. Orthographe non vérifiée : ni le nom du fichier ni une entrée comme LanguageName n’indique la langue (--spell NAME=LANG l’indique)</translation>
    </message>
    <message>
        <source>. Spelling not checked: no dictionary for %1</source>
        <translation>. Orthographe non vérifiée : aucun dictionnaire pour %1</translation>
    </message>
    <message>
        <source>. Spelling not checked: the dictionary cannot be read: %1</source>
        <translation>. Orthographe non vérifiée : le dictionnaire ne peut pas être lu : %1</translation>
    </message>
</context>
<context>
    <name>ChooseLanguage</name>
    <message>
        <source>Choose language</source>
        <translation>Choisir la langue</translation>
    </message>
    <message>
        <source>First language</source>
        <translation>Première langue</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Second language</source>
        <translation>Deuxième langue</translation>
    </message>
</context>
<context>
    <name>CloseQuery</name>
    <message>
        <source>File %1 is changed! do you wish save them?</source>
        <translation>Le fichier %1 a été modifié ! Voulez-vous l’enregistrer ?</translation>
    </message>
    <message>
        <source>File %1 is read only! do you wish save them?</source>
        <translation>Le fichier %1 est en lecture seule ! Voulez-vous l’enregistrer ?</translation>
    </message>
    <message>
        <source>File %1 was changed by another program after it was opened. Overwrite it with your edits?</source>
        <translation>Le fichier %1 a été modifié par un autre programme après son ouverture. L’écraser avec vos modifications ?</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Displays this help.</source>
        <translation>Affiche cette aide.</translation>
    </message>
    <message>
        <source>Displays the version.</source>
        <translation>Affiche la version.</translation>
    </message>
    <message>
        <source>Without FOLDER or FILE, ask for the folder in a folder dialog first.</source>
        <translation>Sans FOLDER ni FILE, demander d’abord le dossier dans une boîte de dialogue.</translation>
    </message>
    <message>
        <source>Read every language file that is not UTF-8 in the code page NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...); with FILE=NAME, only that file. May be given more than once. Without it the code page is detected. LANGCOMPARE_ENCODING holds the same, separated by &quot;;&quot;, for a start from the desktop.</source>
        <translation>Lire chaque fichier de langue qui n’est pas en UTF-8 dans la page de code NAME (windows-1251, koi8-r, iso-8859-2, shift_jis, ...) ; avec FILE=NAME, ce fichier seulement. Peut être donnée plusieurs fois. Sans elle, la page de code est détectée. LANGCOMPARE_ENCODING contient la même chose, séparée par « ; », pour un lancement depuis le bureau.</translation>
    </message>
    <message>
        <source>Compares language files (INI) side by side with the reference English.ini,
marks missing and changed values, and saves the files you edit.</source>
        <translation>Compare côte à côte des fichiers de langue (INI) avec la référence English.ini,
marque les valeurs manquantes et modifiées, et enregistre les fichiers modifiés.</translation>
    </message>
    <message>
        <source>The folder of language files to work in, or a language file (FILE.ini) in it, picked as the first language. Without it, the current folder.</source>
        <translation>Le dossier de fichiers de langue où travailler, ou un fichier de langue (FILE.ini) de ce dossier, choisi comme première langue. Sans lui, le dossier courant.</translation>
    </message>
    <message>
        <source>only one folder or language file can be opened (got &quot;%1&quot; and &quot;%2&quot;)</source>
        <translation>un seul dossier ou fichier de langue peut être ouvert (reçu « %1 » et « %2 »)</translation>
    </message>
    <message>
        <source>the folder name is empty</source>
        <translation>le nom du dossier est vide</translation>
    </message>
    <message>
        <source>cannot open &quot;%1&quot;: %2</source>
        <translation>impossible d’ouvrir « %1 » : %2</translation>
    </message>
    <message>
        <source>there is no folder or file &quot;%1&quot;</source>
        <translation>il n’y a ni dossier ni fichier « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a language file (*.ini): give its folder, or a language file in it</source>
        <translation>« %1 » n’est pas un fichier de langue (*.ini) : donnez son dossier, ou un fichier de langue de ce dossier</translation>
    </message>
    <message>
        <source>cannot read the folder &quot;%1&quot;: %2</source>
        <translation>impossible de lire le dossier « %1 » : %2</translation>
    </message>
    <message>
        <source>The reference file: a name in the folder, or a path (../Default.isl). Without it, English.ini, else en_US, en-US, en, en_GB, en-GB, English (United States) or Default.isl, in the folder or its parent.</source>
        <translation>Le fichier de référence : un nom dans le dossier, ou un chemin (../Default.isl). Sans lui, English.ini, sinon en_US, en-US, en, en_GB, en-GB, English (United States) ou Default.isl, dans le dossier ou son dossier parent.</translation>
    </message>
    <message>
        <source>The language files to offer (default *.ini, or the reference&apos;s extension: *.isl).</source>
        <translation>Les fichiers de langue à proposer (par défaut *.ini, ou l’extension de la référence : *.isl).</translation>
    </message>
    <message>
        <source>Spell the language file NAME in the language LANG (da, da_DK) when neither its name nor an entry such as LanguageName or LanguageID says its language. May be given more than once.</source>
        <translation>Vérifier l’orthographe du fichier de langue NAME dans la langue LANG (da, da_DK) quand ni son nom ni une entrée comme LanguageName ou LanguageID n’indique sa langue. Peut être donnée plusieurs fois.</translation>
    </message>
    <message>
        <source>--reference: the name is empty</source>
        <translation>--reference : le nom est vide</translation>
    </message>
    <message>
        <source>--files: the pattern is empty</source>
        <translation>--files : le motif est vide</translation>
    </message>
</context>
<context>
    <name>Comparison</name>
    <message>
        <source>chosen</source>
        <translation>choisie</translation>
    </message>
    <message>
        <source>from .gitattributes</source>
        <translation>depuis .gitattributes</translation>
    </message>
    <message>
        <source>declared in the file</source>
        <translation>déclarée dans le fichier</translation>
    </message>
    <message>
        <source>detected</source>
        <translation>détectée</translation>
    </message>
    <message>
        <source>default</source>
        <translation>par défaut</translation>
    </message>
    <message>
        <source> or </source>
        <translation> ou </translation>
    </message>
    <message>
        <source>The text cannot be saved in %1: </source>
        <translation>Le texte ne peut pas être enregistré dans %1 : </translation>
    </message>
    <message>
        <source>a value cannot hold a line break.</source>
        <translation>une valeur ne peut pas contenir de saut de ligne.</translation>
    </message>
    <message>
        <source>its encoding (%1) has no character for “%2”.</source>
        <translation>son encodage (%1) n’a pas de caractère pour « %2 ».</translation>
    </message>
    <message>
        <source>“�” stands for bytes that its encoding (%1) does not define, and next to the new text they would read as other characters. Delete “�” to change this value.</source>
        <translation>« � » représente des octets que son encodage (%1) ne définit pas, et à côté du nouveau texte ils se liraient comme d’autres caractères. Supprimez « � » pour modifier cette valeur.</translation>
    </message>
    <message>
        <source>its encoding (%1) cannot hold it.</source>
        <translation>son encodage (%1) ne peut pas le représenter.</translation>
    </message>
    <message>
        <source>This row shows no entry: there is nothing to edit here.</source>
        <translation>Cette ligne n’affiche aucune entrée : il n’y a rien à modifier ici.</translation>
    </message>
    <message>
        <source>Search done.</source>
        <translation>Recherche terminée.</translation>
    </message>
    <message>
        <source>The value changed after the preview: it was not replaced.</source>
        <translation>La valeur a changé après l’aperçu : elle n’a pas été remplacée.</translation>
    </message>
</context>
<context>
    <name>DetailPane</name>
    <message>
        <source>Details</source>
        <translation>Détails</translation>
    </message>
    <message>
        <source>Key</source>
        <translation>Clé</translation>
    </message>
    <message>
        <source>Reference</source>
        <translation>Référence</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Commentaires</translation>
    </message>
    <message>
        <source>Findings</source>
        <translation>Constats</translation>
    </message>
    <message>
        <source>Alt+%1: %2</source>
        <translation>Alt+%1 : %2</translation>
    </message>
    <message>
        <source>Ctrl+%1: %2% alike</source>
        <translation>Ctrl+%1 : similaire à %2 %</translation>
    </message>
    <message>
        <source>Before: no such entry</source>
        <translation>Avant : aucune entrée de ce nom</translation>
    </message>
    <message>
        <source>Before: empty</source>
        <translation>Avant : vide</translation>
    </message>
    <message>
        <source>Before: %1</source>
        <translation>Avant : %1</translation>
    </message>
    <message>
        <source>Reference changed</source>
        <translation>Référence modifiée</translation>
    </message>
</context>
<context>
    <name>ErrorBox</name>
    <message>
        <source>Stream write error</source>
        <translation>Erreur d’écriture du flux</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d’ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
    <message>
        <source>Cannot open file %1: it is a UTF-32 text file, not an 8-bit language file</source>
        <translation>Impossible d’ouvrir le fichier %1 : c’est un fichier texte UTF-32, pas un fichier de langue 8 bits</translation>
    </message>
</context>
<context>
    <name>FilterBar</name>
    <message>
        <source>Filter:</source>
        <translation>Filtre :</translation>
    </message>
    <message>
        <source>text, or /regular expression</source>
        <translation>texte, ou /expression régulière</translation>
    </message>
    <message>
        <source>all rows</source>
        <translation>toutes les lignes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Clear filter</source>
        <translation>Effacer le filtre</translation>
    </message>
</context>
<context>
    <name>FindDialog</name>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Fi&amp;nd what:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Vers le &amp;haut</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>Vers le &amp;bas</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>Match &amp;whole word only</source>
        <translation>&amp;Mot entier uniquement</translation>
    </message>
    <message>
        <source>&amp;Find Next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: there is no state folder (%1). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Les modifications non enregistrées ne peuvent pas être conservées pour une récupération après un plantage : il n’y a pas de dossier d’état (%1). L’édition continue ; enregistrez avec Ctrl+S pour garder votre travail.</translation>
    </message>
    <message>
        <source>Unsaved edits cannot be kept for recovery after a crash: the journal %1 cannot be written (%2). Editing goes on; save with Ctrl+S to keep your work.</source>
        <translation>Les modifications non enregistrées ne peuvent pas être conservées pour une récupération après un plantage : le journal %1 ne peut pas être écrit (%2). L’édition continue ; enregistrez avec Ctrl+S pour garder votre travail.</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Oui</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Non</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Abort</source>
        <translation>&amp;Abandonner</translation>
    </message>
    <message>
        <source>&amp;Retry</source>
        <translation>&amp;Réessayer</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorer</translation>
    </message>
    <message>
        <source>&amp;All</source>
        <translation>&amp;Tout</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translation>Non à to&amp;ut</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translation>Oui à tout (&amp;Y)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Notice</source>
        <translation>Avis</translation>
    </message>
    <message>
        <source>Close the notice</source>
        <translation>Fermer l’avis</translation>
    </message>
</context>
<context>
    <name>ProgressWindow</name>
    <message>
        <source>%1 of %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>Recovery</name>
    <message>
        <source>%1 cannot be opened in this folder</source>
        <translation>%1 ne peut pas être ouvert dans ce dossier</translation>
    </message>
    <message>
        <source>%1 unsaved edits</source>
        <translation>%1 modifications non enregistrées</translation>
    </message>
    <message>
        <source>Unsaved edits</source>
        <translation>Les modifications non enregistrées</translation>
    </message>
    <message>
        <source>%1 from %2 cannot be recovered now: %3. They are kept and offered again at the next start.</source>
        <translation>%1 du %2 ne peuvent pas être récupérées maintenant : %3. Elles sont conservées et seront proposées à nouveau au prochain démarrage.</translation>
    </message>
    <message>
        <source>Recover %1 unsaved edits from %2?</source>
        <translation>Récupérer %1 modifications non enregistrées du %2 ?</translation>
    </message>
    <message>
        <source>

Changed by another program since: %1. The edits of %2 are not applied; each is shown in its cell&apos;s tooltip.</source>
        <translation>

Modifiés depuis par un autre programme : %1. Les modifications de %2 ne sont pas appliquées ; chacune est affichée dans l’infobulle de sa cellule.</translation>
    </message>
    <message>
        <source>this file</source>
        <translation>ce fichier</translation>
    </message>
    <message>
        <source>these files</source>
        <translation>ces fichiers</translation>
    </message>
    <message>
        <source>Unsaved edit recovered from %1, not applied: %2 was changed by another program since.
The edit: %3</source>
        <translation>Modification non enregistrée du %1 récupérée, non appliquée : %2 a été modifié depuis par un autre programme.
La modification : %3</translation>
    </message>
    <message>
        <source>“%1”</source>
        <translation>« %1 »</translation>
    </message>
    <message>
        <source>the entry removed</source>
        <translation>l’entrée supprimée</translation>
    </message>
</context>
<context>
    <name>Replace</name>
    <message>
        <source>There is nothing to find.</source>
        <translation>Il n’y a rien à rechercher.</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Cette expression régulière est inutilisable : %1.</translation>
    </message>
</context>
<context>
    <name>ReplaceDialog</name>
    <message>
        <source>Replace</source>
        <translation>Remplacer</translation>
    </message>
    <message>
        <source>Regular e&amp;xpression (\1 for a group)</source>
        <translation>E&amp;xpression régulière (\1 pour un groupe)</translation>
    </message>
    <message>
        <source>Match &amp;case</source>
        <translation>Respecter la &amp;casse</translation>
    </message>
    <message>
        <source>&amp;Whole words</source>
        <translation>&amp;Mots entiers</translation>
    </message>
    <message>
        <source>Only the rows &amp;shown</source>
        <translation>Seulement les lignes a&amp;ffichées</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Prévisualiser</translation>
    </message>
    <message>
        <source>&amp;Replace</source>
        <translation>&amp;Remplacer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Before</source>
        <translation>Avant</translation>
    </message>
    <message>
        <source>After</source>
        <translation>Après</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>Rec&amp;hercher :</translation>
    </message>
    <message>
        <source>Replace &amp;with:</source>
        <translation>Remplacer p&amp;ar :</translation>
    </message>
</context>
<context>
    <name>RowFilter</name>
    <message>
        <source>missing</source>
        <translation>manquantes</translation>
    </message>
    <message>
        <source>untranslated</source>
        <translation>non traduites</translation>
    </message>
    <message>
        <source>stale</source>
        <translation>périmées</translation>
    </message>
    <message>
        <source>failing a check</source>
        <translation>en échec d’une vérification</translation>
    </message>
    <message>
        <source>check %1</source>
        <translation>vérification %1</translation>
    </message>
    <message>
        <source>This regular expression cannot be used: %1.</source>
        <translation>Cette expression régulière est inutilisable : %1.</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>Open a folder of language files</source>
        <translation>Ouvrir un dossier de fichiers de langue</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Reading the language files…</source>
        <translation>Lecture des fichiers de langue…</translation>
    </message>
    <message>
        <source>Replace in %1</source>
        <translation>Remplacer dans %1</translation>
    </message>
    <message>
        <source>Nothing to replace.</source>
        <translation>Rien à remplacer.</translation>
    </message>
    <message>
        <source>%1 to replace.</source>
        <translation>À remplacer : %1.</translation>
    </message>
    <message>
        <source>%1 replaced (one step of undo).</source>
        <translation>Remplacées : %1 (une seule étape d’annulation).</translation>
    </message>
    <message>
        <source> Not replaced:
</source>
        <translation> Non remplacées :
</translation>
    </message>
    <message>
        <source>%1 has no value for this entry.</source>
        <translation>%1 n’a pas de valeur pour cette entrée.</translation>
    </message>
    <message>
        <source>%1 refused: none can be replaced.</source>
        <translation>Refusées : %1. Aucune ne peut être remplacée.</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Try &apos;langcompare --help&apos; for more information.</source>
        <translation>« langcompare --help » donne plus d’informations.</translation>
    </message>
</context>
</TS>
