#pragma once

class QCoreApplication;

/// Loads Qt's own German texts (qtbase_de) so that standard dialogs and message boxes read
/// "OK", "Abbrechen", "Öffnen" and so on. The translator belongs to `app`. Returns false
/// when the translations are not installed (the program then still runs, in English
/// standard buttons).
bool InstallGermanTranslations(QCoreApplication& app);
