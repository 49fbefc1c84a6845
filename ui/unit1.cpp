#include "unit1.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QShortcut>

#include "board/boardtext.h"
#include "board/change.h"
#include "board/fill.h"
#include "board/rules.h"
#include "board/search.h"
#include "board/tables.h"

TForm1* Form1 = nullptr;
TEdit* Ed[10][10] = {};

namespace {

using board::kSize;

const QString kCaption = QStringLiteral("数独解算器");
constexpr TColor kFlashColor = 0x8080FF;  // light red
constexpr int kFlashMs = 500;
constexpr int kSayMs = 4000;

board::CellPos CellOf(const TEdit* edit) {
    return {edit->Top() / kCellPitch + 1, edit->Left() / kCellPitch + 1};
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
        WORD key = board::VK_RIGHT;
        form->EditKeyDown(Ed[x][y], key, 0);
    }
};

}  // namespace

TForm1::TForm1() {
    SetCaption(kCaption);
    setWindowIcon(QIcon(QStringLiteral(":/icons/org.sudoku_solver.SudokuSolver.svg")));
    SetClientWidth(315);
    SetClientHeight(359);

    Button1 = new TButton(this);
    Button1->SetBounds(8, 315, 145, 34);
    Button1->SetCaption(QStringLiteral("解算"));
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };

    Button2 = new TButton(this);
    Button2->SetBounds(162, 315, 145, 34);
    Button2->SetCaption(QStringLiteral("填充"));
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };

    OnCreate = [this](TObject* Sender) { FormCreate(Sender); };

    // Focus anywhere in the window: on a cell, the cell hands these keys to the window itself.
    auto* paste = new QShortcut(QKeySequence::Paste, this);
    connect(paste, &QShortcut::activated, this, [this] { PastePuzzle(); });
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, [this] { CopyGrid(); });
    auto* escape = new QShortcut(Qt::Key_Escape, this);
    connect(escape, &QShortcut::activated, this, [this] {
        if (state_ != SearchState::Idle) Button1Click3(Button1);
    });

    sayTimer_.setSingleShot(true);
    connect(&sayTimer_, &QTimer::timeout, this, [this] { ShowVerdict(); });
    flashTimer_.setSingleShot(true);
    connect(&flashTimer_, &QTimer::timeout, this, [this] {
        for (TEdit* cell : flashing_) cell->SetColor(clWindow);
        flashing_.clear();
    });
}

TForm1::~TForm1() {
    StopSearch();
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
            edit->SetHeight(kCellSize);
            edit->SetWidth(kCellSize);
            edit->SetNumbersOnly(true);
            edit->SetMaxLength(1);
            edit->SetLeft(Offset(j));
            edit->SetTop(Offset(i));
            edit->SetVisible(true);
            edit->SetFontSize(18);
            edit->SetAlignment(taCenter);
            edit->OnChange = [this](TObject* Sender) { EditChange(Sender); };
            edit->OnKeyDown = [this](TObject* Sender, WORD& Key, TShiftState Shift) {
                EditKeyDown(Sender, Key, Shift);
            };
            edit->OnPaste = [this](TObject*) { PastePuzzle(); };
            edit->OnCopy = [this](TObject*) { CopyGrid(); };
            edit->setAccessibleName(QStringLiteral("第 %1 行第 %2 列").arg(i).arg(j));
        }
    }
    SetClientHeight(357);
    SetClientWidth(315);
    board::Reset();
    Button1->setFocus();
}

void TForm1::Button1Click(TObject*) {
    StopSearch();
    board::TMap map;
    {
        std::lock_guard lock(board::GridLock);
        map = board::Map;
    }
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            if (map[i][j] == 0) Ed[i][j]->SetFontColor(clBlue);
    stats_ = {};
    board::Wait = false;
    call_.Reset();
    SetState(SearchState::Running);
    worker_ = TThread::Create<TMyThread>(false);
    Button1->SetCaption(QStringLiteral("结束解算"));
    Button1->OnClick = [this](TObject* Sender) { Button1Click3(Sender); };
}

void TForm1::Button1Click2(TObject*) {
    if (state_ != SearchState::Paused) return;
    SetState(SearchState::Running);
    OfferFill();
    board::Wait = false;
    call_.Wake();
}

void TForm1::Button1Click3(TObject*) {
    StopSearch();
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            if (Ed[i][j]->FontColor() != clBlue) continue;
            Ed[i][j]->SetText(QString());
            Ed[i][j]->SetFontColor(clBlack);
        }
    }
    SetState(SearchState::Idle);
    Button1->SetCaption(QStringLiteral("解算"));
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
}

void TForm1::Button2Click(TObject*) {
    while (Fill()) {
    }
}

bool TForm1::Fill() {
    return board::Fill(*this);
}

void TForm1::DFS() {
    board::DFS(*this);
}

bool TForm1::Write(int x, int y, int value) {
    // Counted where it is carried out, so that only the UI thread touches the count.
    auto write = [this, x, y, value] {
        ++stats_.writes;
        Ed[x][y]->SetText(IntToStr(value));
    };
    if (std::this_thread::get_id() == uiThread_) {
        write();
        return true;
    }
    return call_.Run(write);
}

void TForm1::EditChange(TObject* Sender) {
    auto* edit = static_cast<TEdit*>(Sender);
    const board::CellPos at = CellOf(edit);
    const int typed = ValueOf(edit->Text());
    WindowCells cells{this};
    if (board::ApplyChange(cells, at.x, at.y) == board::Outcome::Refused) Flash(at.x, at.y, typed);
}

void TForm1::EditKeyDown(TObject* Sender, WORD& Key, TShiftState) {
    const board::CellPos to = board::Neighbour(CellOf(static_cast<TEdit*>(Sender)), Key);
    Ed[to.x][to.y]->SetFocus();
}

bool TForm1::Pause() {
    board::Wait = true;
    if (!call_.Run([this] {
            SetState(SearchState::Paused);
            OfferNext();
        }))
        return false;
    return call_.WaitWhile(board::Wait);
}

void TForm1::SearchReturned() {
    call_.Run([this] { SetState(SearchState::Finished); });
}

void TForm1::StopSearch() {
    // From inside a hand-over the worker waits for this very call: it cannot be joined here.
    Q_ASSERT(!call_.Serving());
    // The search's last focus step is not made: End leaves the focus where the user is.
    TEdit::DropFocus();
    if (worker_) {
        call_.Cancel();
        worker_->WaitFor();
        worker_.reset();
    }
    board::Wait = false;
    OfferFill();
}

void TForm1::SetState(SearchState state) {
    if (state == state_) return;
    state_ = state;
    // While the search runs its focus steps are kept, not made, so that they take the focus
    // from no button being pressed and no cell being typed into. At a pause and at its end
    // the focus is where the steps took it.
    if (state == SearchState::Running)
        TEdit::HoldFocus();
    else
        TEdit::ReleaseFocus();
    ShowVerdict();
    // Queued: a pause or an end is set while the worker waits for the UI thread, and a
    // listener that ended the search from here would wait for that worker in turn.
    QMetaObject::invokeMethod(
        this, [this, state] { emit searchStateChanged(state); }, Qt::QueuedConnection);
}

void TForm1::ShowVerdict() {
    sayTimer_.stop();
    // The worker counts the solutions; the count is read only once it has handed over its
    // pause or its end, and before it can count again.
    switch (state_) {
        case SearchState::Idle:
            SetCaption(kCaption);
            break;
        case SearchState::Running:
            SetCaption(kCaption + QStringLiteral(" — 解算中…"));
            break;
        case SearchState::Paused:
            SetCaption(kCaption + QStringLiteral(" — 第 %1 个解").arg(stats_.solutions));
            break;
        case SearchState::Finished:
            SetCaption(stats_.solutions == 0
                           ? kCaption + QStringLiteral(" — 无解")
                           : kCaption + QStringLiteral(" — 共 %1 个解").arg(stats_.solutions));
            break;
    }
}

void TForm1::Say(const QString& message) {
    SetCaption(kCaption + QStringLiteral(" — ") + message);
    sayTimer_.start(kSayMs);
}

void TForm1::Flash(int x, int y, int digit) {
    for (const board::CellPos c : board::Clashes(x, y, digit)) {
        Ed[c.x][c.y]->SetColor(kFlashColor);
        flashing_.push_back(Ed[c.x][c.y]);
    }
    if (!flashing_.empty()) flashTimer_.start(kFlashMs);
}

void TForm1::CopyGrid() {
    board::TMap map;
    {
        std::lock_guard lock(board::GridLock);
        map = board::Map;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(board::FormatBoard(map)));
}

namespace {

// A stray character as the title names it: in quotes when it shows, by its code point when it
// does not, so that a NUL or a control character is not an invisible gap in the message.
QString StrayMessage(char32_t c) {
    const QString code = QStringLiteral("U+%1").arg(uint(c), 4, 16, QChar(u'0')).toUpper();
    if (QChar::category(c) == QChar::Other_Control)
        return QStringLiteral("剪贴板里有控制字符 %1").arg(code);
    if (!QChar::isPrint(c)) return QStringLiteral("剪贴板里有无法识别的字符 %1").arg(code);
    return QStringLiteral("剪贴板里有无法识别的字符“%1”").arg(QString::fromUcs4(&c, 1));
}

}  // namespace

void TForm1::PastePuzzle() {
    // Nothing is converted or scanned before the length is checked: a huge clipboard is refused
    // at once.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.size() > board::kMaxPuzzleText) {
        Say(QStringLiteral("剪贴板里的文字太长，不是数独"));
        return;
    }
    const std::u32string wide = text.toStdU32String();
    // One digit goes into the cell with the focus, as typing it would.
    if (const std::optional<int> digit = board::ReadDigit(wide)) {
        if (auto* cell = qobject_cast<TEdit*>(QApplication::focusWidget());
            cell && cell->window() == this) {
            cell->Type(IntToStr(*digit));
            return;
        }
    }
    const board::PuzzleText puzzle = board::ReadPuzzle(wide);
    if (!puzzle.board) {
        if (puzzle.stray)
            Say(StrayMessage(*puzzle.stray));
        else if (puzzle.cells == 0)
            Say(QStringLiteral("剪贴板里没有数独"));
        else
            Say(QStringLiteral("剪贴板里有 %1 格，不是 81 格").arg(puzzle.cells));
        return;
    }
    if (state_ != SearchState::Idle) Button1Click3(Button1);  // End
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) Ed[i][j]->SetText(QString());
    int refused = 0;
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            const int d = (*puzzle.board)[i][j];
            if (d == 0) continue;
            Ed[i][j]->SetText(IntToStr(d));
            if (Ed[i][j]->Text().isEmpty()) ++refused;
        }
    }
    if (refused > 0) Say(QStringLiteral("%1 个数字与规则冲突，没有填入").arg(refused));
}

void TForm1::OfferFill() {
    Button2->SetCaption(QStringLiteral("填充"));
    Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
}

void TForm1::OfferNext() {
    Button2->SetCaption(QStringLiteral("下一个解"));
    Button2->OnClick = [this](TObject* Sender) { Button1Click2(Sender); };
}

void TForm1::closeEvent(QCloseEvent* event) {
    StopSearch();
    TForm::closeEvent(event);
}
