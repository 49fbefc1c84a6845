#include "recentfiles.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "notices.h"
#include "preferences.h"
#include "puzzlefiles.h"

RecentFiles::RecentFiles(PuzzleFiles& files, Notices& notices) : files_(files), notices_(notices) {
    connect(&files, &PuzzleFiles::fileOpened, this, [this](bool opened) {
        if (opened) Add(files_.OpenedPath());
    });
}

QStringList RecentFiles::Paths() const {
    QStringList paths = Preferences::RecentFiles();
    paths.removeAll(QString());
    paths.removeDuplicates();
    return paths.mid(0, kMost);
}

void RecentFiles::Add(const QString& path) {
    if (path.isEmpty()) return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QStringList paths = Paths();
    paths.removeAll(absolute);
    paths.prepend(absolute);
    Preferences::SetRecentFiles(paths.mid(0, kMost));
    emit changed();
}

void RecentFiles::Remove(const QString& path) {
    QStringList paths = Paths();
    paths.removeAll(path);
    Preferences::SetRecentFiles(paths);
    emit changed();
}

void RecentFiles::Open(const QString& path) {
    if (!QFileInfo::exists(path)) {
        Remove(path);
        notices_.Say(tr("%1 已经不在了，已从最近打开的列表中去掉").arg(QFileInfo(path).fileName()));
        return;
    }
    files_.OpenFile(path);
}

void RecentFiles::Clear() {
    Preferences::SetRecentFiles({});
    emit changed();
}

void RecentFiles::FillMenu(QMenu& menu) {
    // The item chosen may be the one asking for this: the old items go once it is done.
    for (QAction* old : menu.actions()) {
        menu.removeAction(old);
        old->deleteLater();
    }
    menu.setToolTipsVisible(true);
    const QStringList paths = Paths();
    for (qsizetype n = 0; n < paths.size(); ++n) {
        const QString path = paths[n];
        // Numbered for the keyboard; the name alone, its folder in the tooltip.
        QString name = QFileInfo(path).fileName();
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* item = menu.addAction(QStringLiteral("&%1 %2").arg(n + 1).arg(name));
        item->setToolTip(QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { Open(path); });
    }
    menu.addSeparator();
    QAction* clear = menu.addAction(tr("清除列表(&C)"));
    clear->setEnabled(!paths.isEmpty());
    connect(clear, &QAction::triggered, this, &RecentFiles::Clear);
}
