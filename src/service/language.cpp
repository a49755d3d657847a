/*
 * Picks a Language from a list of UI locale names, then installs or removes the translators for
 * it. UseLanguage adds each translator as a child of the application, which is how DropLanguage
 * finds and deletes them. Both also switch the i18n lookup that the Qt-free code uses.
 */
#include "service/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "i18n/translate.h"

Language ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& name : uiLanguages) {
        // C and POSIX names are matched as text before QLocale parses them.
        if (name == QLatin1String("C") || name == QLatin1String("POSIX") || name.startsWith(QLatin1String("C."))) {
            return Language::AsWritten;
        }
        switch (QLocale(name).language()) {
            case QLocale::C: return Language::AsWritten;
            case QLocale::Russian: return Language::Russian;
            case QLocale::English: return Language::English;
            default: break;  // a language without a translation: the next one may have one
        }
    }
    // An empty list, or one with no translated language, gives English.
    return Language::English;
}

Language SystemLanguage() { return ChooseLanguage(QLocale::system().uiLanguages()); }

namespace {

void Install(const QString& file, const QString& folder) {
    // Parented to the application so that it is deleted with it; a file that fails to load is
    // deleted at once.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder)) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

std::string Translated(const char* context, const char* text) {
    return QCoreApplication::translate(context, text).toStdString();
}

}  // namespace

void UseLanguage(Language language) {
    switch (language) {
        case Language::English:
            Install(QStringLiteral("lptsynth_en"), QStringLiteral(":/i18n"));
            // Only English switches the system texts to English.
            i18n::SetEnglishSystemTexts(true);
            break;
        case Language::Russian:
            Install(QStringLiteral("lptsynth_ru"), QStringLiteral(":/i18n"));
            // Qt's own Russian texts come from Qt's translations folder.
            Install(QStringLiteral("qt_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            break;
        case Language::AsWritten: break;
    }
    // Set for AsWritten too; with no translator installed, translate returns each text as written.
    i18n::SetLookup(&Translated);
}

void DropLanguage() {
    i18n::SetLookup(nullptr);
    i18n::SetEnglishSystemTexts(false);
    // Removes every direct QTranslator child of the application, whoever added it.
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>(Qt::FindDirectChildrenOnly)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
