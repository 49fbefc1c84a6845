#pragma once

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

#include "board/generator.h"

class GridPort;
class Notices;

// New puzzles in the window: 文件 → 新题… asks the level (the symmetry, and a technique to
// practise), and the generator makes the puzzle on a thread of its own, the window usable
// meanwhile; after half a second the status line says how far it is, and Esc stops it. The
// puzzle enters as an opened one does: its digits are the givens, one step of the history.
class NewPuzzle : public QObject {
    Q_OBJECT
public:
    NewPuzzle(GridPort& grid, Notices& notices);
    ~NewPuzzle() override;  // stops a puzzle being made

    // The dialog; OK starts the making.
    void Ask();
    // Makes a puzzle as request asks, in place of one being made; made tells the outcome.
    void Start(const board::PuzzleRequest& request);
    bool Making() const { return making_ != nullptr; }
    // Stops the making; the grid stays as it is.
    void Stop();
    // The puzzles from now on come from seed, one after another, as --seed gives them; until
    // then each from a seed of its own.
    void SetSeed(std::uint64_t seed) { random_.emplace(seed); }

signals:
    // A puzzle given to Start is done with: entered, or not (stopped).
    void made(bool entered);

private:
    struct Worker;  // the generator's run, off the UI thread
    void Poll();

    GridPort& grid_;
    Notices& notices_;
    std::unique_ptr<Worker> making_;
    // What the dialog shows first: what was asked last.
    board::PuzzleRequest asked_;
    // Draws the seed of each puzzle when a seed was set.
    std::optional<board::Random> random_;
};
