#include "unit1.h"

#include <QCloseEvent>
#include <QDialog>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QShortcut>

#include <mutex>

#include "board/boardtext.h"
#include "board/change.h"
#include "board/fill.h"
#include "board/rules.h"
#include "board/search.h"
#include "checker.h"
#include "clipboard.h"
#include "gridoverlay.h"
#include "highlights.h"
#include "hints.h"
#include "history.h"
#include "layout.h"
#include "mainmenu.h"
#include "marks.h"
#include "newpuzzle.h"
#include "notices.h"
#include "pencil.h"
#include "preferences.h"
#include "puzzlefiles.h"
#include "rating.h"
#include "recentfiles.h"
#include "sentences.h"
#include "steplist.h"
#include "vcl/tstatusline.h"

TForm1* Form1 = nullptr;
TEdit* Ed[10][10] = {};

namespace {

using board::kSize;

// Every cell holds a digit. The change handler lets no digit break the rules, so the grid is
// then solved.
bool IsFull(const board::TMap& grid) {
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (grid[i][j] == 0) return false;
    return true;
}

// Whether input into a cell is a mark for an empty cell ('.', the full stops an input method
// types) or a space: the cell is left as it is and the focus moves one on. Not with Ctrl, Alt
// or Meta, whose keys are the menus' and the cell's own.
bool PassesCell(const QEvent& event) {
    QString text;
    if (event.type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        text = key.text();
    } else if (event.type() == QEvent::InputMethod) {
        const auto& input = static_cast<const QInputMethodEvent&>(event);
        if (!input.preeditString().isEmpty()) return false;
        text = input.commitString();
    } else {
        return false;
    }
    const std::u32string chars = text.toStdU32String();
    if (chars.size() != 1) return false;
    const char32_t c = chars.front();
    return c == U' ' || c == U'\u3000' || board::IsEmptyMark(c);
}

board::CellPos CellOf(const TEdit* edit) {
    return {layout::IndexAt(edit->Top()), layout::IndexAt(edit->Left())};
}

board::Direction DirectionOf(WORD key) {
    switch (key) {
        case VK_LEFT:
            return board::Direction::Left;
        case VK_UP:
            return board::Direction::Up;
        case VK_RIGHT:
            return board::Direction::Right;
        case VK_DOWN:
            return board::Direction::Down;
        default:
            return board::Direction::None;
    }
}

// The value a cell's text stands for: its digit when the text is exactly one decimal digit;
// any other text (empty, several characters, not a number) counts as 0 and empties the cell.
int ValueOf(const QString& text) {
    if (text.size() != 1) return 0;
    const char16_t c = text.front().unicode();
    return (c >= u'0' && c <= u'9') ? int(c - u'0') : 0;
}

// The window's cells as the change handler sees them.
struct WindowCells {
    TForm1* form;
    int Value(int x, int y) const { return ValueOf(Ed[x][y]->Text()); }
    void Clear(int x, int y) const { Ed[x][y]->SetText(QString()); }
    void StepOn(int x, int y) const {
        WORD key = VK_RIGHT;
        form->EditKeyDown(Ed[x][y], key, 0);
    }
    board::Tables& Board() const { return board::WindowTables; }
};

// What a button does, for its tooltip, with the key that does it too.
QString ToolTipOf(SearchAction action) {
    switch (action) {
        case SearchAction::Solve:
            return TForm1::tr("解算：搜索出整个数独的解，填成蓝色（F5）");
        case SearchAction::End:
            return TForm1::tr("结束解算：去掉解算填的蓝色数字（Esc、F5）");
        case SearchAction::Next:
            return TForm1::tr("下一个解：接着搜索，找下一个解（F8）");
        case SearchAction::Fill:
            break;
    }
    return TForm1::tr("填充：把只剩一个候选数的格子填上（F6）");
}

}  // namespace

TForm1::TForm1() {
    setWindowIcon(QIcon(QStringLiteral(":/icons/org.sudoku_solver.SudokuSolver.svg")));
    SetClientWidth(layout::kClientWidth);
    SetClientHeight(layout::kDescribedClientHeight);

    Button1 = new TButton(this);
    Button1->SetBounds(layout::kButton1.left, layout::kButton1.top, layout::kButton1.width,
                       layout::kButton1.height);
    Button2 = new TButton(this);
    Button2->SetBounds(layout::kButton2.left, layout::kButton2.top, layout::kButton2.width,
                       layout::kButton2.height);
    // Captions, click handlers and title as the search's Idle state shows them: 解算 runs
    // Solve, 填充 runs Fill, and the title is the window's caption alone.
    session_.Show();
    connect(&session_, &SearchSession::stateChanged, this,
            [this](SearchState state) { emit searchStateChanged(state); });

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };
    setAcceptDrops(true);  // a puzzle file dropped on the window opens

    // The features, in an order that matters: each learns of a changed cell in the order they
    // connect, and the history, which records the marks too, must come after the marks.
    StatusLine()->SetLeastHeight(layout::kStatusHeight);
    notices_ = std::make_unique<Notices>(*StatusLine());
    connect(
        &events_, &GridEvents::digitRefused, notices_.get(), [this](board::CellPos at, int digit) {
            const std::vector<board::CellPos> clashes = board::Clashes(Board(), at.x, at.y, digit);
            std::vector<TEdit*> cells;
            for (const board::CellPos c : clashes) cells.push_back(Ed[c.x][c.y]);
            notices_->Flash(cells);
            notices_->Say(Sentences::Refused(at, digit, clashes));
        });
    marks_ = std::make_unique<Marks>(*this);
    lines_ = new GridLines(Client());
    overlay_ = new GridOverlay(Client(), marks_->Shown());
    connect(marks_.get(), &Marks::changed, overlay_, &GridOverlay::GridChanged);
    connect(marks_.get(), &Marks::userChanged, overlay_, &GridOverlay::GridChanged);
    connect(&events_, &GridEvents::cellChanged, overlay_, &GridOverlay::GridChanged);
    checker_ = std::make_unique<Checker>(*this, *marks_, *notices_, *overlay_);
    hints_ = std::make_unique<Hints>(*this, *marks_, *notices_, *overlay_, *checker_);
    history_ = std::make_unique<History>(*this, *marks_);
    rating_ = std::make_unique<Rating>(*this, *hints_, *notices_, *checker_);
    steps_ = std::make_unique<StepList>(*this, *marks_, *hints_, *checker_, *overlay_);
    pencil_ = std::make_unique<Pencil>(*this, *marks_, *hints_, *notices_);
    clipboard_ = std::make_unique<Clipboard>(*this, *notices_, *marks_, *hints_);
    files_ = std::make_unique<PuzzleFiles>(*this, *notices_, *marks_, *hints_);
    highlights_ = std::make_unique<Highlights>(*this, *overlay_, *hints_);
    newPuzzle_ = std::make_unique<NewPuzzle>(*this, *notices_);
    recentFiles_ = std::make_unique<RecentFiles>(*files_, *notices_);
    preferences_ = new Preferences(*this, *hints_, *highlights_, *checker_);
    // The menus' keys work with the focus anywhere in the window; on a cell, the cell hands the
    // copy and paste keys to the window itself.
    menu_ = new MainMenu(*this, {*history_, *hints_, *rating_, *files_, *clipboard_, *pencil_,
                                 *highlights_, *newPuzzle_, *checker_, *recentFiles_, *steps_});
    // Undo and redo bring back which puzzle of a collection was shown along with its grid.
    history_->KeepAlong([this] { return files_->Place(); },
                        [this](qint64 place) { files_->ReturnTo(place); });
    // Last of all: what the status line says about the grid goes once the grid changes, and a
    // grid the user has filled in says so until the next change.
    connect(&events_, &GridEvents::cellChanged, notices_.get(),
            [this](board::CellPos, int, int after) {
                notices_->GridChanged();
                if (after != 0 && IsFull(Digits()))
                    notices_->ShowAboutGrid(tr("数独完成了，所有数字都符合规则。"));
            });
    connect(marks_.get(), &Marks::changed, notices_.get(), &Notices::GridChanged);
    connect(marks_.get(), &Marks::userChanged, notices_.get(), &Notices::GridChanged);
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (files_->OpeningFile())
            files_->StopOpening();
        else if (newPuzzle_->Making())
            newPuzzle_->Stop();
        else if (rating_->Busy())
            rating_->Stop();
        else if (hints_->Busy())
            hints_->Stop();
        else if (steps_->Walking())
            steps_->Stop();
        else if (session_.state() != SearchState::Idle)
            Button1Click3(Button1);
        else
            hints_->ClearHint();
    });

    // Sees the input to the window's own widgets before it is handled (the cells' too, once
    // they exist); dialogs and other windows are not its business.
    for (QWidget* widget : {static_cast<QWidget*>(Button1), static_cast<QWidget*>(Button2),
                            Client(), static_cast<QWidget*>(Menu())})
        widget->installEventFilter(this);
}

TForm1::~TForm1() {
    // The menu reads every feature; it goes first, so that no feature's last signal (the
    // history's stack empties itself as it goes) reaches it over one already gone.
    delete menu_;
    menu_ = nullptr;
    history_->KeepAlong({}, {});
    delete preferences_;  // stores nothing more
    preferences_ = nullptr;
    recentFiles_.reset();
    files_.reset();      // stops a file being read
    newPuzzle_.reset();  // stops a puzzle being made
    steps_.reset();      // stops a walk, closes the steps' window
    rating_.reset();     // stops a rating
    session_.Stop();
    // The cells go with the window; nothing may reach them through the table afterwards.
    for (auto& row : Ed)
        for (TEdit*& edit : row) edit = nullptr;
}

void TForm1::FormCreate(TObject*) {
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            TEdit* edit = new TEdit(this);
            Ed[i][j] = edit;
            edit->SetBevelInner(bvSpace);
            edit->SetBevelKind(bkFlat);
            edit->SetBorderStyle(bsNone);
            edit->SetBevelPainted(false);  // the grid's lines are drawn over the cells at once
            edit->SetHeight(layout::kCellSize);
            edit->SetWidth(layout::kCellSize);
            // A character means the same in a cell as anywhere else text comes in.
            edit->DigitOf = [](char32_t c) { return board::DigitOf(c); };
            edit->ReadDigit = [](const QString& text) -> std::optional<int> {
                if (text.size() > board::kMaxPuzzleText) return std::nullopt;
                return board::ReadDigit(text.toStdU32String());
            };
            edit->SetNumbersOnly(true);
            edit->SetMaxLength(1);
            edit->SetLeft(layout::kCellOffset[j]);
            edit->SetTop(layout::kCellOffset[i]);
            edit->SetVisible(true);
            edit->SetFontSize(18);
            edit->SetAlignment(taCenter);
            edit->installEventFilter(this);
            edit->OnChange = [this](TObject* Sender) { EditChange(Sender); };
            edit->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
                EditKeyDown(Sender, Key, Shift);
            };
            edit->OnPaste = [this](TObject*) { clipboard_->PastePuzzle(); };
            edit->OnCopy = [this](TObject*) { clipboard_->CopyGrid(); };
            edit->OnEditing = [this](TObject* Sender) {
                return BeforeEdit(CellOf(static_cast<TEdit*>(Sender)));
            };
            edit->OnContextMenu = [this](TObject* Sender, const QPoint& globalPos) {
                pencil_->OpenMenu(CellOf(static_cast<TEdit*>(Sender)), globalPos);
            };
            edit->setAccessibleName(tr("第 %1 行第 %2 列").arg(i).arg(j));
        }
    }
    lines_->raise();    // drawn over the cells
    overlay_->raise();  // and over their lines
    SetClientHeight(layout::kClientHeight);
    SetClientWidth(layout::kClientWidth);
    board::WindowTables.Reset();
    Button1->setFocus();
    // What the user chose last time, now that the cells exist to show it.
    preferences_->Restore();
}

void TForm1::Button1Click(TObject*) {
    hints_->ClearHint();
    notices_->GridChanged();  // the search is about to change it
    session_.Stop();
    board::TMap map;
    {
        std::lock_guard lock(board::GridLock);
        map = board::Map;
    }
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (map[i][j] == 0) {
                searchCells_[i][j] = true;
                Ed[i][j]->SetFontColor(clBlue);
            }
    session_.Start();
}

void TForm1::Button1Click2(TObject*) {
    session_.Release();
}

void TForm1::Button1Click3(TObject*) {
    session_.Stop();
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            if (Ed[i][j]->FontColor() != clBlue) continue;
            Ed[i][j]->SetText(QString());
            Ed[i][j]->SetFontColor(clBlack);
        }
    }
    searchCells_ = {};
    session_.End();
}

void TForm1::Button2Click(TObject*) {
    AsOneStep(tr("填充"), [this] {
        while (Fill()) {
        }
    });
}

bool TForm1::Fill() {
    return board::Fill(*this);
}

void TForm1::DFS() {
    board::DFS(session_);
}

bool TForm1::Write(int x, int y, int value) {
    return session_.OnUiThread([this, x, y, value] { WriteCell(x, y, value); });
}

void TForm1::WriteCell(int x, int y, int value) {
    Ed[x][y]->SetText(IntToStr(value));
}

void TForm1::EditChange(TObject* Sender) {
    auto* edit = static_cast<TEdit*>(Sender);
    const board::CellPos at = CellOf(edit);
    const int typed = ValueOf(edit->Text());
    const int before = board::Map[at.x][at.y];  // written on this thread only
    // Only code changes a given's cell (a new puzzle, undo): its digit is a given no longer.
    if (givens_[at.x][at.y]) SetGiven(at.x, at.y, false);
    WindowCells cells{this};
    const board::Outcome outcome = board::ApplyChange(cells, at.x, at.y);
    // The search's own steps, millions of writes into its own cells, are no feature's business
    // (no marks rest on them, no history records them, no hint shows while they run) but the
    // overlay's, which paints at most once a frame: telling every feature of each would double
    // the search's time in the window.
    if (session_.InStep()) {
        overlay_->StepChanged(at);
        return;
    }
    if (outcome == board::Outcome::Refused) emit events_.digitRefused(at, typed);
    emit events_.cellChanged(at, before, board::Map[at.x][at.y]);
}

void TForm1::EditKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    const board::CellPos to =
        board::Neighbour(CellOf(static_cast<TEdit*>(Sender)), DirectionOf(Key));
    Ed[to.x][to.y]->SetFocus();
}

void TForm1::ShowLook(const SearchLook& look) {
    auto handler = [this](SearchAction action) -> std::function<void(TObject*)> {
        switch (action) {
            case SearchAction::Solve:
                return [this](TObject* Sender) { Button1Click(Sender); };
            case SearchAction::End:
                return [this](TObject* Sender) { Button1Click3(Sender); };
            case SearchAction::Next:
                return [this](TObject* Sender) { Button1Click2(Sender); };
            case SearchAction::Fill:
                break;
        }
        return [this](TObject* Sender) { Button2Click(Sender); };
    };
    Button1->SetCaption(look.caption1);
    Button1->OnClick = handler(look.click1);
    Button1->setToolTip(ToolTipOf(look.click1));
    Button2->SetCaption(look.caption2);
    Button2->OnClick = handler(look.click2);
    Button2->setToolTip(ToolTipOf(look.click2));
    ShowVerdict(look.verdict);
    if (menu_) menu_->Update();
}

void TForm1::ShowVerdict(const QString& verdict) {
    const QString caption = tr("数独解算器");
    SetCaption(verdict.isEmpty() ? caption : caption + QStringLiteral(" — ") + verdict);
}

// The search's digits and the user's must never mix: a running search would write over an
// edit at its next restore, and End would take out a digit typed into one of its blue cells.
// So a running search keeps its grid until it is ended, and a search that has stopped, at a
// solution or at its end, is ended as End ends it before the edit is made. A given is the
// puzzle's own and stays as it is; turning its edit down leaves a stopped search shown.
bool TForm1::BeforeEdit(board::CellPos at) {
    if (session_.state() == SearchState::Running) {
        notices_->Say(tr("正在解算，请先结束解算（Esc）"), notices_->times().busyMs);
        return false;
    }
    if (givens_[at.x][at.y]) {
        notices_->Say(tr("这是题目给出的数字，不能修改"), notices_->times().busyMs);
        return false;
    }
    if (session_.state() != SearchState::Idle) Button1Click3(Button1);  // paused or finished
    return true;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // A puzzle typed as printed: a mark for an empty cell, or a space, passes the cell by.
    if (auto* cell = qobject_cast<TEdit*>(watched); cell && PassesCell(*event)) {
        notices_->Drop();
        WORD key = VK_RIGHT;
        EditKeyDown(cell, key, TShiftState());
        return true;
    }
    switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
                key == Qt::Key_Meta)
                break;
            [[fallthrough]];
        }
        case QEvent::MouseButtonPress:
            notices_->Drop();
            break;
        default:
            break;
    }
    return TForm::eventFilter(watched, event);
}

int TForm1::EnterPuzzle(const board::TMap& puzzle, const QString& what) {
    if (session_.state() != SearchState::Idle) Button1Click3(Button1);  // End
    int refused = 0;
    AsOneStep(what, [&] {
        for (int i = 1; i <= kSize; ++i)
            for (int j = 1; j <= kSize; ++j) Ed[i][j]->SetText(QString());
        marks_->Forget();
        for (int i = 1; i <= kSize; ++i) {
            for (int j = 1; j <= kSize; ++j) {
                const int d = puzzle[i][j];
                if (d == 0) continue;
                Ed[i][j]->SetText(IntToStr(d));
                if (Ed[i][j]->Text().isEmpty())
                    ++refused;
                else
                    SetGiven(i, j, true);
            }
        }
    });
    return refused;
}

void TForm1::SetGiven(int x, int y, bool given) {
    givens_[x][y] = given;
    Ed[x][y]->SetFontBold(given);
}

void TForm1::RestoreGivens(const CellFlags& givens) {
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (givens[i][j] != givens_[i][j]) SetGiven(i, j, givens[i][j]);
}

void TForm1::ClearGrid() {
    EnterPuzzle(board::TMap{}, tr("清空"));
}

void TForm1::AsOneStep(const QString& what, const std::function<void()>& change) {
    history_->AsOneStep(what, change);
}

board::TMap TForm1::Grid() {
    std::lock_guard lock(board::GridLock);
    return board::Map;
}

board::TMap TForm1::UserDigits() const {
    board::TMap digits = Grid();
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (searchCells_[i][j]) digits[i][j] = 0;
    return digits;
}

board::CellPos TForm1::CellAt(const QWidget* widget) const {
    const auto* edit = qobject_cast<const TEdit*>(widget);
    if (!edit || edit->window() != this) return {0, 0};
    return CellOf(edit);
}

QString TForm1::CellDescription(int x, int y) const {
    return Ed[x][y]->accessibleDescription();
}

void TForm1::SetCellDescription(int x, int y, const QString& text) {
    if (Ed[x][y]) Ed[x][y]->setAccessibleDescription(text);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (PuzzleFiles::Welcomes(*event->mimeData())) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    if (!PuzzleFiles::Welcomes(*event->mimeData())) return;
    event->acceptProposedAction();
    files_->Dropped(*event->mimeData());
}

void TForm1::closeEvent(QCloseEvent* event) {
    files_->StopOpening();
    newPuzzle_->Stop();
    rating_->Stop();
    hints_->Stop();
    if (QDialog* steps = steps_->Window()) steps->close();  // stops its walk
    checker_->Stop();
    session_.Stop();
    TForm::closeEvent(event);
}
