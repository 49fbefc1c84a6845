#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

#include "board/generator.h"
#include "board/logic.h"
#include "board/puzzlefile.h"

// Where what the board finds (a step of the ladder, what breaks a grid, a rating, what keeps a
// puzzle file from being read) becomes words, for the window and the command line alike. On
// Qt Core alone; every text goes through tr(), the Chinese ones being the source texts.
// Rows and columns count from 1, cells read "r3c5".
class Sentences {
    Q_DECLARE_TR_FUNCTIONS(Sentences)

public:
    // The technique's name, e.g. "隐性唯一"; the two kinds of locked candidates, and of
    // colouring, share one.
    static QString TechniqueName(board::Technique technique);
    // A level of the generator's: "入门", "简单", "中等", "困难", "专家", "极难".
    static QString LevelName(board::Level level);
    // A score in tenths as it is read, with one decimal: 72 reads "7.2".
    static QString Score(int tenths);
    // A score and the level it falls in: "7.2 专家".
    static QString ScoreAndLevel(int tenths);
    // "第 3 行", "第 5 列", "第 2 宫".
    static QString UnitName(board::Unit unit);
    // Bits 1..9 as a list of digits: "1、5、9".
    static QString DigitList(std::uint16_t digits);
    // "r1c2、r3c4".
    static QString CellList(const std::vector<board::CellPos>& cells);
    // Parts of a list: "a、b、c".
    static QString List(const QStringList& parts);

    // One sentence for a step, e.g. "隐性唯一：第 3 行中只有第 5 列可以填 7。".
    static QString Of(const board::Step& step);
    // The same for what breaks a grid: "第 3 行中 r3c1 和 r3c7 都是 5。".
    static QString Of(const board::Fault& fault);
    // What kept a file, or a puzzle of it, from being read: "第 3 行：有 80 格，不是 81 格".
    static QString Of(const board::PuzzleProblem& problem);
    // A character as a message names it: quoted when it shows, with its code point unless it
    // is plain ASCII, by its code alone when it does not show; never a control character.
    static QString CharacterName(char32_t c);
    // Why digit cannot go into the cell at: the first of clashes, the cells of its row, column
    // or box that hold it. "r2c3 不能填 5：第 2 行已经有 5（r2c7）".
    static QString Refused(board::CellPos at, int digit,
                           const std::vector<board::CellPos>& clashes);
    // What a check of the user's entries found: errors of them wrong (digits and removals);
    // whether the puzzle (the givens, or without givens the grid itself) and the grid as it
    // stands have a solution. "有 2 处错误。"
    static QString Checked(int errors, bool givens, bool puzzleSolvable, bool gridSolvable);
    // Where logic stalls, what the search says of the grid from its count of solutions (more
    // than cap when the count stopped there): nothing for one solution, which only trial
    // reaches from here; else that it has none, or several.
    static QString Stalled(int solutions, int cap);

    // A rating's steps by technique name, simplest first, each name once: techniques that
    // share a name count together.
    static std::vector<std::pair<QString, int>> StepsByName(const board::Rating& rating);
};
