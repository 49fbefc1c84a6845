#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "rules.h"
#include "tables.h"

namespace board {

// Boards as text: 81 characters, row by row; '1'..'9' is a digit, '.' or '0' an empty cell.

// The board that text spells; nothing when text is not exactly 81 such characters.
std::optional<TMap> ParseBoard(std::string_view text);

// The board as 81 characters, '.' for an empty cell.
std::string FormatBoard(const TMap& map);

// A cell as messages name it: "r3c5" for row 3, column 5.
std::string CellName(CellPos cell);

// What a character is when people type or paste cells. Every way text comes in (keys, input
// methods, the clipboard) reads it with these, so a character means the same everywhere.

// The digit c stands for: '0'..'9', and the full-width '０'..'９' that Chinese input methods
// type. Other scripts' digits, superscripts and the like are not digits here.
std::optional<int> DigitOf(char32_t c);
// A mark for an empty cell in a puzzle besides '0': '.', and the full stops '．', '。' and '｡'.
bool IsEmptyMark(char32_t c);
// Skipped around cells: white space (no-break, ideographic and zero-width spaces and line
// separators too) and the characters grids are drawn with, '|', '-' and '+'.
bool IsSkippable(char32_t c);

// Text longer than this is refused unread: no puzzle, however printed, comes near it.
constexpr int kMaxPuzzleText = 64 * 1024;

// The digit text stands for when it holds exactly one digit and otherwise only skippable
// characters, so " 5 ", "|5|" and "-5" are 5; nothing for anything else.
std::optional<int> ReadDigit(std::u32string_view text);

// A puzzle as people paste it: the cells row by row, a digit a given, '0' or an empty mark an
// empty cell, with skippable characters ignored, so that a grid printed in lines reads as well
// as one line of 81.
struct PuzzleText {
    std::optional<TMap> board;      // the puzzle, when the text is one
    int cells = 0;                  // cells read before the end or the first stray character
    std::optional<char32_t> stray;  // the first character that is neither a cell nor skippable
};
PuzzleText ReadPuzzle(std::u32string_view text);

}  // namespace board
