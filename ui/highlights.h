#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <cstdint>

#include "board/rules.h"
#include "board/tables.h"

class GridOverlay;
class GridPort;
class Hints;
class QWidget;
class TEdit;

// How a cell is tinted around the cell with the focus, strongest first.
enum class Tint : std::uint8_t { None, Unit, Digit, Focus };
// One tint a cell, [row][column] from 1.
using Tints = std::array<std::array<Tint, board::kSize + 1>, board::kSize + 1>;

// The tints around focus in grid: the focused cell, the other cells holding its digit, and the
// rest of its row, column and box. Nothing for focus row 0 (no cell has the focus).
Tints TintsAround(const board::TMap& grid, board::CellPos focus);

// A help for solving by hand: the cell with the focus is marked, its row, column and box are
// tinted lightly, every other cell holding its digit more strongly, and in the candidate view
// that digit's candidates stand out. The overlay draws it all from the grid when it paints, so
// the search's steps cost it nothing. On unless the user turns it off.
//
// It also keeps the caret of an empty cell out of the candidates drawn over it, on or off.
class Highlights : public QObject {
    Q_OBJECT
public:
    Highlights(GridPort& grid, GridOverlay& overlay, Hints& hints);

    bool On() const { return on_; }
    void SetOn(bool on);
    // The cell the window's focus is on, highlights on or off (row 0: none).
    board::CellPos Focus() const { return focus_; }
    // What is tinted now (nothing while off).
    Tints Tinted() const;

signals:
    void toggled(bool on);

private:
    // The window's focus moved, or the candidate view was turned on or off.
    void Follow();

    GridPort& grid_;
    GridOverlay& overlay_;
    Hints& hints_;
    bool on_ = true;
    board::CellPos focus_{0, 0};
    QPointer<TEdit> cell_;  // the focused cell, whose caret follows the candidate view
};
