#include "gridoverlay.h"

#include <QPainter>

#include <mutex>

#include "board/tables.h"
#include "highlights.h"
#include "layout.h"

namespace {

using board::kSize;

QRect CellRect(board::CellPos at) {
    return {layout::kCellOffset[at.y], layout::kCellOffset[at.x], layout::kCellSize,
            layout::kCellSize};
}

// Where digit d (1..9) stands among a cell's candidates: a 3 x 3 keypad-like layout, 1 at the
// top left.
QRectF CandidateRect(const QRect& cell, int d) {
    const QRectF inner = QRectF(cell).adjusted(2, 2, -2, -2);
    const qreal w = inner.width() / 3;
    const qreal h = inner.height() / 3;
    return {inner.left() + (d - 1) % 3 * w, inner.top() + (d - 1) / 3 * h, w, h};
}

const QColor kArea(255, 236, 150, 110);
const QColor kPattern(255, 190, 70, 130);
const QColor kOther(120, 180, 255, 120);
const QColor kPlace(110, 200, 110, 130);
const QColor kFault(255, 90, 90, 120);
const QColor kCandidate(110, 110, 110);
const QColor kPatternDigit(0, 90, 200);
const QColor kRemoval(210, 30, 30);
const QColor kPlacement(0, 130, 0);
// A check's errors: a strong red, clear against a light cell and a dark one alike.
const QColor kError(230, 40, 40);

// Between a and b, t of the way to b.
QColor Between(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

}  // namespace

GridOverlay::GridOverlay(QWidget* client, const board::Removals& removed)
    : QWidget(client), removed_(removed) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int end = layout::kCellOffset[kSize] + layout::kCellSize;
    setGeometry(0, 0, end, end);
    raise();
    hide();  // until there is something to show: the cells paint alone
}

void GridOverlay::ShowCandidates(bool on) {
    if (candidates_ == on) return;
    candidates_ = on;
    Refresh();
}

void GridOverlay::SetMarks(HintMarks marks) {
    marks_ = std::move(marks);
    Refresh();
}

void GridOverlay::SetFocusMark(board::CellPos at, bool tints) {
    if (focus_ == at && tints_ == tints) return;
    focus_ = at;
    tints_ = tints;
    Refresh();
}

void GridOverlay::SetErrors(CheckMarks errors) {
    errors_ = std::move(errors);
    Refresh();
}

void GridOverlay::Refresh() {
    setVisible(Shows());
    update();
}

void GridOverlay::paintEvent(QPaintEvent*) {
    repaintDue_ = false;
    if (!Shows()) return;
    board::TMap grid;
    {
        std::lock_guard lock(board::GridLock);
        grid = board::Map;
    }
    const board::DigitBits candidatesOf = board::Candidates(grid, removed_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // Shading first, so that the digits drawn next stay readable.
    auto shade = [&painter](const std::vector<board::CellPos>& cells, const QColor& colour) {
        for (const board::CellPos at : cells)
            painter.fillRect(CellRect(at).adjusted(1, 1, -1, -1), colour);
    };
    // The highlights' tints are the palette's selection colour, a little of it. Multiplied
    // into a light base (screened onto a dark one), they take the paper towards it and leave
    // the cells' ink as it was.
    const QColor highlight = palette().color(QPalette::Highlight);
    const bool lightBase = palette().color(QPalette::Base).lightnessF() >= 0.5;
    const QColor none = lightBase ? QColor(Qt::white) : QColor(Qt::black);
    painter.setCompositionMode(lightBase ? QPainter::CompositionMode_Multiply
                                         : QPainter::CompositionMode_Screen);
    const Tints tints = TintsAround(grid, tints_ ? focus_ : board::CellPos{0, 0});
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            const Tint tint = tints[i][j];
            if (tint == Tint::None) continue;
            const qreal strength = tint == Tint::Unit ? 0.12 : tint == Tint::Digit ? 0.35 : 0.24;
            painter.fillRect(CellRect({i, j}).adjusted(1, 1, -1, -1),
                             Between(none, highlight, strength));
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The focused cell's frame; without the tints it stands in for the caret an empty cell
    // among the candidates does not draw.
    if (focus_.x != 0 && (tints_ || (candidates_ && grid[focus_.x][focus_.y] == 0))) {
        painter.setPen(QPen(highlight, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(CellRect(focus_)).adjusted(2, 2, -2, -2));
    }
    // The focused digit's candidates stand out, in the selection colour made as dark or as
    // light as the text.
    const int focusDigit = tints_ && focus_.x != 0 ? grid[focus_.x][focus_.y] : 0;
    const QColor focusDigitColour = Between(highlight, palette().color(QPalette::Text), 0.35);
    shade(marks_.area, kArea);
    shade(marks_.pattern, kPattern);
    shade(marks_.other, kOther);
    if (marks_.placement.digit != 0) shade({marks_.placement.cell}, kPlace);
    if (marks_.fault.x != 0) shade({marks_.fault}, kFault);

    QFont small = font();
    small.setPixelSize(9);
    QFont bold = small;
    bold.setBold(true);
    auto isPattern = [this](board::CellPos at) {
        return std::find(marks_.pattern.begin(), marks_.pattern.end(), at) !=
                   marks_.pattern.end() ||
               std::find(marks_.other.begin(), marks_.other.end(), at) != marks_.other.end();
    };
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            if (grid[i][j] != 0) continue;
            const board::CellPos at{i, j};
            const QRect cell = CellRect(at);
            const std::uint16_t candidates = candidatesOf[i][j];
            // Without the candidate view a hint still shows its pattern's digits in its cells.
            std::uint16_t shown = candidates_ ? candidates : 0;
            const std::uint16_t highlighted = isPattern(at) ? marks_.digits & candidates : 0;
            shown |= highlighted;
            std::uint16_t removing = 0;
            for (const board::Candidate& r : marks_.removals)
                if (r.cell == at) removing |= std::uint16_t(1u << r.digit);
            shown |= removing;
            if (marks_.placement.digit != 0 && marks_.placement.cell == at) {
                QFont big = font();
                big.setPixelSize(20);
                painter.setFont(big);
                painter.setPen(kPlacement);
                painter.drawText(cell, Qt::AlignCenter, QString::number(marks_.placement.digit));
                continue;
            }
            for (int d = 1; d <= kSize; ++d) {
                if (!(shown & (1u << d))) continue;
                const QRectF place = CandidateRect(cell, d);
                const bool remove = removing & (1u << d);
                const bool pattern = highlighted & (1u << d);
                const bool focused = d == focusDigit;
                painter.setFont(remove || pattern || focused ? bold : small);
                painter.setPen(remove    ? kRemoval
                               : pattern ? kPatternDigit
                               : focused ? focusDigitColour
                                         : kCandidate);
                painter.drawText(place, Qt::AlignCenter, QString::number(d));
                if (remove) {
                    painter.setPen(QPen(kRemoval, 1.2));
                    painter.drawLine(place.bottomLeft() + QPointF(1.5, -1.5),
                                     place.topRight() + QPointF(-1.5, 1.5));
                }
            }
        }
    }

    // A check's errors last, over everything: a frame round a wrong digit, and a removed
    // candidate that every solution has, back in its place, ringed.
    painter.setPen(QPen(kError, 2));
    painter.setBrush(Qt::NoBrush);
    for (const board::CellPos at : errors_.digits)
        if (grid[at.x][at.y] != 0) painter.drawRect(QRectF(CellRect(at)).adjusted(2, 2, -2, -2));
    painter.setFont(bold);
    for (const board::Candidate& r : errors_.removals) {
        if (grid[r.cell.x][r.cell.y] != 0) continue;
        const QRectF place = CandidateRect(CellRect(r.cell), r.digit);
        painter.setPen(kError);
        painter.drawText(place, Qt::AlignCenter, QString::number(r.digit));
        painter.setPen(QPen(kError, 1));
        painter.drawEllipse(place.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
