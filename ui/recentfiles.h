#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Notices;
class PuzzleFiles;
class QMenu;

// The files opened last, for 文件 → 最近打开: every file the window opens (by the dialog, a
// drop or the command line) goes first in the list, which keeps kMost of them between runs.
class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMost = 8;

    RecentFiles(PuzzleFiles& files, Notices& notices);

    // Most recent first, as absolute paths.
    QStringList Paths() const;
    // Opens one of them as 打开 does; one that no longer exists leaves the list, with a word
    // in the status line.
    void Open(const QString& path);
    void Clear();
    // Fills menu with an item for each file, then 清除列表.
    void FillMenu(QMenu& menu);

signals:
    void changed();

private:
    void Add(const QString& path);
    void Remove(const QString& path);

    PuzzleFiles& files_;
    Notices& notices_;
};
