#include "gridoverlay.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <mutex>

#include "board/tables.h"
#include "highlights.h"
#include "layout.h"
#include "vcl/ink.h"

HintMarks HintMarks::PatternOf(const board::Step& step) {
    HintMarks marks;
    for (const board::Unit& unit : step.units)
        for (const board::CellPos at : board::CellsOf(unit)) marks.area.push_back(at);
    marks.pattern = step.cells;
    marks.other = step.otherColour;
    return marks;
}

HintMarks HintMarks::ConclusionOf(const board::Step& step) {
    HintMarks marks = PatternOf(step);
    marks.digits = step.digits;
    for (const board::ChainNode& node : step.chain)
        for (const board::CellPos at : node.cells)
            marks.cellDigits[at.x][at.y] |= std::uint16_t(1u << node.digit);
    marks.placement = step.placement;
    marks.removals = step.removals;
    return marks;
}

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

// The lines along one axis, in client pixels: where each begins and how wide it is. They fall
// where the cells' own flat frames would show: one pixel where neighbours overlap, two where
// the boxes abut, one round the outside.
struct LogicalLine {
    int begin, width;
};
constexpr std::array<LogicalLine, 10> kLines = [] {
    std::array<LogicalLine, 10> lines{};
    lines[0] = {layout::kCellOffset[1], 1};
    for (int k = 1; k < kSize; ++k)
        lines[k] = k % 3 == 0 ? LogicalLine{layout::kCellOffset[k + 1] - 1, 2}
                              : LogicalLine{layout::kCellOffset[k + 1], 1};
    lines[kSize] = {layout::kCellOffset[kSize] + layout::kCellSize - 1, 1};
    return lines;
}();

// The pixel size of the candidates' font: as large as their places in a cell let a digit be,
// a pixel clear of its neighbours all round.
int CandidatePixelSize(const QFont& font, const QSizeF& place) {
    QFont f = font;
    f.setBold(true);  // the wider of the two
    for (int size = int(place.height() * 1.5); size > 6; --size) {
        f.setPixelSize(size);
        const QRectF ink = QFontMetricsF(f).tightBoundingRect(QStringLiteral("8"));
        if (ink.height() <= place.height() - 2 && ink.width() <= place.width() - 2) return size;
    }
    return 6;
}

// Draws digit d with the middle of its ink at the middle of place, whatever the font's line
// height, so that it stays inside place.
void DrawCentred(QPainter& painter, const QRectF& place, int d) {
    const QString text = QString::number(d);
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(text);
    painter.drawText(place.center() - ink.center(), text);
}

}  // namespace

GridInks InksFor(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const bool light = base.lightnessF() >= 0.5;
    GridInks inks;
    inks.line = ReadableOn(palette.color(QPalette::Mid), base, 3.0);
    inks.candidate = ReadableOn(Between(text, base, 0.35), base, 4.5);
    inks.patternDigit = ReadableOn(QColor(0, 90, 200), base, 4.5);
    inks.removal = ReadableOn(QColor(210, 30, 30), base, 4.5);
    inks.placement = ReadableOn(QColor(0, 130, 0), base, 4.5);
    // A check's errors: a strong red, over everything.
    inks.error = ReadableOn(QColor(230, 40, 40), base, 4.5);
    // On a dark base the shading is fainter: strong, it would make the cell a middle tone that
    // neither light nor dark digits stand out from.
    const qreal strength = light ? 1.0 : 0.45;
    auto shade = [strength](int r, int g, int b, int alpha) {
        return QColor(r, g, b, int(std::lround(alpha * strength)));
    };
    inks.area = shade(255, 236, 150, 110);
    inks.pattern = shade(255, 190, 70, 130);
    inks.other = shade(120, 180, 255, 120);
    inks.place = shade(110, 200, 110, 130);
    inks.fault = shade(255, 90, 90, 120);
    return inks;
}

GridLines::GridLines(QWidget* client) : QWidget(client) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    const int end = layout::kCellOffset[kSize] + layout::kCellSize;
    setGeometry(0, 0, end, end);
    raise();
}

std::array<GridLines::Span, 10> GridLines::Spans(qreal origin, qreal ratio) {
    std::array<Span, 10> spans{};
    for (std::size_t k = 0; k < spans.size(); ++k) {
        const LogicalLine line = kLines[k];
        const int width = std::max(1, int(std::floor(line.width * ratio + 0.25)));
        // Centred where the logical line's middle falls.
        const qreal middle = origin + (line.begin + line.width / 2.0) * ratio;
        spans[k] = {int(std::lround(middle - width / 2.0)), width};
    }
    return spans;
}

void GridLines::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DevicePixels device(painter);
    const auto across = Spans(device.X(0), device.Ratio());
    const auto down = Spans(device.Y(0), device.Ratio());
    const QColor colour = InksFor(palette()).line;
    const int top = down.front().begin, height = down.back().End() - top;
    const int left = across.front().begin, width = across.back().End() - left;
    for (const Span& x : across) device.Fill(QRect(x.begin, top, x.width, height), colour);
    for (const Span& y : down) device.Fill(QRect(left, y.begin, width, y.width), colour);
}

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
    // A step further along a walk shows its candidates as the grid then stood.
    board::TMap then = grid;
    board::Removals removedThen = removed_;
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) {
            if (then[i][j] == 0) then[i][j] = marks_.earlier[i][j];
            removedThen[i][j] |= marks_.earlierRemoved[i][j];
        }
    const board::DigitBits candidatesOf = board::Candidates(then, removedThen);
    const GridInks inks = InksFor(palette());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // What each cell is painted with under its digits, worked out alongside the painting, so
    // that the digits can be made to stand out from it.
    const QColor base = palette().color(QPalette::Base);
    std::array<std::array<QColor, kSize + 1>, kSize + 1> paper;
    for (auto& row : paper) row.fill(base);

    // Shading first, so that the digits drawn next stay readable.
    auto shade = [&painter, &paper](const std::vector<board::CellPos>& cells,
                                    const QColor& colour) {
        for (const board::CellPos at : cells) {
            painter.fillRect(CellRect(at).adjusted(1, 1, -1, -1), colour);
            QColor& under = paper[at.x][at.y];
            under = Between(under, QColor(colour.rgb()), colour.alphaF());
        }
    };
    // The highlights' tints are the palette's selection colour, a little of it. Multiplied
    // into a light base (screened onto a dark one), they take the paper towards it and leave
    // the cells' ink as it was.
    const QColor highlight = palette().color(QPalette::Highlight);
    const bool lightBase = base.lightnessF() >= 0.5;
    const QColor none = lightBase ? QColor(Qt::white) : QColor(Qt::black);
    painter.setCompositionMode(lightBase ? QPainter::CompositionMode_Multiply
                                         : QPainter::CompositionMode_Screen);
    auto blend = [lightBase](qreal b, qreal t) {
        return lightBase ? b * t : 1 - (1 - b) * (1 - t);
    };
    const Tints tints = TintsAround(grid, tints_ ? focus_ : board::CellPos{0, 0});
    for (int i = 1; i <= kSize; ++i) {
        for (int j = 1; j <= kSize; ++j) {
            const Tint tint = tints[i][j];
            if (tint == Tint::None) continue;
            const qreal strength = tint == Tint::Unit ? 0.12 : tint == Tint::Digit ? 0.35 : 0.24;
            const QColor colour = Between(none, highlight, strength);
            painter.fillRect(CellRect({i, j}).adjusted(1, 1, -1, -1), colour);
            QColor& under = paper[i][j];
            under = QColor::fromRgbF(blend(under.redF(), colour.redF()),
                                     blend(under.greenF(), colour.greenF()),
                                     blend(under.blueF(), colour.blueF()));
        }
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // The focused cell's frame; without the tints it stands in for the caret an empty cell
    // among the candidates does not draw.
    if (focus_.x != 0 && (tints_ || (candidates_ && grid[focus_.x][focus_.y] == 0))) {
        painter.setPen(QPen(ReadableOn(highlight, paper[focus_.x][focus_.y], 3.0), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(CellRect(focus_)).adjusted(2, 2, -2, -2));
    }
    // The focused digit's candidates stand out, in the selection colour made as dark or as
    // light as the text.
    const int focusDigit = tints_ && focus_.x != 0 ? grid[focus_.x][focus_.y] : 0;
    const QColor focusDigitColour = Between(highlight, palette().color(QPalette::Text), 0.35);
    shade(marks_.area, inks.area);
    shade(marks_.pattern, inks.pattern);
    shade(marks_.other, inks.other);
    if (marks_.placement.digit != 0) shade({marks_.placement.cell}, inks.place);
    if (marks_.fault.x != 0) shade({marks_.fault}, inks.fault);

    QFont small = font();
    small.setPixelSize(CandidatePixelSize(small, CandidateRect(CellRect({1, 1}), 1).size()));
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
            const QColor& under = paper[i][j];
            if (marks_.earlier[i][j] != 0) {  // placed by an earlier step of the walk
                QFont big = font();
                big.setPixelSize(20);
                painter.setFont(big);
                painter.setPen(ReadableOn(inks.candidate, under, 4.5));
                painter.drawText(cell, Qt::AlignCenter, QString::number(marks_.earlier[i][j]));
                continue;
            }
            const std::uint16_t candidates = candidatesOf[i][j];
            // Without the candidate view a hint still shows its pattern's digits in its cells.
            std::uint16_t shown = candidates_ ? candidates : 0;
            const std::uint16_t about =
                marks_.cellDigits[i][j] != 0 ? marks_.cellDigits[i][j] : marks_.digits;
            const std::uint16_t highlighted = isPattern(at) ? about & candidates : 0;
            shown |= highlighted;
            std::uint16_t removing = 0;
            for (const board::Candidate& r : marks_.removals)
                if (r.cell == at) removing |= std::uint16_t(1u << r.digit);
            shown |= removing;
            if (marks_.placement.digit != 0 && marks_.placement.cell == at) {
                QFont big = font();
                big.setPixelSize(20);
                painter.setFont(big);
                painter.setPen(ReadableOn(inks.placement, under, 4.5));
                painter.drawText(cell, Qt::AlignCenter, QString::number(marks_.placement.digit));
                continue;
            }
            for (int d = 1; d <= kSize; ++d) {
                if (!(shown & (1u << d))) continue;
                const QRectF place = CandidateRect(cell, d);
                const bool remove = removing & (1u << d);
                const bool pattern = highlighted & (1u << d);
                const bool focused = d == focusDigit;
                const QColor ink = ReadableOn(remove    ? inks.removal
                                              : pattern ? inks.patternDigit
                                              : focused ? focusDigitColour
                                                        : inks.candidate,
                                              under, 4.5);
                painter.setFont(remove || pattern || focused ? bold : small);
                painter.setPen(ink);
                DrawCentred(painter, place, d);
                if (remove) {
                    painter.setPen(QPen(ink, 1.2));
                    painter.drawLine(place.bottomLeft() + QPointF(1.5, -1.5),
                                     place.topRight() + QPointF(-1.5, 1.5));
                }
            }
        }
    }

    // A check's errors last, over everything: a frame round a wrong digit, and a removed
    // candidate that every solution has, back in its place, ringed.
    painter.setBrush(Qt::NoBrush);
    for (const board::CellPos at : errors_.digits) {
        if (grid[at.x][at.y] == 0) continue;
        painter.setPen(QPen(ReadableOn(inks.error, paper[at.x][at.y], 3.0), 2));
        painter.drawRect(QRectF(CellRect(at)).adjusted(2, 2, -2, -2));
    }
    painter.setFont(bold);
    for (const board::Candidate& r : errors_.removals) {
        if (grid[r.cell.x][r.cell.y] != 0) continue;
        const QRectF place = CandidateRect(CellRect(r.cell), r.digit);
        const QColor ink = ReadableOn(inks.error, paper[r.cell.x][r.cell.y], 4.5);
        painter.setPen(ink);
        DrawCentred(painter, place, r.digit);
        painter.setPen(QPen(ink, 1));
        painter.drawEllipse(place.adjusted(0.5, 0.5, -0.5, -0.5));
    }
}
