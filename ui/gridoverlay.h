#pragma once

#include <QPalette>
#include <QWidget>

#include <array>
#include <vector>

#include "board/logic.h"

// What a hint marks in the grid.
struct HintMarks {
    std::vector<board::CellPos> area;     // the units the step lives in, shaded lightly
    std::vector<board::CellPos> pattern;  // the cells that make the pattern
    std::vector<board::CellPos> other;    // a chain's other colour
    std::uint16_t digits = 0;             // the pattern's digits, shown in its cells
    // A chain's own digits in each of its cells (bit d for digit d), shown there instead of
    // every digit of the chain; 0 in a cell: digits.
    board::DigitBits cellDigits{};
    board::Candidate placement;              // the digit to place (digit 0: none)
    std::vector<board::Candidate> removals;  // the candidates to take out
    board::CellPos fault{0, 0};              // a cell that breaks the grid (row 0: none)
    // A step further along the walk of the steps' list, drawn on the grid as it then stood:
    // the digits the steps before it placed (0: none) and the candidates they took out. Drawn
    // only along with the marks above.
    board::TMap earlier{};
    board::Removals earlierRemoved{};
    // A step's pattern: the units it lives in, its cells and its other colour.
    static HintMarks PatternOf(const board::Step& step);
    // The same, with the digits it is about and what it concludes.
    static HintMarks ConclusionOf(const board::Step& step);
    bool Empty() const {
        return area.empty() && pattern.empty() && other.empty() && placement.digit == 0 &&
               removals.empty() && fault.x == 0;
    }
    friend bool operator==(const HintMarks&, const HintMarks&) = default;
};

// What a check found wrong, drawn in red over everything else.
struct CheckMarks {
    std::vector<board::CellPos> digits;      // the user's digits no solution has there
    std::vector<board::Candidate> removals;  // the user's removals of a digit every solution has
    bool Empty() const { return digits.empty() && removals.empty(); }
};

// The colours the grid is drawn in, chosen against the palette's base: the grid's lines (3:1
// against it), the candidates and the hints' digits (4.5:1, text), and the hints' shading,
// lighter on a dark base so that the digits over it stay readable.
struct GridInks {
    QColor line;
    QColor candidate;
    QColor patternDigit;
    QColor removal;
    QColor placement;
    QColor error;
    QColor area, pattern, other, place, fault;  // shading, translucent
};
GridInks InksFor(const QPalette& palette);

// The grid's lines, drawn in one piece over the cells: every cell's frame and the heavier
// lines between the boxes, on whole device pixels at any scale, so that at a fractional one no
// line falls between two cells' edges and none is drawn twice. Takes no input and no focus.
class GridLines : public QWidget {
    Q_OBJECT
public:
    explicit GridLines(QWidget* client);

    // One line across the grid: its first device pixel and its width in device pixels.
    struct Span {
        int begin, width;
        int End() const { return begin + width; }
    };
    // The ten lines along one axis (left to right, or top to bottom) for a grid whose client
    // origin lies at origin on the device, ratio device pixels to a logical one.
    static std::array<Span, 10> Spans(qreal origin, qreal ratio);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Drawn over the grid's cells, never in their way: candidates as small digits in the empty
// cells, a hint's marks, and the highlights around the cell with the focus. It takes no input
// and no focus, and the cells keep their sizes and places. It reads the grid when it paints, so
// a burst of changes costs one paint.
class GridOverlay : public QWidget {
    Q_OBJECT
public:
    // removed: the candidates taken out, owned by the window and read at every paint.
    GridOverlay(QWidget* client, const board::Removals& removed);

    bool CandidatesShown() const { return candidates_; }
    void ShowCandidates(bool on);
    const HintMarks& Marks() const { return marks_; }
    void SetMarks(HintMarks marks);
    const CheckMarks& Errors() const { return errors_; }
    void SetErrors(CheckMarks errors);
    // The cell with the focus (row 0: none), marked, with the highlights' tints around it when
    // tints; without them only an empty one among the candidates, where its caret is hidden.
    void SetFocusMark(board::CellPos at, bool tints);
    // The grid or the removals changed: repaint if anything shown depends on them. The search
    // calls this at every step: one repaint waiting is enough.
    void GridChanged() {
        if (!Shows() || repaintDue_) return;
        repaintDue_ = true;
        update();
    }
    // A search's step changed cell at. The cell repaints itself once its digit shows, and the
    // overlay over it along with it, so the highlights need no repaint of their own unless the
    // focused digit changed.
    void StepChanged(board::CellPos at) {
        if (candidates_ || !marks_.Empty() || (tints_ && at == focus_)) GridChanged();
    }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Refresh();
    bool Shows() const {
        return candidates_ || !marks_.Empty() || !errors_.Empty() || (focus_.x != 0 && tints_);
    }

    const board::Removals& removed_;
    bool candidates_ = false;
    HintMarks marks_;
    board::CellPos focus_{0, 0};
    bool tints_ = false;
    bool repaintDue_ = false;
    CheckMarks errors_;
};
