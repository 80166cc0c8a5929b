/*
 * Holds the installer's texts as tables with one entry per language, all in the same order. TextOf
 * picks an entry by the index that the language key gave and falls back to English for an index
 * out of range. The entries must keep that order, as nothing checks that a text is in the language
 * of its place. A table with too few entries still compiles, and its last languages would show
 * empty text.
 */
#include "install/installtexts.h"

// All five are shown at once, before a language is known. The letter named in each line must be
// the one at the same place in LanguageKeys: the second line names F, which gives index 1.
const TLanguageTexts LanguagePrompts = {
    "Press E, if you would like to install Nereolog/Nereoset in English",
    "Appuyez sur F, si vous voulez installer Nereolog/Nereoset en français",
    "Drücken Sie D, wenn Sie Nereolog/Nereoset in Deutsch installieren wollen",
    "Premi I, se vuoi installare Nereolog/Nereoset in italiano",
    "Pulsar S si quiere instalar e programa Nereolog/Nereoset en Español",
};

// The first of two lines, written directly above the second; the proposed directory follows in the
// editor.
const TLanguageTexts DirectoryPromptFirstLines = {
    "The default directory for Nereolog/Nereoset is:",
    "Le répertoire standard pour Nereolog/Nereoset est:",
    "Das Standardverzeichnis für Nereolog/Nereoset ist:",
    "L'indice dei default per Nereolog/Nereoset è:",
    "El directorio por defecto de Nereolog/Nereoset es:",
};

const TLanguageTexts DirectoryPromptSecondLines = {
    "(Change the directory if necessary and confirm with<Enter>)",
    "(Changez le répertoire si vous voulez et confirmez avec <Enter>)",
    "(Ändern Sie das Verzeichnis wenn nötig und bestätigen Sie mit der Eingabetaste)",
    "(Cambia indice se necessario e conferma con <INVIO>)",
    "(Cambiar el directorio si es necesario y confirmar con <ENTER>)",
};

// Followed by the host folder that the typed directory stands for.
const TLanguageTexts TargetFolderLines = {
    "The programs are installed in: ",
    "Les programmes sont installés dans : ",
    "Die Programme werden installiert in: ",
    "I programmi vengono installati in: ",
    "Los programas se instalan en: ",
};

// Ends in a blank because the chosen digit is echoed on the same line. The range must match the
// keys "1234" that RunInstaller accepts here.
const TLanguageTexts PortPrompts = {
    "Which serial-port do you want to use for the interface (1 - 4): ",
    "Quelle connection série voulez-vous utiliser pour l'entreface (1 - 4): ",
    "Welchen seriellen Anschluss wollen Sie für das Interface verwenden (1 - 4): ",
    "Quale porta seriale vuoi usare per l'interfaccia (1 - 4): ",
    "Que puerto serie quiere usar para el Interface  (1 - 4): ",
};

// Closes both an abort with Esc and a failed installation; after a failure the problems stand
// above it.
const TLanguageTexts AbortMessages = {
    "Error: Installation terminated",
    "Erreur: Installation terminée",
    "Fehler: Installation abgebrochen",
    "Errore: Installazione terminata",
    "Error: Instalación terminada",
};

// Written directly before the success message; the full-run test expects the two lines together.
const TLanguageTexts ProtectedModeMessages = {
    "Protected mode version installed",
    "Protected mode version installée",
    "Protected Mode Version installiert",
    "Protected mode version installato",
    "Versión instalada en modo protegido",
};

const TLanguageTexts RealModeMessages = {
    "Real mode version installed",
    "Real mode version installée",
    "Real Mode Version installiert",
    "Real mode version installato",
    "Versión instalada en modo real",
};

// Shown only when no copy failed. Tests search for "successful" to prove that a failed run does
// not claim success, so a change of the English wording must be carried over to them.
const TLanguageTexts SuccessMessages = {
    "Nereolog/Nereoset successful installated !",
    "Nereolog/Nereoset est installé avec succès !",
    "Nereolog/Nereoset erfolgreich installiert !",
    "Nereolog/Nereoset installato con successo !",
    "Nereolog/Nereoset instalado con éxito !",
};
