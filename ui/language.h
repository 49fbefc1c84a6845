#pragma once

#include <QString>

#include <optional>

// The interface's two languages: Chinese, whose texts are the source texts, and English, from
// the translation built into the program. Qt's own texts (its dialogs' and buttons') follow:
// in Chinese they come from the translation Qt installs with itself. On Qt Core alone, for the
// window and the command line alike.
namespace language {

enum class Language { Chinese, English };

// "zh" and "en", as --language and the settings spell them.
QString CodeOf(Language language);
std::optional<Language> FromCode(const QString& code);

// The value given to --language ("--language en" or "--language=en") before "--", whether or
// not it names a language; nothing when the option is absent or has no value.
std::optional<QString> FromArguments(int argc, char** argv);

// The language the user chose in the window (settings key "language"); Chinese when none was.
// The application's organisation and name must be set first: they name the settings file.
Language Remembered();
void Remember(Language language);

// Makes language the one tr() answers in, replacing what an earlier call installed: English
// loads the program's translation; Chinese loads Qt's own translation for Qt's texts. False,
// with a warning, when a translation could not be loaded: its texts stay in their source
// language. Call on the thread of the application object, before making any widget.
bool Install(Language language);

// The language installed last (Chinese before any Install).
Language Current();

}  // namespace language
