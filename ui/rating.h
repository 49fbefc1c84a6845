#pragma once

#include <QObject>

class Checker;
class GridPort;
class Hints;
class Notices;

// Rates the grid by logic alone: the status line says how hard it is, a dialog says more. Where
// logic stalls, it says whether the grid has one solution (trial goes on from there), several or
// none: the checker counts them off the UI thread, and the rating shows once they are known.
class Rating : public QObject {
    Q_OBJECT
public:
    Rating(GridPort& grid, Hints& hints, Notices& notices, Checker& checker);

    void RateGrid();

private:
    GridPort& grid_;
    Hints& hints_;
    Notices& notices_;
    Checker& checker_;
    // A rating was asked for and waits for the count of solutions of the grid as it stands.
    bool waiting_ = false;
};
