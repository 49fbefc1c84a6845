#include "menus.h"

#include <QAction>
#include <QRegularExpression>

#include "ui/unit1.h"

namespace menus {

QString Plain(const QString& text) {
    QString plain = text.left(text.indexOf(QLatin1Char('\t')));
    static const QRegularExpression mnemonic(QStringLiteral("\\(&[^&]\\)"));
    plain.remove(mnemonic);
    // "&&" is a "&" of the text; a single "&" marks the letter after it.
    static const QRegularExpression marker(QStringLiteral("&(.)"));
    return plain.replace(marker, QStringLiteral("\\1"));
}

QAction* Item(const QString& text) {
    for (QAction* action : Form1->findChildren<QAction*>())
        if (Plain(action->text()) == text) return action;
    return nullptr;
}

}  // namespace menus
