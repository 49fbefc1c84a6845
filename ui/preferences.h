#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class Checker;
class Hints;
class Highlights;
class QWidget;

// What the window remembers between runs, in the user's settings (QSettings, under the names
// the program sets at start): the candidate view, the highlights, the automatic check, the
// window's place on the screen, the folder the file dialogs used last and the files opened
// last. Nothing stored: everything as a first run has it.
class Preferences : public QObject {
    Q_OBJECT
public:
    Preferences(QWidget& window, Hints& hints, Highlights& highlights, Checker& checker);

    // Brings back what was stored, once the grid's cells exist; from then on every change is
    // stored as it is made, and the window's place when it closes.
    void Restore();

    // The folder the file dialogs start in: empty when none was stored, or it is gone.
    static QString LastFolder();
    // Remembers the folder of a file chosen in a file dialog.
    static void RememberFolderOf(const QString& file);

    // The files opened last, most recent first, as they were stored.
    static QStringList RecentFiles();
    static void SetRecentFiles(const QStringList& paths);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    Hints& hints_;
    Highlights& highlights_;
    Checker& checker_;
};
