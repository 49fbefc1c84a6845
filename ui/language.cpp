#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

#include <string_view>

namespace language {

namespace {

constexpr char kSettingsKey[] = "language";

// The translator installed now, owned by the application; removed again before another
// language is installed.
QPointer<QTranslator> installed;
Language current = Language::Chinese;

}  // namespace

QString CodeOf(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh");
}

std::optional<Language> FromCode(const QString& code) {
    if (code == QLatin1String("zh")) return Language::Chinese;
    if (code == QLatin1String("en")) return Language::English;
    return std::nullopt;
}

std::optional<QString> FromArguments(int argc, char** argv) {
    constexpr std::string_view kOption = "--language";
    std::optional<QString> value;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg == kOption) {
            if (i + 1 == argc) return std::nullopt;
            value = QString::fromLocal8Bit(argv[++i]);
        } else if (arg.substr(0, kOption.size() + 1) == "--language=") {
            value = QString::fromLocal8Bit(argv[i] + kOption.size() + 1);
        }
    }
    return value;  // the last one given counts, as with Qt's own options
}

Language Remembered() {
    return FromCode(QSettings().value(QLatin1String(kSettingsKey)).toString())
        .value_or(Language::Chinese);
}

void Remember(Language language) {
    QSettings().setValue(QLatin1String(kSettingsKey), CodeOf(language));
}

bool Install(Language language) {
    delete installed;  // which takes it out of the application's list
    current = language;
    // Dates, numbers and the names of file types (in the file dialogs) follow the language.
    const QLocale system = QLocale::system();
    if (language == Language::Chinese)
        QLocale::setDefault(system.language() == QLocale::Chinese
                                ? system
                                : QLocale(QLocale::Chinese, QLocale::China));
    else
        QLocale::setDefault(system.language() == QLocale::English
                                ? system
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    auto* translator = new QTranslator(QCoreApplication::instance());
    bool loaded = false;
    if (language == Language::English) {
        loaded = translator->load(QStringLiteral(":/i18n/sudoku-solver_en.qm"));
        if (!loaded) qWarning("sudoku-solver: the English translation is missing from the program");
    } else {
        // Qt's dialogs and standard buttons ("Cancel", "Look in:") speak Chinese with the rest.
        const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        loaded = translator->load(QStringLiteral("qtbase_zh_CN"), folder);
        if (!loaded)
            qWarning(
                "sudoku-solver: Qt's Chinese translation (qtbase_zh_CN.qm) is not in %s; "
                "Qt's own dialogs stay in English (install qt6-translations-l10n)",
                qUtf8Printable(folder));
    }
    if (!loaded) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    return true;
}

Language Current() {
    return current;
}

}  // namespace language
