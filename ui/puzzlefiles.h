#pragma once

#include <QObject>
#include <QString>

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "board/puzzlefile.h"
#include "printing.h"

class GridPort;
class Hints;
class Marks;
class Notices;
class QMimeData;

// Puzzle files: opening one (its first puzzle replaces the grid; a collection's others follow
// with Page Down and Page Up), saving the user's digits, printing and exporting the grid.
class PuzzleFiles : public QObject {
    Q_OBJECT
public:
    PuzzleFiles(GridPort& grid, Notices& notices, Marks& marks, Hints& hints);
    ~PuzzleFiles() override;  // stops a file being read

    // Opens a puzzle file: only a regular file (a folder, FIFO or device is refused unread); it
    // is read and taken apart on a thread of its own, the window staying usable meanwhile (Esc
    // stops it); fileOpened tells the outcome. A file that cannot be read or holds no puzzle
    // leaves the grid as it is, and the status line says why. False when the file was refused
    // before any reading began.
    bool OpenFile(const QString& path);
    bool OpeningFile() const { return loading_ != nullptr; }
    // The path of the file opened last, as it was given; empty before one is.
    QString OpenedPath() const { return collectionPath_; }
    // Stops a file being taken apart; nothing changes.
    void StopOpening();
    // Moves through an opened collection; whether there is a puzzle that way.
    void NextPuzzle(int by);
    bool HasPuzzle(int by) const;
    // Which puzzle of which collection is shown, as the history keeps it; ReturnTo shows that
    // place again (the grid itself is the history's to bring back), if the collection is still
    // the one opened.
    qint64 Place() const;
    void ReturnTo(qint64 place);
    // Writes the user's digits (not the search's) in format, in place of the file at path as a
    // whole or not at all.
    bool SaveFile(const QString& path, board::PuzzleFormat format);
    bool ExportPdfFile(const QString& path);
    void Print();
    // The grid as printed: the user's digits (the givens bold), and the candidates when the
    // view shows them.
    PrintedGrid ForPrinting() const;

    void AskToOpen();
    void AskToSave();
    void AskToExportPdf();
    // A drag holding one local file is welcome; a drop of it opens it.
    static bool Welcomes(const QMimeData& data);
    void Dropped(const QMimeData& data);

signals:
    // A file given to OpenFile is done with: opened, or not (the status line says why).
    void fileOpened(bool opened);
    // The collection, or the place in it, changed.
    void collectionChanged();

private:
    // Reads a file and takes it apart, off the UI thread.
    struct Loading;
    void Loaded();
    void ShowPuzzle(int index);
    // The status line's word on where in the file the grid comes from.
    void ShowWhere(int refused);

    GridPort& grid_;
    Notices& notices_;
    Marks& marks_;
    Hints& hints_;
    std::unique_ptr<Loading> loading_;
    // The puzzles of the file opened last, as 81 characters each: a 10 MB file holds over
    // 100,000 of them.
    std::vector<std::array<char, 81>> collection_;
    QString collectionName_;
    QString collectionPath_;
    // What a puzzle's .sdk lines say of it (author, description, level), by its index.
    std::vector<std::pair<int, QString>> collectionNotes_;
    int collectionAt_ = 0;
    int collectionSkipped_ = 0;
    qint64 collectionNumber_ = 0;  // counts the collections opened
};
