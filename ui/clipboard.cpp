#include "clipboard.h"

#include <QApplication>
#include <QClipboard>

#include "board/boardtext.h"
#include "gridport.h"
#include "hints.h"
#include "marks.h"
#include "notices.h"
#include "sentences.h"
#include "vcl/sysutils.h"
#include "vcl/tedit.h"

namespace {

// A stray character named as a file's problems name it: in quotes when it shows, by its code
// point when it does not, so that a NUL or a control character is not an invisible gap.
QString StrayMessage(char32_t c) {
    return Clipboard::tr("剪贴板里有%1").arg(Sentences::CharacterName(c));
}

}  // namespace

void Clipboard::CopyGrid() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(board::FormatBoard(grid_.Digits())));
}

void Clipboard::CopyCandidates() {
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(board::FormatCandidates(grid_.Digits(), marks_.Shown())));
}

void Clipboard::PastePuzzle() {
    // Nothing is converted or scanned before the length is checked: a huge clipboard is refused
    // at once.
    const QString text = QGuiApplication::clipboard()->text();
    if (text.size() > board::kMaxPuzzleText) {
        notices_.Say(tr("剪贴板里的文字太长，不是数独"));
        return;
    }
    const std::u32string wide = text.toStdU32String();
    // One digit goes into the cell with the focus, as typing it would.
    if (const std::optional<int> digit = board::ReadDigit(wide)) {
        if (auto* cell = qobject_cast<TEdit*>(QApplication::focusWidget());
            cell && cell->window() == grid_.Window()) {
            if (cell->AllowEdit()) cell->Type(IntToStr(*digit));
            return;
        }
    }
    const board::CandidateText candidates = board::ReadCandidates(wide);
    if (candidates.grid) {
        int refused = 0;
        grid_.AsOneStep(tr("粘贴"), [&] {
            refused = grid_.EnterPuzzle(candidates.grid->digits, tr("粘贴"));
            // Only what the rules leave is the user's to take out: the rest is computed, and
            // comes back by itself when a digit goes.
            const board::TMap grid = grid_.Digits();
            const board::DigitBits free = board::Candidates(grid, board::Removals{});
            board::Removals user{};
            for (int i = 1; i <= board::kSize; ++i)
                for (int j = 1; j <= board::kSize; ++j)
                    user[i][j] = candidates.grid->removed[i][j] & free[i][j];
            marks_.Set(board::Removals{}, user);
        });
        hints_.ShowCandidates(true);
        if (refused > 0) notices_.Say(tr("%1 个数字与规则冲突，没有填入").arg(refused));
        return;
    }
    if (candidates.bad.x != 0) {
        notices_.Say(
            tr("剪贴板里是 729 个字符的候选数写法，但 %1 的 9 个字符既不是候选数也不是一个数字")
                .arg(Text(board::CellName(candidates.bad))));
        return;
    }
    const board::PuzzleText puzzle = board::ReadPuzzle(wide);
    if (!puzzle.board) {
        if (puzzle.stray)
            notices_.Say(StrayMessage(*puzzle.stray));
        else if (puzzle.cells == 0)
            notices_.Say(tr("剪贴板里没有数独"));
        else
            notices_.Say(tr("剪贴板里有 %1 格，不是 81 格").arg(puzzle.cells));
        return;
    }
    const int refused = grid_.EnterPuzzle(*puzzle.board, tr("粘贴"));
    if (refused > 0) notices_.Say(tr("%1 个数字与规则冲突，没有填入").arg(refused));
}
