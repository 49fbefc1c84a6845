#include "puzzlefile.h"

#include <cstdint>
#include <functional>
#include <optional>

#include "boardtext.h"

namespace board {

namespace {

constexpr int kCells = kSize * kSize;

// The code point at text[i], moving i past it. text is valid UTF-8 (checked before).
char32_t Decode(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return char32_t(static_cast<unsigned char>(text[k])); };
    const char32_t b = byte(i);
    if (b < 0x80) {
        i += 1;
        return b;
    }
    if (b < 0xE0) {
        const char32_t c = (b & 0x1F) << 6 | (byte(i + 1) & 0x3F);
        i += 2;
        return c;
    }
    if (b < 0xF0) {
        const char32_t c = (b & 0x0F) << 12 | (byte(i + 1) & 0x3F) << 6 | (byte(i + 2) & 0x3F);
        i += 3;
        return c;
    }
    const char32_t c = (b & 0x07) << 18 | (byte(i + 1) & 0x3F) << 12 | (byte(i + 2) & 0x3F) << 6 |
                       (byte(i + 3) & 0x3F);
    i += 4;
    return c;
}

// Where bytes stop being text: a NUL, or the first byte of a sequence that breaks UTF-8
// (overlong forms, surrogates, code points past U+10FFFF, a sequence cut off). Nothing when the
// text is clean.
std::optional<std::size_t> FirstBadByte(std::string_view bytes) {
    const std::size_t n = bytes.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b != 0 && b < 0x80) {
            ++i;
            continue;
        }
        if (b == 0) return i;
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        } else {
            return i;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= n) return i;
            const unsigned char c = static_cast<unsigned char>(bytes[i + k]);
            if (k == 1 ? (c < low || c > high) : (c < 0x80 || c > 0xBF)) return i;
        }
        i += length;
    }
    return std::nullopt;
}

// A line of the file: its text without the line end, and its 1-based number.
struct Line {
    std::string_view text;
    int number = 0;
};

// The lines of a text one after another, without their line ends.
class Lines {
public:
    explicit Lines(std::string_view text) : text_(text) {}
    bool Next(Line& line) {
        if (at_ >= text_.size()) return false;
        std::size_t end = at_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        line = {text_.substr(at_, end - at_), number_++};
        if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() &&
            text_[end + 1] == '\n')
            ++end;
        at_ = end + 1;
        return true;
    }

private:
    std::string_view text_;
    std::size_t at_ = 0;
    int number_ = 1;
};

// The line number of byte offset in text, counted as Lines counts.
int LineOf(std::string_view text, std::size_t offset) {
    int number = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++number;
        } else if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++number;
        }
    }
    return number;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool IsCell(char32_t c) {
    return DigitOf(c).has_value() || IsEmptyMark(c);
}

// The cells of a grid's row as the paste reads them, skippable characters passed over, up to
// the first character that is neither (or the end). Up to limit cells are stored in values;
// the count goes on past it.
struct CellScan {
    int count = 0;
    std::optional<char32_t> stray;  // the character it stopped at
};

CellScan ScanCells(std::string_view text, int* values, int limit) {
    CellScan scan;
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = Decode(text, i);
        if (IsSkippable(c)) continue;
        const std::optional<int> digit = DigitOf(c);
        if (!digit && !IsEmptyMark(c)) {
            scan.stray = c;
            break;
        }
        if (scan.count < limit) values[scan.count] = digit.value_or(0);
        ++scan.count;
    }
    return scan;
}

// Every cell character of a line, whatever stands between them: how much of a puzzle a line
// holds, for telling the format.
int CellsIn(std::string_view text) {
    int count = 0;
    std::size_t i = 0;
    while (i < text.size())
        if (IsCell(Decode(text, i))) ++count;
    return count;
}

// Only white space and the characters grids are drawn with: no cells, nothing else.
bool HasNoCells(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size())
        if (!IsSkippable(Decode(text, i))) return false;
    return true;
}

bool IsComment(std::string_view trimmed) {
    return !trimmed.empty() && trimmed.front() == '#';
}

bool IsPuzzleHeader(std::string_view trimmed) {
    if (trimmed.size() != 8 || trimmed.front() != '[' || trimmed.back() != ']') return false;
    static constexpr std::string_view kWord = "puzzle";
    for (std::size_t k = 0; k < kWord.size(); ++k) {
        char c = trimmed[k + 1];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != kWord[k]) return false;
    }
    return true;
}

// A frame line of .ss, such as "*-----------*": starts with '*', otherwise only drawing
// characters.
bool IsFrame(std::string_view trimmed) {
    if (trimmed.empty() || trimmed.front() != '*') return false;
    for (const char c : trimmed)
        if (c != '*' && c != '-' && c != '+' && c != '|' && !IsBlank(c)) return false;
    return true;
}

TMap BoardOf(const int* values) {
    TMap map{};
    for (int k = 0; k < kCells; ++k) map[k / kSize + 1][k % kSize + 1] = values[k];
    return map;
}

// Hands what is read to the caller.
struct Reader {
    const std::function<void(const FilePuzzle&)>& onPuzzle;
    const std::function<void(const PuzzleProblem&)>& onProblem;
    bool any = false;  // something has been handed over

    // The puzzle, or the problem its clashing givens make.
    void Puzzle(const FilePuzzle& puzzle) {
        any = true;
        std::vector<GivenClash> clashes = FindClashes(puzzle.board);
        if (clashes.empty()) {
            onPuzzle(puzzle);
            return;
        }
        PuzzleProblem problem;
        problem.kind = PuzzleProblem::Kind::Clash;
        problem.line = puzzle.line;
        problem.clashes = std::move(clashes);
        onProblem(problem);
    }

    void Problem(PuzzleProblem::Kind kind, int line, std::size_t count, char32_t character = 0) {
        any = true;
        PuzzleProblem problem;
        problem.kind = kind;
        problem.line = line;
        problem.count = count;
        problem.character = character;
        onProblem(problem);
    }
};

// One puzzle a line, read as the paste reads it: its cells, then perhaps a comment.
void ReadLines(std::string_view text, Reader& reader) {
    FilePuzzle puzzle;
    Lines lines(text);
    for (Line line; lines.Next(line);) {
        const std::string_view trimmed = Trim(line.text);
        if (trimmed.empty() || IsComment(trimmed) || HasNoCells(trimmed)) continue;
        CellReader cells;
        std::size_t comment = line.text.size();
        for (std::size_t i = 0; i < line.text.size();) {
            const std::size_t at = i;
            const CellReader::Read read = cells.Take(Decode(line.text, i));
            if (read == CellReader::Read::Comment) {  // it runs to the end of the line
                comment = at;
                break;
            }
            if (read == CellReader::Read::Stray) break;
        }
        if (cells.stray()) {
            reader.Problem(PuzzleProblem::Kind::Stray, line.number, std::size_t(cells.cells()),
                           *cells.stray());
            continue;
        }
        std::optional<TMap> board = cells.Board();
        if (!board && cells.cells() == kCandidateTextCells) {
            // A grid with its candidates: its digits are the puzzle. The candidates taken out
            // are left: nothing here proves them, and a wrong one would mislead every answer.
            std::u32string wide;
            for (std::size_t i = 0; i < comment;) wide += Decode(line.text, i);
            const CandidateText read = ReadCandidates(wide);
            if (!read.grid) {
                reader.Problem(PuzzleProblem::Kind::Candidates, line.number,
                               std::size_t((read.bad.x - 1) * kSize + read.bad.y));
                continue;
            }
            board = read.grid->digits;
        }
        if (!board) {
            reader.Problem(PuzzleProblem::Kind::Cells, line.number, std::size_t(cells.cells()));
            continue;
        }
        puzzle.board = *board;
        puzzle.line = line.number;
        puzzle.comment.assign(Trim(line.text.substr(comment)));
        reader.Puzzle(puzzle);
    }
}

// One grid: .sdk or .ss. What it keeps of each line does not grow with the file: a 10 MB
// file can hold five million short rows.
void ReadGrid(std::string_view text, Reader& reader, PuzzleFormat& format) {
    struct Row {
        int number = 0;
        int cells = 0;
        std::optional<char32_t> stray;  // what cut the row short, if anything
    };
    Row first;               // the first row of cells
    std::optional<Row> odd;  // the first row that does not hold 9 cells
    std::size_t rowCount = 0;
    std::vector<std::pair<char, std::string>> metadata;
    bool drawn = false;  // '|', frames or band lines: .ss
    int values[kCells];
    int total = 0;
    Lines lines(text);
    for (Line line; lines.Next(line);) {
        const std::string_view trimmed = Trim(line.text);
        if (trimmed.empty() || IsPuzzleHeader(trimmed)) continue;
        if (IsComment(trimmed)) {
            const char letter = trimmed.size() > 1 ? trimmed[1] : 0;
            if (((letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z')) &&
                metadata.size() < kMaxMetadata)
                metadata.emplace_back(letter, std::string(Trim(trimmed.substr(2))));
            continue;
        }
        if (IsFrame(trimmed)) {
            drawn = true;
            continue;
        }
        if (trimmed.find('|') != std::string_view::npos) drawn = true;
        if (HasNoCells(trimmed)) {  // a band line such as "---+---+---"
            drawn = true;
            continue;
        }
        int row[kCells];
        // Every cell of the row counts, past a puzzle's worth too: a long row is no puzzle.
        const CellScan scan = ScanCells(trimmed, row, kCells);
        for (int k = 0; k < scan.count && k < kCells && total + k < kCells; ++k)
            values[total + k] = row[k];
        total += scan.count;
        if (rowCount++ == 0) first = {line.number, scan.count, scan.stray};
        if (scan.count != kSize && !odd) odd = Row{line.number, scan.count, scan.stray};
    }
    format = drawn ? PuzzleFormat::Ss : PuzzleFormat::Sdk;
    if (rowCount == 0 || total == 0) return;  // no cells at all: no puzzle
    if (total == kCells) {  // 9 rows of 9, or the cells laid out another way, as pasted
        FilePuzzle puzzle;
        puzzle.board = BoardOf(values);
        puzzle.line = first.number;
        puzzle.metadata = std::move(metadata);
        reader.Puzzle(puzzle);
        return;
    }
    if (odd) {
        if (odd->stray && odd->cells < kSize)  // what cut the row short
            reader.Problem(PuzzleProblem::Kind::Stray, odd->number, std::size_t(odd->cells),
                           *odd->stray);
        else
            reader.Problem(PuzzleProblem::Kind::RowCells, odd->number, std::size_t(odd->cells));
        return;
    }
    reader.Problem(PuzzleProblem::Kind::Rows, first.number, rowCount);
}

// The cells of every line but comments, each line's up to its first stray character.
int TotalCells(std::string_view text) {
    int total = 0;
    Lines lines(text);
    for (Line line; lines.Next(line);)
        if (!IsComment(Trim(line.text))) total += ScanCells(line.text, nullptr, 0).count;
    return total;
}

// Whether the text is a collection of one puzzle a line: its first line with cells holds
// more than one row's worth, and unless it holds a whole puzzle, the text does not add up to
// exactly one (as a grid pasted 27 cells a line does).
bool IsCollection(std::string_view text) {
    Lines lines(text);
    for (Line line; lines.Next(line);) {
        const std::string_view trimmed = Trim(line.text);
        if (trimmed.empty() || IsComment(trimmed)) continue;
        if (IsPuzzleHeader(trimmed) || IsFrame(trimmed)) return false;
        if (HasNoCells(trimmed)) continue;
        const int cells = CellsIn(trimmed);
        return cells > kSize && (cells >= kCells || TotalCells(text) != kCells);
    }
    return false;
}

}  // namespace

std::vector<GivenClash> FindClashes(const TMap& puzzle) {
    std::vector<GivenClash> clashes;
    const auto value = [&](int x, int y) {
        const int v = puzzle[x][y];
        return v >= 1 && v <= kSize ? v : 0;
    };
    // Digits seen in each row, column and box: the pairs are looked for only when one repeats.
    std::uint16_t rows[kSize + 1] = {}, columns[kSize + 1] = {}, boxes[kSize + 1] = {};
    bool repeated = false;
    for (int x = 1; x <= kSize && !repeated; ++x) {
        for (int y = 1; y <= kSize; ++y) {
            const int d = value(x, y);
            if (d == 0) continue;
            const int box = BoxNumber(x, y);
            const auto bit = std::uint16_t(1u << d);
            if ((rows[x] | columns[y] | boxes[box]) & bit) {
                repeated = true;
                break;
            }
            rows[x] |= bit;
            columns[y] |= bit;
            boxes[box] |= bit;
        }
    }
    if (!repeated) return clashes;
    for (int k = 0; k < kCells; ++k) {
        const CellPos b{k / kSize + 1, k % kSize + 1};
        const int d = value(b.x, b.y);
        if (d == 0) continue;
        for (int j = 0; j < k; ++j) {
            const CellPos a{j / kSize + 1, j % kSize + 1};
            const bool shared =
                a.x == b.x || a.y == b.y ||
                (BoxOrigin(a.x) == BoxOrigin(b.x) && BoxOrigin(a.y) == BoxOrigin(b.y));
            if (shared && value(a.x, a.y) == d) clashes.push_back({a, b, d});
        }
    }
    return clashes;
}

PuzzleFormat ReadPuzzleFile(std::string_view bytes,
                            const std::function<void(const FilePuzzle&)>& onPuzzle,
                            const std::function<void(const PuzzleProblem&)>& onProblem) {
    Reader reader{onPuzzle, onProblem};
    PuzzleFormat format = PuzzleFormat::Line;
    if (bytes.size() > kMaxPuzzleFile) {
        reader.Problem(PuzzleProblem::Kind::TooLarge, 0, bytes.size());
        return format;
    }
    if (const std::optional<std::size_t> bad = FirstBadByte(bytes)) {
        reader.Problem(PuzzleProblem::Kind::Binary, LineOf(bytes, *bad),
                       static_cast<unsigned char>(bytes[*bad]));
        return format;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (IsCollection(bytes))
        ReadLines(bytes, reader);
    else
        ReadGrid(bytes, reader, format);
    if (!reader.any) reader.Problem(PuzzleProblem::Kind::NoPuzzle, 0, 0);
    return format;
}

PuzzleFile ReadPuzzleFile(std::string_view bytes) {
    PuzzleFile file;
    file.format = ReadPuzzleFile(
        bytes, [&file](const FilePuzzle& puzzle) { file.puzzles.push_back(puzzle); },
        [&file](const PuzzleProblem& problem) { file.problems.push_back(problem); });
    return file;
}

std::string WritePuzzle(const TMap& puzzle, PuzzleFormat format) {
    const auto cell = [&](int x, int y) {
        const int v = puzzle[x][y];
        return v >= 1 && v <= kSize ? char('0' + v) : '.';
    };
    std::string text;
    switch (format) {
        case PuzzleFormat::Line:
            for (int x = 1; x <= kSize; ++x)
                for (int y = 1; y <= kSize; ++y) text += cell(x, y);
            text += '\n';
            break;
        case PuzzleFormat::Sdk:
            for (int x = 1; x <= kSize; ++x) {
                for (int y = 1; y <= kSize; ++y) text += cell(x, y);
                text += '\n';
            }
            break;
        case PuzzleFormat::Ss:
            text += "*-----------*\n";
            for (int x = 1; x <= kSize; ++x) {
                if (x == 4 || x == 7) text += "|---+---+---|\n";
                for (int y = 1; y <= kSize; ++y) {
                    if (y % 3 == 1) text += '|';
                    text += cell(x, y);
                }
                text += "|\n";
            }
            text += "*-----------*\n";
            break;
    }
    return text;
}

}  // namespace board
