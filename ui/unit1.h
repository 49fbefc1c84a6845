#pragma once

#include <array>
#include <functional>
#include <memory>

#include "board/tables.h"
#include "gridport.h"
#include "searchsession.h"
#include "searchview.h"
#include "vcl/sysutils.h"
#include "vcl/tbutton.h"
#include "vcl/tedit.h"
#include "vcl/tform.h"

class Checker;
class Clipboard;
class GridLines;
class GridOverlay;
class Hints;
class Highlights;
class History;
class MainMenu;
class Marks;
class Notices;
class Pencil;
class NewPuzzle;
class PuzzleFiles;
class Preferences;
class Rating;
class StepList;
class RecentFiles;

// The main window: the 9 x 9 grid of cells, Solve and Fill.
//
// Solve paints the empty cells' font blue and starts the search, which writes its digits
// through the cells and pauses at every complete grid, when Fill becomes Next. End stops the
// search and empties the blue cells again. The search itself - its worker, its state and what
// each state shows - is the session's (SearchSession).
//
// Around the grid the window composes its features (notices, marks, hints, rating, history,
// the user's own candidates, the check, clipboard, files, menus), each a class owning its state.
// They reach the grid through GridPort and learn of every change of a cell from
// GridEvents::cellChanged.
class TForm1 : public TForm, public SearchView, public GridPort {
    Q_OBJECT
public:
    TForm1();
    ~TForm1() override;

    TButton* Button1;  // Solve, then End
    TButton* Button2;  // Fill; Next while the search waits at a solution

    void FormCreate(TObject* Sender);
    void Button1Click(TObject* Sender);   // Solve
    void Button1Click2(TObject* Sender);  // Next
    void Button1Click3(TObject* Sender);  // End
    void Button2Click(TObject* Sender);   // Fill
    void EditChange(TObject* Sender);
    void EditKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    // Before the user's own edit of cell at, whichever way it comes: false, said in the status
    // line, when it must not happen (a search runs, the cell holds a given); a search that has
    // stopped is ended first.
    bool BeforeEdit(board::CellPos at) override;

    // One pass of the single-candidate fill; true when it wrote a digit.
    bool Fill();
    // The search, run by the worker.
    void DFS() override;
    // The one way digits reach the grid from code: sets cell (x, y)'s text to value's decimal
    // text, so that the change handler records it. Called off the UI thread, the write is
    // carried out on the UI thread while the caller waits; false when it was turned down
    // because the search that issued it has been ended (nothing was written).
    bool Write(int x, int y, int value);

    // The grid as the board tables hold it.
    static board::TMap Grid();
    // Empties the grid, one undoable step (ending a search first).
    void ClearGrid();

    // The search's view.
    board::Tables& Board() override { return board::WindowTables; }
    void WriteCell(int x, int y, int value) override;
    // The title: the window's caption, and after it the search's verdict (empty for none).
    void ShowVerdict(const QString& verdict) override;
    // The search's look: the buttons' captions and handlers, the verdict, the menus.
    void ShowLook(const SearchLook& look) override;
    void EndSearch() override { Button1Click3(Button1); }

    // The grid as the features reach it.
    GridEvents& Events() override { return events_; }
    board::TMap Digits() const override { return Grid(); }
    board::TMap UserDigits() const override;
    bool IsSearchCell(int x, int y) const override { return searchCells_[x][y]; }
    bool IsGiven(int x, int y) const override { return givens_[x][y]; }
    CellFlags Givens() const override { return givens_; }
    void RestoreGivens(const CellFlags& givens) override;
    board::CellPos CellAt(const QWidget* widget) const override;
    int EnterPuzzle(const board::TMap& puzzle, const QString& what) override;
    void AsOneStep(const QString& what, const std::function<void()>& change) override;
    SearchState Search() const override { return session_.state(); }
    QString CellDescription(int x, int y) const override;
    void SetCellDescription(int x, int y, const QString& text) override;
    QWidget* Window() override { return this; }

    SearchSession& Session() { return session_; }
    const board::SearchStats& SearchCounts() const { return session_.counts(); }

    // The features.
    Notices& notices() { return *notices_; }
    Marks& marks() { return *marks_; }
    Hints& hints() { return *hints_; }
    Checker& checker() { return *checker_; }
    History& history() { return *history_; }
    Pencil& pencil() { return *pencil_; }
    Highlights& highlights() { return *highlights_; }
    PuzzleFiles& files() { return *files_; }
    NewPuzzle& newPuzzle() { return *newPuzzle_; }
    RecentFiles& recentFiles() { return *recentFiles_; }
    Rating& rating() { return *rating_; }
    StepList& steps() { return *steps_; }

signals:
    // Delivered through the event loop, after the change.
    void searchStateChanged(TForm1::SearchState state);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetGiven(int x, int y, bool given);

    SearchSession session_{static_cast<SearchView&>(*this)};
    GridEvents events_;
    // Who placed a digit: the cells empty at Solve are the search's, painted blue, until End.
    // Their digits are not the user's, whatever colour a cell has been given since.
    CellFlags searchCells_{};
    // The givens: the digits the last puzzle entered as a whole put in, drawn bold.
    CellFlags givens_{};
    std::unique_ptr<Notices> notices_;
    std::unique_ptr<Marks> marks_;
    GridLines* lines_ = nullptr;      // a widget of the client area
    GridOverlay* overlay_ = nullptr;  // a widget of the client area
    std::unique_ptr<Checker> checker_;
    std::unique_ptr<Hints> hints_;
    std::unique_ptr<History> history_;
    std::unique_ptr<Pencil> pencil_;
    std::unique_ptr<Rating> rating_;
    std::unique_ptr<StepList> steps_;
    std::unique_ptr<Clipboard> clipboard_;
    std::unique_ptr<PuzzleFiles> files_;
    std::unique_ptr<Highlights> highlights_;
    std::unique_ptr<NewPuzzle> newPuzzle_;
    std::unique_ptr<RecentFiles> recentFiles_;
    Preferences* preferences_ = nullptr;  // a child of the window
    MainMenu* menu_ = nullptr;            // a child of the window
};

extern TForm1* Form1;

// The cell controls, [row][column] from 1; filled once by FormCreate.
extern TEdit* Ed[10][10];
