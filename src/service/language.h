#pragma once

// The language of the window and of every message: Russian, the language the program is written in,
// or English. Chosen from the user's UI languages as Qt gives them (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): the first that is Russian or English wins; a list with neither is English.

#include <QStringList>

enum class Language {
    AsWritten,  // the C/POSIX locale: the program's texts in Russian, Qt's own as Qt writes them
    Russian,
    English,
};

Language ChooseLanguage(const QStringList& uiLanguages);

// The user's language, from the system locale.
Language SystemLanguage();

// Installs the program's translation and Qt's own for the language on the running application, and
// routes the Qt-free code's texts through them. Call once QCoreApplication exists.
void UseLanguage(Language language);

// Removes what UseLanguage installed: every text as written again.
void DropLanguage();
