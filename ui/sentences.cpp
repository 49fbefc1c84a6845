#include "sentences.h"

#include <algorithm>
#include <bit>

#include "board/boardtext.h"

using board::Candidate;
using board::CellPos;
using board::Fault;
using board::PuzzleProblem;
using board::Step;
using board::Technique;
using board::Unit;
using board::UnitKind;

namespace {

QString Cell(CellPos cell) {
    return QString::fromStdString(board::CellName(cell));
}

// Characters that show as nothing, or change what is around them: combining marks, joiners,
// direction marks and overrides, variation selectors, private use and tags.
bool IsInvisible(char32_t c) {
    return c == 0xAD || (c >= 0x300 && c <= 0x36F) || (c >= 0x200C && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFFF9 && c <= 0xFFFB) ||
           (c >= 0xE000 && c <= 0xF8FF) || c >= 0xE0000;
}

// n in upper-case hexadecimal, at least width digits.
QString Hex(std::size_t n, int width) {
    return QString::number(n, 16).toUpper().rightJustified(width, QLatin1Char('0'));
}

std::uint16_t Without(std::uint16_t digits, int digit) {
    return std::uint16_t(digits & ~(1u << digit));
}

}  // namespace

QString Sentences::TechniqueName(Technique technique) {
    static const char* const kNames[board::kTechniqueCount] = {
        QT_TRANSLATE_NOOP("Sentences", "唯一余数"),   QT_TRANSLATE_NOOP("Sentences", "隐性唯一"),
        QT_TRANSLATE_NOOP("Sentences", "区块排除"),   QT_TRANSLATE_NOOP("Sentences", "区块排除"),
        QT_TRANSLATE_NOOP("Sentences", "显性数对"),   QT_TRANSLATE_NOOP("Sentences", "隐性数对"),
        QT_TRANSLATE_NOOP("Sentences", "显性三数组"), QT_TRANSLATE_NOOP("Sentences", "隐性三数组"),
        QT_TRANSLATE_NOOP("Sentences", "X翼"),        QT_TRANSLATE_NOOP("Sentences", "剑鱼"),
        QT_TRANSLATE_NOOP("Sentences", "XY翼"),       QT_TRANSLATE_NOOP("Sentences", "XYZ翼"),
        QT_TRANSLATE_NOOP("Sentences", "W翼"),        QT_TRANSLATE_NOOP("Sentences", "唯一矩形"),
        QT_TRANSLATE_NOOP("Sentences", "显性四数组"), QT_TRANSLATE_NOOP("Sentences", "水母"),
        QT_TRANSLATE_NOOP("Sentences", "隐性四数组"), QT_TRANSLATE_NOOP("Sentences", "全双值格+1"),
        QT_TRANSLATE_NOOP("Sentences", "简单染色"),   QT_TRANSLATE_NOOP("Sentences", "简单染色"),
        QT_TRANSLATE_NOOP("Sentences", "摩天楼"),     QT_TRANSLATE_NOOP("Sentences", "双线风筝"),
        QT_TRANSLATE_NOOP("Sentences", "多宝鱼"),     QT_TRANSLATE_NOOP("Sentences", "X 链"),
        QT_TRANSLATE_NOOP("Sentences", "XY 链"),      QT_TRANSLATE_NOOP("Sentences", "近锁定集 XZ"),
        QT_TRANSLATE_NOOP("Sentences", "交替推理链"), QT_TRANSLATE_NOOP("Sentences", "成组交替链"),
        QT_TRANSLATE_NOOP("Sentences", "强制链"),     QT_TRANSLATE_NOOP("Sentences", "强制网"),
        QT_TRANSLATE_NOOP("Sentences", "嵌套强制网"), QT_TRANSLATE_NOOP("Sentences", "需要试探"),
    };
    const int i = int(technique);
    return i >= 0 && i < board::kTechniqueCount ? tr(kNames[i]) : QString();
}

QString Sentences::LevelName(board::Level level) {
    static const char* const kNames[board::kLevelCount] = {
        QT_TRANSLATE_NOOP("Sentences", "入门"), QT_TRANSLATE_NOOP("Sentences", "简单"),
        QT_TRANSLATE_NOOP("Sentences", "中等"), QT_TRANSLATE_NOOP("Sentences", "困难"),
        QT_TRANSLATE_NOOP("Sentences", "专家"), QT_TRANSLATE_NOOP("Sentences", "极难"),
    };
    const int i = int(level);
    return i >= 0 && i < board::kLevelCount ? tr(kNames[i]) : QString();
}

QString Sentences::Score(int tenths) {
    return tr("%1.%2", "a score: whole part, tenths").arg(tenths / 10).arg(tenths % 10);
}

QString Sentences::ScoreAndLevel(int tenths) {
    return tr("%1 %2", "a score, then its level")
        .arg(Score(tenths), LevelName(board::LevelOfScore(tenths)));
}

QString Sentences::UnitName(Unit unit) {
    switch (unit.kind) {
        case UnitKind::Row:
            return tr("第 %1 行").arg(unit.index);
        case UnitKind::Column:
            return tr("第 %1 列").arg(unit.index);
        case UnitKind::Box:
            return tr("第 %1 宫").arg(unit.index);
    }
    return QString();
}

QString Sentences::List(const QStringList& parts) {
    return parts.join(tr("、", "between the items of a list"));
}

QString Sentences::DigitList(std::uint16_t digits) {
    QStringList parts;
    for (int d = 1; d <= board::kSize; ++d)
        if (digits >> d & 1) parts << QString::number(d);
    return List(parts);
}

QString Sentences::CellList(const std::vector<CellPos>& cells) {
    QStringList parts;
    for (const CellPos cell : cells) parts << Cell(cell);
    return List(parts);
}

namespace {

// What a step takes out: "可以删去 r1c2、r3c4 的 5" or "可以删去 r1c2 的 5、9，r3c4 的 5".
QString Removed(const Step& s) {
    const bool oneDigit =
        std::all_of(s.removals.begin(), s.removals.end(),
                    [&](const Candidate& r) { return r.digit == s.removals.front().digit; });
    if (oneDigit && !s.removals.empty()) {
        std::vector<CellPos> cells;
        for (const Candidate& r : s.removals) cells.push_back(r.cell);
        return Sentences::tr("可以删去 %1 的 %2")
            .arg(Sentences::CellList(cells), QString::number(s.removals.front().digit));
    }
    QStringList parts;
    for (std::size_t i = 0; i < s.removals.size();) {
        std::uint16_t digits = 0;
        std::size_t j = i;
        for (; j < s.removals.size() && s.removals[j].cell == s.removals[i].cell; ++j)
            digits |= std::uint16_t(1u << s.removals[j].digit);
        parts << Sentences::tr("%1 的 %2")
                     .arg(Cell(s.removals[i].cell), Sentences::DigitList(digits));
        i = j;
    }
    return Sentences::tr("可以删去 %1").arg(parts.join(Sentences::tr("，", "between cells")));
}

// A chain's node: "r1c2 的 5", a group in a box's row "r1c78 的 5", in its column "r12c7 的 5".
QString NodeName(const board::ChainNode& node) {
    QString where = Cell(node.cells.front());
    if (node.cells.size() > 1) {
        const bool row = node.cells[1].x == node.cells[0].x;
        QString rows, columns;
        for (const CellPos at : node.cells)
            (row ? columns : rows) += QString::number(row ? at.y : at.x);
        where = row ? QStringLiteral("r%1c%2").arg(node.cells[0].x).arg(columns)
                    : QStringLiteral("r%1c%2").arg(rows).arg(node.cells[0].y);
    }
    return Sentences::tr("%1 的 %2", "a chain's node: its cells, its digit")
        .arg(where, QString::number(node.digit));
}

// A branch of a net: its assumption, then the first few digits it places and the last.
QString BranchText(const std::vector<Candidate>& branch) {
    constexpr std::size_t kShown = 3;
    if (branch.empty()) return QString();
    const QString assumed =
        Sentences::tr("若 %1 是 %2")
            .arg(Cell(branch.front().cell), QString::number(branch.front().digit));
    if (branch.size() == 1) return assumed;
    auto placed = [](const Candidate& c) {
        return Sentences::tr("%1 是 %2").arg(Cell(c.cell), QString::number(c.digit));
    };
    QStringList parts;
    for (std::size_t i = 1; i < branch.size() && i <= kShown; ++i) parts << placed(branch[i]);
    if (branch.size() > kShown + 2) parts << Sentences::tr("…");
    if (branch.size() > kShown + 1) parts << placed(branch.back());
    return Sentences::tr("%1，则 %2", "an assumption, then what it places")
        .arg(assumed, Sentences::List(parts));
}

// A net: the assumption that breaks the grid and how, or the branches and what they share.
QString NetPattern(const Step& s) {
    using S = Sentences;
    if (s.branches.empty()) return QString();
    if (s.branches.size() == 1) {
        const Fault& f = s.broken;
        const QString end = f.kind == Fault::Kind::NoPlace
                                ? Sentences::tr("%1中就没有地方可以填 %2 了")
                                      .arg(S::UnitName(f.unit), QString::number(f.digit))
                                : Sentences::tr("%1 就没有可以填的数了").arg(Cell(f.cell));
        return Sentences::tr("%1，%2", "an assumption's branch, then how the grid breaks")
            .arg(BranchText(s.branches.front()), end);
    }
    QStringList branches;
    for (const auto& branch : s.branches) branches << BranchText(branch);
    const bool placed = s.placement.digit != 0;
    const Candidate fact = placed ? s.placement : s.removals.front();
    const QString common =
        placed ? Sentences::tr("%1 都是 %2").arg(Cell(fact.cell), QString::number(fact.digit))
               : Sentences::tr("%1 都不能是 %2").arg(Cell(fact.cell), QString::number(fact.digit));
    const QString from =
        s.units.empty()
            ? Sentences::tr("%1 只能填 %2").arg(Cell(s.cells.front()), S::DigitList(s.digits))
            : Sentences::tr("%1中的 %2 只能在 %3")
                  .arg(S::UnitName(s.units.front()), S::DigitList(s.digits),
                       S::CellList({s.cells.begin(), s.cells.end() - 1}));
    return Sentences::tr("%1：%2；无论哪种情况，%3",
                         "where the branches start: the branches; what they share")
        .arg(from, branches.join(Sentences::tr("；", "between the branches of a net")), common);
}

// What the step's pattern is, without its technique's name or what follows from it.
QString Pattern(const Step& s) {
    using S = Sentences;
    const QString digits = S::DigitList(s.digits);
    const QString cells = S::CellList(s.cells);
    switch (s.technique) {
        case Technique::NakedSingle:
            return Sentences::tr("%1 只剩 %2 可以填").arg(Cell(s.cells[0]), digits);
        case Technique::HiddenSingle: {
            const Unit unit = s.units[0];
            const CellPos at = s.cells[0];
            if (unit.kind == UnitKind::Row)
                return Sentences::tr("%1中只有第 %2 列可以填 %3")
                    .arg(S::UnitName(unit), QString::number(at.y), digits);
            if (unit.kind == UnitKind::Column)
                return Sentences::tr("%1中只有第 %2 行可以填 %3")
                    .arg(S::UnitName(unit), QString::number(at.x), digits);
            return Sentences::tr("%1中只有 %2 可以填 %3").arg(S::UnitName(unit), Cell(at), digits);
        }
        case Technique::Pointing:
        case Technique::Claiming:
            return Sentences::tr("%1中的 %2 只能在%3里（%4）")
                .arg(S::UnitName(s.units[0]), digits, S::UnitName(s.units[1]), cells);
        case Technique::NakedPair:
        case Technique::NakedTriple:
        case Technique::NakedQuad:
            return Sentences::tr("%1中 %2 只能填 %3").arg(S::UnitName(s.units[0]), cells, digits);
        case Technique::HiddenPair:
        case Technique::HiddenTriple:
        case Technique::HiddenQuad:
            return Sentences::tr("%1中 %2 只能在 %3 里")
                .arg(S::UnitName(s.units[0]), digits, cells);
        case Technique::XWing:
        case Technique::Swordfish:
        case Technique::Jellyfish: {
            const std::size_t n = s.units.size() / 2;
            QStringList base, cover;
            for (std::size_t i = 0; i < n; ++i) base << S::UnitName(s.units[i]);
            for (std::size_t i = n; i < s.units.size(); ++i) cover << S::UnitName(s.units[i]);
            return Sentences::tr("%1中的 %2 都只能在%3里（%4）")
                .arg(S::List(base), digits, S::List(cover), cells);
        }
        case Technique::XYWing:
        case Technique::XYZWing: {
            const int z = s.removals.empty() ? 0 : s.removals[0].digit;
            const QString pincers = S::CellList({s.cells[1], s.cells[2]});
            if (s.technique == Technique::XYWing)
                return Sentences::tr("枢纽 %1 只能填 %2，%3 之中必有一格是 %4")
                    .arg(Cell(s.cells[0]), S::DigitList(Without(s.digits, z)), pincers,
                         QString::number(z));
            return Sentences::tr("枢纽 %1 只能填 %2，它和 %3 之中必有一格是 %4")
                .arg(Cell(s.cells[0]), digits, pincers, QString::number(z));
        }
        case Technique::WWing: {
            const int y = s.removals.empty() ? 0 : s.removals[0].digit;
            return Sentences::tr(
                       "%1 与 %2 都只能填 %3，%4中的 %5 只能在 %6 或 %7，因此 %1 与 %2 "
                       "之中必有一格是 %8")
                .arg(Cell(s.cells[0]), Cell(s.cells[1]), digits, S::UnitName(s.units[0]),
                     S::DigitList(Without(s.digits, y)), Cell(s.cells[2]), Cell(s.cells[3]),
                     QString::number(y));
        }
        case Technique::UniqueRectangle: {
            std::vector<CellPos> corners = s.cells;
            std::sort(corners.begin(), corners.end(),
                      [](CellPos a, CellPos b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
            const int gone = s.removals.empty() ? 0 : s.removals[0].digit;
            // Type 2 names its extra digit among the pattern's; type 4 its strong link's unit.
            const std::uint16_t pair =
                std::popcount(s.digits) == 3 ? Without(s.digits, gone) : s.digits;
            const QString deadly =
                Sentences::tr(
                    "已经数过，这道题只有一个解；%1 四格若都只能是 %2 和 %3，就会有两个解")
                    .arg(S::CellList(corners), QString::number(std::countr_zero(pair)),
                         QString::number(15 - std::countl_zero(std::uint16_t(pair))));
            if (std::popcount(s.digits) == 3)
                return Sentences::tr("%1，因此 %2 与 %3 之中必有一格是 %4")
                    .arg(deadly, Cell(s.cells[2]), Cell(s.cells[3]), QString::number(gone));
            if (!s.units.empty())
                return Sentences::tr(
                           "%1；%2中的 %3 只能在 %4 或 %5，其中一格是 %3，另一格就不能是 %6")
                    .arg(deadly, S::UnitName(s.units[0]), S::DigitList(Without(s.digits, gone)),
                         Cell(s.cells[2]), Cell(s.cells[3]), QString::number(gone));
            return deadly;
        }
        case Technique::BugPlusOne:
            return Sentences::tr(
                       "已经数过，这道题只有一个解；除 %1 以外每个空格都只剩两个候选数，%1 若不是 "
                       "%2，就会有两个解，所以 %1 是 %2")
                .arg(Cell(s.cells[0]), digits);
        case Technique::ColourTrap:
            return Sentences::tr("%1 的强链把 %2 和 %3 染成两色，其中一色为真")
                .arg(digits, cells, S::CellList(s.otherColour));
        case Technique::ColourWrap:
            return Sentences::tr("%1 的强链中同色的 %2 有两格同在%3，这一色为假")
                .arg(digits, cells, S::UnitName(s.units[0]));
        case Technique::Skyscraper:
        case Technique::TwoStringKite:
        case Technique::TurbotFish:
            return Sentences::tr(
                       "%1中的 %2 只能在 %3 或 %4，%5中的 %2 只能在 %6 或 %7，%4 与 %6 不能都是 "
                       "%2，因此 %3 与 %7 之中必有一格是 %2")
                .arg(S::UnitName(s.units[0]), digits, Cell(s.cells[0]), Cell(s.cells[1]),
                     S::UnitName(s.units[1]), Cell(s.cells[2]), Cell(s.cells[3]));
        case Technique::XChain:
            return Sentences::tr(
                       "%1 的强链（%2）与弱链交替连成 %3，因此两端 %4 与 %5 之中必有一格是 %1")
                .arg(digits, S::List([&] {
                         QStringList units;
                         for (const Unit u : s.units) units << S::UnitName(u);
                         return units;
                     }()),
                     cells, Cell(s.cells.front()), Cell(s.cells.back()));
        case Technique::XYChain: {
            const int d = s.removals.empty() ? 0 : s.removals[0].digit;
            return Sentences::tr(
                       "双值格 %1 一格连一格，若 %2 不是 %3，沿链推下去 %4 就是 %3，"
                       "因此两端之中必有一格是 %3")
                .arg(cells, Cell(s.cells.front()), QString::number(d), Cell(s.cells.back()));
        }
        case Technique::AlsXz: {
            // A set of n cells holds n + 1 digits: the first set's cells come first.
            const std::size_t first = std::size_t(std::popcount(s.setDigits[0]) - 1);
            if (first == 0 || first >= s.cells.size()) break;
            const QString a =
                S::CellList({s.cells.begin(), s.cells.begin() + std::ptrdiff_t(first)});
            const QString b = S::CellList({s.cells.begin() + std::ptrdiff_t(first), s.cells.end()});
            if (s.doublyLinked) {
                const int x = std::countr_zero(unsigned(s.digits));
                return Sentences::tr(
                           "%1 只能填 %2，%3 只能填 %4；两组不能同时有 %5，也不能同时有 "
                           "%6，因此 %5 和 %6 各在其中一组，两组都填满各自其余的数")
                    .arg(a, S::DigitList(s.setDigits[0]), b, S::DigitList(s.setDigits[1]),
                         QString::number(x), S::DigitList(Without(s.digits, x)));
            }
            const int z = s.removals.empty() ? 0 : s.removals[0].digit;
            return Sentences::tr(
                       "%1 只能填 %2，%3 只能填 %4；两组不能同时有 %5，因此其中一组必有 %6")
                .arg(a, S::DigitList(s.setDigits[0]), b, S::DigitList(s.setDigits[1]),
                     S::DigitList(Without(s.digits, z)), QString::number(z));
        }
        case Technique::AIC:
        case Technique::GroupedAIC: {
            if (s.chain.empty()) break;
            QString chain = NodeName(s.chain.front());
            for (std::size_t i = 1; i < s.chain.size(); ++i)
                chain += (i % 2 == 1 ? QStringLiteral(" = ") : QStringLiteral(" − ")) +
                         NodeName(s.chain[i]);
            if (IsLoop(s))
                return Sentences::tr(
                           "强链（=）与弱链（−）交替连成闭环 %1，环上每条链的两端恰有一个为真")
                    .arg(chain);
            return Sentences::tr("强链（=）与弱链（−）交替连成 %1，两端 %2 与 %3 至少有一个为真")
                .arg(chain, NodeName(s.chain.front()), NodeName(s.chain.back()));
        }
        case Technique::ForcingChain:
        case Technique::ForcingNet:
        case Technique::NestedNet:
            return NetPattern(s);
        case Technique::NeedsTrial:
            break;
    }
    return Sentences::tr("只能靠试探继续");
}

}  // namespace

QString Sentences::Of(const Step& step) {
    const QString name = TechniqueName(step.technique);
    switch (step.technique) {
        case Technique::NakedSingle:
        case Technique::HiddenSingle:
        case Technique::BugPlusOne:
        case Technique::NeedsTrial:
            return tr("%1：%2。", "a technique: its pattern").arg(name, Pattern(step));
        case Technique::ForcingChain:
        case Technique::ForcingNet:
        case Technique::NestedNet:
            if (step.placement.digit != 0)
                return tr("%1：%2，所以 %3 填 %4。", "a net: its branches, so what goes where")
                    .arg(name, Pattern(step), Cell(step.placement.cell),
                         QString::number(step.placement.digit));
            return tr("%1：%2，所以%3。", "a technique: its pattern, so what goes")
                .arg(name, Pattern(step), Removed(step));
        default:
            return tr("%1：%2，所以%3。", "a technique: its pattern, so what goes")
                .arg(name, Pattern(step), Removed(step));
    }
}

QString Sentences::Of(const Fault& fault) {
    switch (fault.kind) {
        case Fault::Kind::Clash:
            return tr("%1中 %2 和 %3 都是 %4。")
                .arg(UnitName(fault.unit), Cell(fault.other), Cell(fault.cell),
                     QString::number(fault.digit));
        case Fault::Kind::NoCandidate:
            return tr("%1 没有可以填的数。").arg(Cell(fault.cell));
        case Fault::Kind::NoPlace:
            return tr("%1中没有地方可以填 %2。")
                .arg(UnitName(fault.unit), QString::number(fault.digit));
    }
    return QString();
}

QString Sentences::CharacterName(char32_t c) {
    const QString code = QStringLiteral("U+") + Hex(c, 4);
    if (board::IsControl(c)) return tr("控制字符 %1").arg(code);
    const QString shown = QString::fromUcs4(&c, 1);
    if (c < 0x80) return tr("无法识别的字符“%1”").arg(shown);
    if (IsInvisible(c)) return tr("无法识别的字符 %1").arg(code);
    return tr("无法识别的字符“%1”（%2）").arg(shown, code);
}

QString Sentences::Of(const PuzzleProblem& problem) {
    const QString count = QString::number(problem.count);
    QString what;
    switch (problem.kind) {
        case PuzzleProblem::Kind::TooLarge:
            what = problem.count == 0 ? tr("文件超过 10 MB，没有读取")
                                      : tr("文件有 %1 字节，超过 10 MB，没有读取").arg(count);
            break;
        case PuzzleProblem::Kind::Binary:
            what = problem.count == 0
                       ? tr("有 NUL 字节，不是文本文件，没有读取")
                       : tr("字节 %1 不是 UTF-8 文本，没有读取")
                             .arg(QStringLiteral("0x") + Hex(problem.count & 0xFF, 2));
            break;
        case PuzzleProblem::Kind::NoPuzzle:
            what = tr("没有找到数独题");
            break;
        case PuzzleProblem::Kind::Cells:
            what = tr("有 %1 格，不是 81 格").arg(count);
            break;
        case PuzzleProblem::Kind::Stray:
            what = problem.count == 0
                       ? tr("第 1 格前有%1").arg(CharacterName(problem.character))
                       : tr("第 %1 格后有%2").arg(count, CharacterName(problem.character));
            break;
        case PuzzleProblem::Kind::Candidates:
            what = tr("有 729 格，是带候选数的写法，"
                      "但第 %1 格既不是候选数也不是一个数字（数字要写满 9 位）")
                       .arg(count);
            break;
        case PuzzleProblem::Kind::RowCells:
            what = tr("这一行有 %1 格，不是 9 格").arg(count);
            break;
        case PuzzleProblem::Kind::Rows:
            what = tr("这道题有 %1 行格子，不是 9 行").arg(count);
            break;
        case PuzzleProblem::Kind::Clash: {
            constexpr std::size_t kShown = 3;
            QStringList clashes;
            for (std::size_t k = 0; k < problem.clashes.size() && k < kShown; ++k) {
                const board::GivenClash& c = problem.clashes[k];
                clashes
                    << tr("%1 和 %2 都是 %3").arg(Cell(c.a), Cell(c.b), QString::number(c.digit));
            }
            what = tr("给出的数字违反规则：%1").arg(clashes.join(tr("；", "between clashes")));
            if (problem.clashes.size() > kShown)
                what += tr("，共 %1 处").arg(problem.clashes.size());
            break;
        }
    }
    if (problem.line <= 0) return what;
    return tr("第 %1 行：%2", "a line of a file: what is wrong there")
        .arg(QString::number(problem.line), what);
}

QString Sentences::Refused(CellPos at, int digit, const std::vector<CellPos>& clashes) {
    const QString d = QString::number(digit);
    if (clashes.empty()) return tr("%1 不能填 %2").arg(Cell(at), d);
    const CellPos other = clashes.front();
    Unit unit{UnitKind::Box, board::BoxNumber(at.x, at.y)};
    if (other.x == at.x)
        unit = {UnitKind::Row, at.x};
    else if (other.y == at.y)
        unit = {UnitKind::Column, at.y};
    return tr("%1 不能填 %2：%3已经有 %2（%4）").arg(Cell(at), d, UnitName(unit), Cell(other));
}

QString Sentences::Checked(int errors, bool givens, bool puzzleSolvable, bool gridSolvable) {
    if (!puzzleSolvable)
        return givens ? tr("题目本身无解，无法检查。") : tr("现在的数字已经无解了。");
    if (errors > 0) {
        // A wrong digit leaves no solution anyway; only wrong removals may leave one.
        return gridSolvable ? tr("有 %1 处错误。").arg(errors)
                            : tr("有 %1 处错误，现在的数字已经无解了。").arg(errors);
    }
    // Each digit fits some solution, but no one solution holds them all.
    if (!gridSolvable) return tr("没有单独错的数字，但这些数字合在一起已经无解了。");
    return givens ? tr("检查完毕，到目前为止都没有错。")
                  : tr("检查完毕，现在的数字还有解，去掉的候选数也都没有错。");
}

QString Sentences::Stalled(int solutions, int cap) {
    if (solutions == 1) return QString();
    if (solutions == 0) return tr("无解：逻辑看不出矛盾在哪里，但搜索证明没有解");
    if (solutions <= cap) return tr("有多个解，共 %1 个").arg(solutions);
    return tr("有多个解，超过 %1 个").arg(cap);
}

std::vector<std::pair<QString, int>> Sentences::StepsByName(const board::Rating& rating) {
    std::vector<std::pair<QString, int>> steps;
    for (int t = 0; t < board::kTechniqueCount; ++t) {
        const int count = rating.counts[std::size_t(t)];
        if (count == 0) continue;
        QString name = TechniqueName(Technique(t));
        // Techniques that share a name stand next to each other on the ladder.
        if (!steps.empty() && steps.back().first == name)
            steps.back().second += count;
        else
            steps.emplace_back(std::move(name), count);
    }
    return steps;
}
