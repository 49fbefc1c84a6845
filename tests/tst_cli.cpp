// The command line, run as the built program with no display in its environment: what each
// mode prints for known puzzles, the problems of bad input with their line numbers, and the
// exit status.
#include <fcntl.h>
#include <unistd.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <random>

#include "app/commandline.h"
#include "board/boardtext.h"
#include "board/plaingrid.h"
#include "support/allsolutions.h"
#include "support/puzzles.h"

namespace {

QByteArray Lines(std::initializer_list<const char*> lines) {
    QByteArray text;
    for (const char* line : lines) text += QByteArray(line) + "\n";
    return text;
}

// A board as 9 lines of 9.
QByteArray Rows(const char* board) {
    QByteArray text;
    for (int x = 0; x < 9; ++x) text += QByteArray(board + 9 * x, 9) + "\n";
    return text;
}

QByteArray Words(const char* text) {
    return QByteArray(text);
}

// The cells of board one by one, a space after each.
QByteArray Spaced(const QByteArray& board) {
    QByteArray text;
    for (const char c : board) text += QByteArray(1, c) + " ";
    return text;
}

// A file named "puzzles" in dir holding bytes: its path, or nothing when it could not be made.
QString WrittenFile(const QTemporaryDir& dir, const QByteArray& bytes) {
    const QString path = dir.filePath(QStringLiteral("puzzles"));
    QFile f(path);
    if (!dir.isValid() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The built program with no display of any kind in its environment: the command line must not
// need one, and a window started by mistake aborts. Its settings are empty, so that it speaks
// Chinese whatever language the user chose in the window.
void WithoutDisplay(QProcess& program) {
    static const QTemporaryDir noSettings;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), noSettings.path());
    program.setProcessEnvironment(environment);
}

}  // namespace

class TstCli : public QObject {
    Q_OBJECT

private slots:
    void run_data();
    void run();
    void answersAsTheWindowsSearch();
    void pathHoldsInEverySolution();
    void generatedLinesReadBack_data();
    void generatedLinesReadBack();
    void writeFailure_data();
    void writeFailure();
    void closedPipe_data();
    void closedPipe();
    void closedStandardInput_data();
    void closedStandardInput();
    void handedOverInput_data();
    void handedOverInput();
    void forgedHandoff_data();
    void forgedHandoff();
    void wantsCommandLine_data();
    void wantsCommandLine();
};

void TstCli::run_data() {
    QTest::addColumn<QStringList>("arguments");  // FILE stands for the file below
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("input");  // standard input
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("out");      // all of standard output; "*" for anything
    QTest::addColumn<QByteArrayList>("err");  // what standard error holds; none: empty

    using namespace puzzles;
    const QByteArray none;
    const QByteArray anything("*");
    const QByteArray seeHelp = Words("用 sudoku-solver --help 查看用法。");
    const QByteArray usage = Words("用法：sudoku-solver --solve");

    // --solve: the first solution in the window's search order.
    QTest::newRow("solve, one solution") << QStringList{"--solve", "FILE"} << QByteArray(kEasy)
                                         << none << 0 << Lines({kEasySolution}) << QByteArrayList{};
    QTest::newRow("solve, several solutions and an empty grid: the search's first")
        << QStringList{"--solve", "FILE"}
        << Lines({kThreeSolutions, QByteArray(81, '.').constData()}) << none << 0
        << Lines({kThreeSolutionsFound[0], kFirstFromEmpty}) << QByteArrayList{};
    QTest::newRow("solve, no solution")
        << QStringList{"--solve", "FILE"} << Lines({kUnsolvable, kEasy}) << none << 0
        << Lines({"无解", kEasySolution}) << QByteArrayList{};

    // A grid with its candidates, as the window copies it: read as its digits.
    {
        QByteArray candidates;
        for (const char c : QByteArray(kEasy))
            candidates += c == '.' ? QByteArray("123456789") : QByteArray(9, c);
        QByteArray wrong = candidates;
        wrong[2 * 9 + 3] = '.';  // r1c3 without its 4, the digit of the solution
        QTest::newRow("solve, a line of 729 with a wrong removal: its digits")
            << QStringList{"--solve", "FILE"} << wrong << none << 0 << Lines({kEasySolution})
            << QByteArrayList{};
        QTest::newRow("hint, a line of 729: the hint of its digits")
            << QStringList{"--hint", "FILE"} << wrong << none << 0
            << Lines({"唯一余数：r5c5 只剩 5 可以填。"}) << QByteArrayList{};
        QByteArray bad = candidates;
        bad[0] = '1';  // r1c1: "155555555"
        QTest::newRow("count, a line of 729 with a cell in neither form")
            << QStringList{"--count", "FILE"} << bad << none << 1 << QByteArray()
            << QByteArrayList{"第 1 行：有 729 格，是带候选数的写法，但第 1 格"};
    }

    // --count: as far as Next goes, up to --max.
    QTest::newRow("count 0, 1, 3 and 18")
        << QStringList{"--count", "FILE"}
        << Lines({kNoSolutionAfterGuesses, kEasy, kThreeSolutions, kEighteenSolutions}) << none << 0
        << Lines({"无解", "共 1 个解", "共 3 个解", "共 18 个解"}) << QByteArrayList{};
    QTest::newRow("count up to --max, exactly --max")
        << QStringList{"--count", "--max", "3", "FILE"}
        << Lines({kEighteenSolutions, kThreeSolutions}) << none << 0
        << Lines({"超过 3 个解（只数到 --max 3）", "共 3 个解"}) << QByteArrayList{};
    QTest::newRow("count, --max=1")
        << QStringList{"--count", "--max=1", "FILE"} << QByteArray(kThreeSolutions) << none << 0
        << Lines({"超过 1 个解（只数到 --max 1）"}) << QByteArrayList{};

    // --rate and --hint.
    QTest::newRow("rate")
        << QStringList{"--rate", "FILE"}
        << Lines(
               {kEasy,
                "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
                kEasterMonster, kDeadCell,
                "2..536.7...6.......4.7....9...8....1.23...98.8....1...7....5.9.......1...1.243.."
                "7"})
        << none << 0
        << Lines(
               {"1.0 入门：唯一余数（唯一余数 51 步）",
                "2.6 中等：区块排除（唯一余数 54 步，隐性唯一 10 步，区块排除 7 步）",
                "10.9 极难：嵌套强制网（唯一余数 50 步，隐性唯一 10 步，区块排除 3 步，显性数对 3 "
                "步，隐性数对 3 步，X翼 4 步，剑鱼 1 步，XYZ翼 1 步，W翼 1 步，唯一矩形 1 步，"
                "X 链 1 步，近锁定集 XZ 4 步，成组交替链 1 步，强制链 40 步，强制网 4 步，"
                "嵌套强制网 3 步）",
                "无解：r1c2 没有可以填的数。",
                "6.5 专家：摩天楼（唯一余数 42 步，隐性唯一 13 步，区块排除 6 步，显性数对 2 步，"
                "XY翼 2 步，摩天楼 1 步）"})
        << QByteArrayList{};
    // Where logic stalls, what the search knows: several solutions are said as such; the nets
    // find where a grid without a solution breaks.
    QTest::newRow("rate, stalled on several solutions and on none")
        << QStringList{"--rate", "FILE"}
        << Lines({kThreeSolutions, kEighteenSolutions, kNoSolutionAfterGuesses,
                  QByteArray(81, '.').constData()})
        << none << 0
        << Lines({"有多个解，共 3 个（逻辑填了 44 格，还剩 11 格；唯一余数 35 步，隐性唯一 9 步）",
                  // No simpler step applies, and the nested nets stay out of a grid with
                  // several solutions.
                  "有多个解，共 18 个（逻辑填了 0 格，还剩 61 格）",
                  "无解：第 2 宫中没有地方可以填 7。",
                  "有多个解，超过 1000 个（逻辑填了 0 格，还剩 81 格）"})
        << QByteArrayList{};
    // Where logic stops short of a full grid, the path's last line says why, without a
    // conclusion; a blank line ends each puzzle.
    QTest::newRow("path: where logic stops")
        << QStringList{"--path", "FILE"} << Lines({QByteArray(81, '.').constData(), kDeadCell})
        << none << 0
        << Lines({"\t需要试探\t有多个解，超过 1000 个", "", "\t无解\tr1c2 没有可以填的数。", ""})
        << QByteArrayList{};
    QTest::newRow("path, plain") << QStringList{"--path", "--plain", "FILE"}
                                 << Lines({QByteArray(81, '.').constData(), kDeadCell}) << none << 0
                                 << Lines({"\tseveral-solutions", "", "\tno-solution", ""})
                                 << QByteArrayList{};
    QTest::newRow("hint, stalled on several solutions")
        << QStringList{"--hint", "FILE"} << Lines({QByteArray(81, '.').constData()}) << none << 0
        << Lines({"有多个解，超过 1000 个"}) << QByteArrayList{};
    QTest::newRow("hint") << QStringList{"--hint", "FILE"}
                          << Lines({kEasy, kEasySolution, kEasterMonster, kDeadCell}) << none << 0
                          << Lines({"唯一余数：r5c5 只剩 5 可以填。", "已经填满",
                                    "嵌套强制网：若 r1c2 是 8，则 r6c2 是 7、r2c1 是 3、r2c3 是 "
                                    "7、…、r4c3 是 8，r4c9 就没有可以填的数了，所以可以删去 r1c2 "
                                    "的 8。",
                                    "无解：r1c2 没有可以填的数。"})
                          << QByteArrayList{};

    // --plain: numbers and digits only, for scripts; the exit status as without it.
    // Its first step takes candidates out (of a grid without a solution, as logic finds later).
    const char* pointing =
        "8..........36......7..9.2...5...7.......427.....1...3...1....68..85...1..9....4..";
    QTest::newRow("plain solve: the solution, or an empty line")
        << QStringList{"--solve", "--plain", "FILE"} << Lines({kEasy, kUnsolvable, kThreeSolutions})
        << none << 0 << Lines({kEasySolution, "", kThreeSolutionsFound[0]}) << QByteArrayList{};
    QTest::newRow("plain count: the count, >N at the cap")
        << QStringList{"--count", "--plain", "--max", "3", "FILE"}
        << Lines({kNoSolutionAfterGuesses, kEasy, kThreeSolutions, kEighteenSolutions}) << none << 0
        << Lines({"0", "1", "3", ">3"}) << QByteArrayList{};
    QTest::newRow("plain rate: the score, the level and the technique")
        << QStringList{"--rate", "--plain", "FILE"}
        << Lines(
               {kEasy,
                "4.....8.5.3..........7......2.....6.....8.4......1.......6.3.7.5..2.....1.4......",
                kEasterMonster, kEasySolution, kDeadCell, kNoSolutionAfterGuesses, kThreeSolutions})
        << none << 0
        << Lines({"1.0 beginner naked-single", "2.6 medium pointing", "10.9 extreme nested-net",
                  "0 filled", "-1 no-solution", "-1 no-solution", "-2 several-solutions"})
        << QByteArrayList{};
    QTest::newRow("plain hint: a digit placed, candidates taken out, or an empty line")
        << QStringList{"--hint", "--plain", "FILE"}
        << Lines({kEasy, pointing, kEasySolution, kEasterMonster, kDeadCell}) << none << 0
        << Lines({"r5c5=5", "r6c7<>5,r6c9<>5", "", "r1c2<>8", ""}) << QByteArrayList{};
    QTest::newRow("plain generate: the cells alone, 0 for an empty one")
        << QStringList{"--generate", "1",          "--seed", "1",      "--level",
                       "beginner",   "--symmetry", "none",   "--plain"}
        << none << none << 0
        << Lines({"000000000007025009014000008400100700"
                  "863000000700002050000004000000010203509000100"})
        << QByteArrayList{};
    QTest::newRow("plain, bad input: the problem in words, status 1")
        << QStringList{"--count", "--plain"} << none
        << Lines({kEasy, QByteArray(kEasy).left(80).constData(), kUnsolvable}) << 1
        << Lines({"1", "0"}) << QByteArrayList{Words("标准输入：第 2 行：有 80 格，不是 81 格")};
    QTest::newRow("plain, a folder: cannot be read, status 2")
        << QStringList{"--solve", "--plain", "/"} << none << none << 2 << none
        << QByteArrayList{Words("无法读取 /：")};
    QTest::newRow("plain, --max out of range: the usage")
        << QStringList{"--count", "--plain", "--max=0", "FILE"} << Lines({kEasy}) << none << 2
        << none << QByteArrayList{Words("--max 要是 1 到 100000 之间的整数，不是“0”"), usage};
    QTest::newRow("plain, --max with --solve: the usage")
        << QStringList{"--solve", "--plain", "--max", "3", "FILE"} << Lines({kEasy}) << none << 2
        << none << QByteArrayList{Words("--max 只能和 --count 一起用"), usage};
    QTest::newRow("plain, in English: the same digits")
        << QStringList{"--solve", "--plain", "--language", "en", "FILE"} << Lines({kEasy}) << none
        << 0 << Lines({kEasySolution}) << QByteArrayList{};
    QTest::newRow("plain without a mode")
        << QStringList{"--plain"} << none << QByteArray(kEasy) << 2 << none
        << QByteArrayList{Words("要用 --solve、--count、--rate、--hint、--path 或 --generate 之一"),
                          usage};

    // Input: standard input, whole .sdk and .ss files.
    QTest::newRow("standard input, no FILE") << QStringList{"--solve"} << none << QByteArray(kEasy)
                                             << 0 << Lines({kEasySolution}) << QByteArrayList{};
    QTest::newRow("standard input, -")
        << QStringList{"--count", "-"} << none << Lines({kEasy, kThreeSolutions}) << 0
        << Lines({"共 1 个解", "共 3 个解"}) << QByteArrayList{};
    QTest::newRow(".sdk file") << QStringList{"--count", "FILE"}
                               << "[Puzzle]\n#A someone\n" + Rows(kThreeSolutions) << none << 0
                               << Lines({"共 3 个解"}) << QByteArrayList{};
    QTest::newRow(".ss on standard input")
        << QStringList{"--solve"} << none
        << Lines({"*-----------*", "|53.|.7.|...|", "|6..|195|...|", "|.98|...|.6.|",
                  "|---+---+---|", "|8..|.6.|..3|", "|4..|8.3|..1|", "|7..|.2.|..6|",
                  "|---+---+---|", "|.6.|...|28.|", "|...|419|..5|", "|...|.8.|.79|",
                  "*-----------*"})
        << 0 << Lines({kEasySolution}) << QByteArrayList{};

    // Bad input: the problem with its line number, the rest still read, status 1.
    QTest::newRow("a bad line among good ones")
        << QStringList{"--solve", "FILE"}
        << Lines({"# three puzzles", kEasy, QByteArray(kEasy).left(80).constData(), kUnsolvable})
        << none << 1 << Lines({kEasySolution, "无解"})
        << QByteArrayList{Words("：第 3 行：有 80 格，不是 81 格")};
    QTest::newRow("givens that clash")
        << QStringList{"--count", "-"} << none << Lines({kEasy, "55" + QByteArray(kEasy).mid(2)})
        << 1 << Lines({"共 1 个解"})
        << QByteArrayList{Words("标准输入：第 2 行：给出的数字违反规则：r1c1 和 r1c2 都是 5")};
    QTest::newRow("empty input") << QStringList{"--solve"} << none << none << 1 << none
                                 << QByteArrayList{Words("标准输入：没有找到数独题")};
    QTest::newRow("binary file") << QStringList{"--solve", "FILE"}
                                 << QByteArray(
                                        "\x7F"
                                        "ELF\x02\x01\x00\x00",
                                        8)
                                 << none << 1 << none
                                 << QByteArrayList{
                                        Words("第 1 行：有 NUL 字节，不是文本文件，没有读取")};

    // Cells are read as the window's paste reads them: however they are spaced, a line of more
    // than 81 is refused with its own count; a comment starts only after the 81st cell.
    const QByteArray easy(kEasy);
    QTest::newRow("82 cells, spaced and not")
        << QStringList{"--solve"} << none << Spaced(easy + "1") + "\n" + easy + "1\n"
        << 1 << none
        << QByteArrayList{Words("第 1 行：有 82 格，不是 81 格"),
                          Words("第 2 行：有 82 格，不是 81 格")};
    QTest::newRow("200 cells") << QStringList{"--count"} << none << Spaced(QByteArray(200, '.'))
                               << 1 << none
                               << QByteArrayList{Words("第 1 行：有 200 格，不是 81 格")};
    const QByteArray words = "abc" + easy;
    QTest::newRow("words before a puzzle")
        << QStringList{"--solve", "FILE"} << words << none << 1 << none
        << QByteArrayList{Words("第 1 行：第 1 格前有无法识别的字符“a”")};
    QTest::newRow("words before a puzzle, among puzzles")
        << QStringList{"--solve"} << none << Lines({kEasy, words.constData()}) << 1
        << Lines({kEasySolution})
        << QByteArrayList{Words("标准输入：第 2 行：第 1 格前有无法识别的字符“a”")};
    QTest::newRow("comments after the 81st cell")
        << QStringList{"--count"} << none
        << Lines({kEasy + QByteArray(" # 1 solution"), Spaced(easy) + "; rated 3.5"}) << 0
        << Lines({"共 1 个解", "共 1 个解"}) << QByteArrayList{};

    // Wrong usage: status 2, nothing done.
    QTest::newRow("unknown option") << QStringList{"--solve", "--fast"} << none << QByteArray(kEasy)
                                    << 2 << none << QByteArrayList{"fast", seeHelp};
    // Mistyped options end in the usage message, never in a window (which would abort here).
    const struct {
        QStringList arguments;
        const char* why;
    } mistyped[] = {
        {{"--sovle"}, "不认识的选项“--sovle”"},
        {{"FILE", "-s"}, "不认识的选项“-s”"},
        {{"-sovle", "FILE"}, "不认识的选项“-sovle”"},
        {{"--solve=1"}, "选项 --solve 不带值：“--solve=1”"},
        {{"--count=5", "FILE"}, "选项 --count 不带值：“--count=5”"},
        {{"--count", "--max"}, "选项 --max 后面要有一个值"},
        {{"--solve", "-platform", "offscreen"}, "-platform 是窗口的选项"},
        {{"-"}, "要用 --solve、--count、--rate、--hint、--path 或 --generate 之一"},
        {{"--generate"}, "选项 --generate 后面要有一个值"},
    };
    for (const auto& [arguments, why] : mistyped)
        QTest::addRow("mistyped: %s", qPrintable(arguments.join(' ')))
            << arguments << QByteArray(kEasy) << QByteArray(kEasy) << 2 << none
            << QByteArrayList{Words(why), usage, seeHelp};
    QTest::newRow("two modes")
        << QStringList{"--solve", "--count"} << none << QByteArray(kEasy) << 2 << none
        << QByteArrayList{
               Words("--solve、--count、--rate、--hint、--path 和 --generate 只能用一个")};
    QTest::newRow("no mode") << QStringList{"--max", "5"} << none << QByteArray(kEasy) << 2 << none
                             << QByteArrayList{seeHelp};
    QTest::newRow("--max without --count")
        << QStringList{"--solve", "--max", "5"} << none << QByteArray(kEasy) << 2 << none
        << QByteArrayList{Words("--max 只能和 --count 一起用")};
    for (const char* max : {"0", "-1", "x", "100001", "99999999999"})
        QTest::addRow("--max %s", max)
            << QStringList{"--count", "--max", max} << none << QByteArray(kEasy) << 2 << none
            << QByteArrayList{Words("--max 要是 1 到 100000 之间的整数")};
    QTest::newRow("two files") << QStringList{"--solve", "FILE", "FILE"} << QByteArray(kEasy)
                               << none << 2 << none << QByteArrayList{Words("只能读一个文件")};
    QTest::newRow("missing file") << QStringList{"--solve", "/nonexistent/puzzles.txt"} << none
                                  << none << 2 << none
                                  << QByteArrayList{Words("无法读取 /nonexistent/puzzles.txt")};

    // --generate: the same seed gives the same puzzles on any machine, each line with its level
    // and hardest technique as a comment.
    QTest::newRow("generate, beginner, no symmetry")
        << QStringList{"--generate", "2",        "--seed",     "1",
                       "--level",    "beginner", "--symmetry", "none"}
        << none << none << 0
        << Lines(
               {"...........7.25..9.14.....84..1..7..863......7....2.5......4.......1.2.35.9...1.. "
                "# 1.0 入门：唯一余数",
                "....5.8..7.9...2...85.693......1...6.12....97..3.9.......6......34.8..2...8.2.... "
                "# 1.0 入门：唯一余数"})
        << QByteArrayList{};
    QTest::newRow("generate, medium and symmetric by default, --seed=")
        << QStringList{"--generate=1", "--seed=1"} << none << none << 0
        << Lines(
               {"......243...5.3..827............168.7.......2.653............946..8.7...514...... "
                "# 2.6 中等：区块排除"})
        << QByteArrayList{};
    QTest::newRow("generate, a technique to practise: its level")
        << QStringList{"--generate",  "1",      "--seed",     "5",
                       "--technique", "x-wing", "--symmetry", "none"}
        << none << none << 0
        << Lines(
               {".8.9...3......7..8497..........3.5..3..28.7.6..5.....16.......5....69....3.8.2... "
                "# 3.8 困难：X翼"})
        << QByteArrayList{};
    QTest::newRow("generate, the technique's level given too")
        << QStringList{"--generate", "1",       "--seed", "5",          "--technique",
                       "x-wing",     "--level", "hard",   "--symmetry", "none"}
        << none << none << 0
        << Lines(
               {".8.9...3......7..8497..........3.5..3..28.7.6..5.....16.......5....69....3.8.2... "
                "# 3.8 困难：X翼"})
        << QByteArrayList{};
    for (const char* n : {"0", "-1", "x", "1000001", "1.5"})
        QTest::addRow("generate %s", n)
            << QStringList{"--generate", n} << none << none << 2 << none
            << QByteArrayList{Words("--generate 要是 1 到 1000000 之间的整数"), usage};
    const struct {
        QStringList arguments;
        const char* why;
    } generateErrors[] = {
        {{"--generate", "1", "--level", "easiest"},
         "不认识的难度“easiest”：可以是 beginner、easy、medium、hard、expert 或 extreme"},
        {{"--generate", "1", "--technique", "X-Wing"}, "不认识的技巧“X-Wing”：可以是 naked-single"},
        {{"--generate", "1", "--technique", "x-wing", "--level", "easy"},
         "技巧 x-wing 的题难度是 hard，不是 easy"},
        {{"--generate", "1", "--technique", "forcing-net"},
         "技巧 forcing-net 的题太少见，生成一道要很久；请改用 --level extreme"},
        {{"--generate", "1", "--technique", "nested-net"}, "技巧 nested-net 的题太少见"},
        {{"--generate", "1", "--symmetry", "mirror"}, "不认识的对称“mirror”"},
        {{"--generate", "1", "--seed", "-1"}, "--seed 要是 0 到 18446744073709551615 之间的整数"},
        {{"--generate", "1", "--seed", "18446744073709551616"}, "--seed 要是 0 到"},
        {{"--generate", "1", "--solve"},
         "--solve、--count、--rate、--hint、--path 和 --generate 只能用一个"},
        {{"--generate", "1", "FILE"}, "--generate 不读文件"},
        {{"--solve", "--level", "easy"}, "--level 只能和 --generate 一起用"},
        {{"--count", "--seed", "1"}, "--seed 只能和 --generate 一起用"},
        {{"--rate", "--technique", "x-wing"}, "--technique 只能和 --generate 一起用"},
        {{"--hint", "--symmetry", "none"}, "--symmetry 只能和 --generate 一起用"},
    };
    for (const auto& [arguments, why] : generateErrors)
        QTest::addRow("%s", qPrintable(arguments.join(' ')))
            << arguments << QByteArray(kEasy) << QByteArray(kEasy) << 2 << none
            << QByteArrayList{Words(why), usage, seeHelp};

    // Help and version.
    for (const char* option : {"--help", "-h"})
        QTest::addRow("%s", option)
            << QStringList{option} << none << none << 0 << anything << QByteArrayList{};
    for (const char* option : {"--version", "-v"})
        QTest::addRow("%s", option)
            << QStringList{option} << none << none << 0
            << QByteArray("sudoku-solver " SUDOKU_VERSION "\n") << QByteArrayList{};
}

void TstCli::run() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QByteArray, out);
    QFETCH(QByteArrayList, err);

    QTemporaryDir dir;
    const QString path = WrittenFile(dir, file);
    QVERIFY(!path.isEmpty());
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), path);

    QProcess program;
    WithoutDisplay(program);
    program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    program.write(input);
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    const QByteArray stdOut = program.readAllStandardOutput();
    const QByteArray stdErr = program.readAllStandardError();

    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    if (out == "*")
        QVERIFY(stdOut.contains("--solve"));
    else
        QCOMPARE(QString::fromUtf8(stdOut), QString::fromUtf8(out));
    if (err.isEmpty()) QCOMPARE(QString::fromUtf8(stdErr), QString());
    for (const QByteArray& part : err) QVERIFY2(stdErr.contains(part), stdErr.constData());
    QCOMPARE(program.exitCode(), status);
}

// --solve prints the window's first solution and --count its count, on puzzles of none, one and
// several solutions: the fast search answers where the order of the search cannot matter.
void TstCli::answersAsTheWindowsSearch() {
    constexpr int kMax = 20;
    std::mt19937 random(7);
    QByteArray text, solved, counted;
    for (int i = 0; i < 400; ++i) {
        std::string puzzle = RandomFullGrid(random);
        std::vector<int> cells(81);
        for (int k = 0; k < 81; ++k) cells[std::size_t(k)] = k;
        std::shuffle(cells.begin(), cells.end(), random);
        const int empty = std::uniform_int_distribution(25, 60)(random);
        for (int k = 0; k < empty; ++k) puzzle[std::size_t(cells[std::size_t(k)])] = '.';
        // Every fourth a digit in an empty cell where no given forbids it: mostly no solution.
        for (int k = 0; i % 4 == 0 && k < empty; ++k) {
            const int cell = cells[std::size_t(k)];
            const char d = char('1' + cell % 9);
            bool free = true;
            for (int j = 0; j < 81; ++j) {
                const bool peer = j / 9 == cell / 9 || j % 9 == cell % 9 ||
                                  (j / 27 == cell / 27 && j % 9 / 3 == cell % 9 / 3);
                free = free && !(peer && puzzle[std::size_t(j)] == d);
            }
            if (!free) continue;
            puzzle[std::size_t(cell)] = d;
            break;
        }
        text += QByteArray::fromStdString(puzzle) + "\n";

        board::PlainGrid first, all;
        first.Enter(puzzle);
        first.Solve(1);
        solved += first.Solutions().empty() ? Words("无解")
                                            : QByteArray::fromStdString(first.Solutions().front());
        solved += "\n";
        all.Enter(puzzle);
        all.Solve(kMax + 1);
        const int n = int(all.Solutions().size());
        counted += n == 0      ? Words("无解")
                   : n <= kMax ? Words("共 ") + QByteArray::number(n) + Words(" 个解")
                               : Words("超过 20 个解（只数到 --max 20）");
        counted += "\n";
    }
    for (const auto& [mode, expected] :
         {std::pair{cli::Mode::Solve, solved}, std::pair{cli::Mode::Count, counted}}) {
        QByteArray out;
        const int status = cli::Run(
            mode, text.toStdString(), "test", kMax,
            [&out](std::string_view line) {
                out += QByteArray(line.data(), qsizetype(line.size()));
                return true;
            },
            [](std::string_view) { return true; });
        QCOMPARE(status, int(cli::kAllRead));
        QCOMPARE(QString::fromUtf8(out), QString::fromUtf8(expected));
    }
    // The program answers --plain without loading Qt, by a road of its own: the same answers,
    // an empty line where there is no solution.
    QTemporaryDir dir;
    const QString path = WrittenFile(dir, text);
    QVERIFY(!path.isEmpty());
    for (const auto& [mode, expected] :
         {std::pair{"--solve", solved.replace(Words("无解"), "")},
          std::pair{"--count", counted.replace(Words("无解"), "0")
                                   .replace(Words("超过 20 个解（只数到 --max 20）"), ">20")
                                   .replace(Words("共 "), "")
                                   .replace(Words(" 个解"), "")}}) {
        QProcess program;
        WithoutDisplay(program);
        QStringList arguments{QString::fromLatin1(mode), QStringLiteral("--plain"), path};
        if (arguments.front() == QLatin1String("--count"))
            arguments << QStringLiteral("--max") << QString::number(kMax);
        program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), QString());
        QCOMPARE(QString::fromUtf8(program.readAllStandardOutput()), QString::fromUtf8(expected));
        QCOMPARE(program.exitCode(), int(cli::kAllRead));
    }
}

// What --generate prints reads back as puzzles, comments and all: --count finds one solution
// for each, --rate the level the comment names. The same seed prints the same lines, another
// seed others.
// Every conclusion of --path, placements and removals alike, holds in every solution of its
// puzzle, as a brute force of its own finds them; a path that reaches the end fills the grid
// with the solution.
void TstCli::pathHoldsInEverySolution() {
    std::vector<std::string> puzzles = {puzzles::kEasy, puzzles::kThreeSolutions,
                                        puzzles::kEasterMonster, puzzles::kDeadCell};
    std::mt19937 random(7);
    for (int i = 0; i < 40; ++i) puzzles.push_back(RandomUniquePuzzle(random));
    std::string text;
    for (const std::string& puzzle : puzzles) text += puzzle + '\n';
    std::string out;
    const int status = cli::Run(
        cli::Mode::Path, text, "puzzles", 1000,
        [&out](std::string_view line) {
            out += line;
            return true;
        },
        [](std::string_view) { return true; }, true);
    QCOMPARE(status, int(cli::kAllRead));

    const QList<QByteArray> blocks = QByteArray::fromStdString(out).split('\n');
    std::size_t puzzle = 0;
    std::string grid = puzzles[0];
    std::vector<std::string> solutions = AllSolutions(*board::ParseBoard(grid), 50);
    bool ended = false;  // the path's last line said why it stopped
    int steps = 0;
    for (const QByteArray& line : blocks.mid(0, blocks.size() - 1)) {
        if (line.isEmpty()) {  // the end of a puzzle's path
            if (!ended && solutions.size() == 1) QCOMPARE(grid, solutions.front());
            if (++puzzle == puzzles.size()) break;
            grid = puzzles[puzzle];
            solutions = AllSolutions(*board::ParseBoard(grid), 50);
            ended = false;
            continue;
        }
        QVERIFY2(!ended, line.constData());
        const QByteArray conclusion = line.left(line.indexOf('\t'));
        if (conclusion.isEmpty()) {
            ended = true;
            continue;
        }
        ++steps;
        for (const QByteArray& part : conclusion.split(',')) {
            // "r3c5=7" or "r2c1<>7"
            QVERIFY2(part.size() >= 6 && part[0] == 'r' && part[2] == 'c', line.constData());
            const int x = part[1] - '0', y = part[3] - '0', d = part.back() - '0';
            const std::size_t k = std::size_t((x - 1) * 9 + y - 1);
            const bool placed = part.mid(4, 1) == "=";
            for (const std::string& solution : solutions)
                QVERIFY2((solution[k] - '0' == d) == placed,
                         qPrintable(QStringLiteral("%1 of %2")
                                        .arg(QString::fromLatin1(line),
                                             QString::fromStdString(puzzles[puzzle]))));
            if (placed) grid[k] = char('0' + d);
        }
    }
    QCOMPARE(puzzle, puzzles.size());
    QVERIFY(steps > 1000);
}

void TstCli::generatedLinesReadBack_data() {
    QTest::addColumn<QString>("level");
    QTest::addColumn<QByteArray>("technique");  // what --rate's line starts with
    for (const auto& [level, rated] :
         {std::pair{"easy", "隐性唯一"}, std::pair{"hard", ""}, std::pair{"extreme", "强制链"}})
        QTest::newRow(level) << QString::fromLatin1(level) << Words(rated);
}

void TstCli::generatedLinesReadBack() {
    QFETCH(QString, level);
    QFETCH(QByteArray, technique);
    const auto run = [](const QStringList& arguments, const QByteArray& input = {}) {
        QProcess program;
        WithoutDisplay(program);
        program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
        program.write(input);
        program.closeWriteChannel();
        if (!program.waitForFinished(60000) || program.exitCode() != 0) return QByteArray("fail");
        return program.readAllStandardOutput();
    };
    const QStringList generate{"--generate", "6", "--level", level, "--symmetry", "none"};
    const QByteArray lines = run(generate + QStringList{"--seed", "42"});
    const QList<QByteArray> puzzles = lines.trimmed().split('\n');
    QCOMPARE(puzzles.size(), 6);
    QCOMPARE(run(generate + QStringList{"--seed", "42"}), lines);
    QVERIFY(run(generate + QStringList{"--seed", "43"}) != lines);

    QByteArray oneEach;
    for (int i = 0; i < 6; ++i) oneEach += Words("共 1 个解\n");
    QCOMPARE(QString::fromUtf8(run({"--count"}, lines)), QString::fromUtf8(oneEach));
    const QList<QByteArray> rated = run({"--rate"}, lines).trimmed().split('\n');
    QCOMPARE(rated.size(), 6);
    for (int i = 0; i < 6; ++i) {
        // "… # 4.2 困难：XY翼" is rated "4.2 困难：XY翼（唯一余数 40 步，…）".
        const QByteArray named = puzzles[i].mid(puzzles[i].indexOf("# ") + 2);
        const QByteArray rating = rated[i];
        QVERIFY2(rating.startsWith(named), rated[i].constData());
        QVERIFY2(rating.mid(rating.indexOf(Words("：")) + 3).startsWith(technique),
                 rated[i].constData());
    }
}

// Standard output that cannot be written (a full disk here) ends the run with a message and
// status 3, in every mode, whatever else went right.
void TstCli::writeFailure_data() {
    QTest::addColumn<QStringList>("arguments");
    for (const char* mode : {"--solve", "--count", "--rate", "--hint"})
        QTest::addRow("%s", mode) << QStringList{mode};
    QTest::newRow("--generate") << QStringList{"--generate", "3", "--symmetry", "none"};
    QTest::newRow("--count, a bad line too") << QStringList{"--count", "-"};
    // Answered without Qt: the message still comes, in the user's language.
    QTest::newRow("--solve --plain") << QStringList{"--solve", "--plain"};
    QTest::newRow("--count --plain") << QStringList{"--count", "--plain", "--max", "5"};
    for (const char* option : {"--help", "-h", "-?", "--help-all", "--version", "-v"})
        QTest::addRow("%s", option) << QStringList{option};
}

void TstCli::writeFailure() {
    QFETCH(QStringList, arguments);
    QProcess program;
    WithoutDisplay(program);
    program.setStandardOutputFile(QStringLiteral("/dev/full"));
    program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    program.write(arguments.contains("-") ? Lines({puzzles::kEasy, "12345"})
                                          : QByteArray(puzzles::kEasy));
    program.closeWriteChannel();
    QVERIFY(program.waitForFinished(60000));
    const QByteArray stdErr = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(stdErr.contains(Words("无法写入标准输出：")), stdErr.constData());
    QCOMPARE(program.exitCode(), 3);
}

// A reader that goes away (`| head -1`) is a write error too, not a silent death by SIGPIPE:
// the output is more than a pipe holds, so the program is still writing when it goes.
void TstCli::closedPipe_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--solve") << QStringList{"--solve"};
    QTest::newRow("--solve --plain") << QStringList{"--solve", "--plain"};
}

void TstCli::closedPipe() {
    QFETCH(QStringList, arguments);
    QProcess reader;
    QProcess program;
    WithoutDisplay(program);
    program.setStandardOutputProcess(&reader);
    reader.start(QStringLiteral("true"));
    program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
    QVERIFY(program.waitForStarted());
    QByteArray input;
    for (int k = 0; k < 2000; ++k) input += QByteArray(puzzles::kEasy) + "\n";
    program.write(input);
    program.closeWriteChannel();
    QVERIFY(reader.waitForFinished(60000));
    QVERIFY(program.waitForFinished(60000));
    const QByteArray stdErr = program.readAllStandardError();
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(stdErr.contains(Words("无法写入标准输出：")), stdErr.constData());
    QCOMPARE(program.exitCode(), 3);
}

// Started with standard input closed (`<&-`), the program says so, instead of reading
// whatever Qt opened first in its place.
void TstCli::closedStandardInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--solve") << QStringList{"--solve"};
    QTest::newRow("--count --plain") << QStringList{"--count", "--plain"};
}

void TstCli::closedStandardInput() {
    QFETCH(QStringList, arguments);
    QProcess program;
    WithoutDisplay(program);
    program.setChildProcessModifier([] { ::close(STDIN_FILENO); });
    program.start(QStringLiteral(SUDOKU_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(program.readAllStandardError()),
             QString::fromUtf8("sudoku-solver: 无法读取 标准输入：标准输入已关闭\n"));
    QCOMPARE(program.exitCode(), 2);
}

// What the quick start read before it found a problem to name goes to the whole program with
// it: a pipe named as the file (`<(…)`) is not read twice, and says what a file with the same
// lines says, under its own name.
void TstCli::handedOverInput_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--count --plain") << QStringList{"--count", "--plain"};
    QTest::newRow("--solve --plain") << QStringList{"--solve", "--plain"};
}

void TstCli::handedOverInput() {
    QFETCH(QStringList, arguments);
    const QByteArray input = Lines({puzzles::kEasy, "12345", puzzles::kThreeSolutions});
    QTemporaryDir dir;
    const QString path = WrittenFile(dir, input);
    QVERIFY(!path.isEmpty());
    const auto runOn = [&](const QString& file, const QByteArray& standardInput) {
        QProcess program;
        WithoutDisplay(program);
        program.start(QStringLiteral(SUDOKU_PROGRAM), arguments + QStringList{file});
        program.write(standardInput);
        program.closeWriteChannel();
        program.waitForFinished(60000);
        return std::tuple{program.exitCode(), program.readAllStandardOutput(),
                          QString::fromUtf8(program.readAllStandardError())};
    };
    const auto [fileStatus, fileOut, fileErr] = runOn(path, {});
    const auto [pipeStatus, pipeOut, pipeErr] = runOn(QStringLiteral("/dev/stdin"), input);
    QCOMPARE(fileStatus, 1);
    QVERIFY2(fileErr.contains(Words("第 2 行")), qPrintable(fileErr));
    QCOMPARE(pipeStatus, fileStatus);
    QCOMPARE(QString::fromUtf8(pipeOut), QString::fromUtf8(fileOut));
    QCOMPARE(QString(pipeErr).replace(QStringLiteral("/dev/stdin"), path), fileErr);
}

// Only a handoff the quick start wrote reaches the whole program: one named in the
// environment from outside is dropped by the quick start (the bad line sends the run on to the
// whole program, which then reads the quick start's own), and the whole program started
// directly refuses a descriptor that is not one, whatever it holds.
void TstCli::forgedHandoff_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<int>("status");
    const QString quick = QStringLiteral(SUDOKU_PROGRAM), whole = QStringLiteral(SUDOKU_WHOLE);
    const QStringList plain{"--count", "--plain"};
    QTest::newRow("the quick start, a mode it leaves to the whole program")
        << quick << QStringList{"--rate"} << "7" << 1;
    QTest::newRow("the quick start, a line it leaves to the whole program")
        << quick << plain << "7" << 1;
    QTest::newRow("the whole program, a file's descriptor") << whole << plain << "7" << 2;
    QTest::newRow("the whole program, standard input") << whole << plain << "0" << 2;
    QTest::newRow("the whole program, no number") << whole << plain << "7x" << 2;
    QTest::newRow("the whole program, nothing open") << whole << plain << "99" << 2;
}

void TstCli::forgedHandoff() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(QString, descriptor);
    QFETCH(int, status);
    // A file that looks like a handoff of a write failure, open as descriptor 7.
    QTemporaryDir dir;
    const QString path = WrittenFile(dir, QByteArray("sudokuh1") + QByteArray(64, '\0'));
    QVERIFY(!path.isEmpty());
    const QByteArray file = QFile::encodeName(path);
    QProcess run;
    WithoutDisplay(run);
    QProcessEnvironment environment = run.processEnvironment();
    environment.insert(QStringLiteral("SUDOKU_SOLVER_HANDOFF"), descriptor);
    run.setProcessEnvironment(environment);
    run.setChildProcessModifier([file] {
        const int fd = ::open(file.constData(), O_RDONLY);
        if (fd >= 0 && fd != 7) ::dup2(fd, 7);
    });
    run.start(program, arguments);
    run.write(Lines({puzzles::kEasy, "12345"}));
    run.closeWriteChannel();
    QVERIFY(run.waitForFinished(60000));
    const QString stdErr = QString::fromUtf8(run.readAllStandardError());
    QCOMPARE(run.exitCode(), status);
    if (status == 1) {
        QVERIFY2(stdErr.contains(Words("第 2 行")), qPrintable(stdErr));
        QVERIFY2(!stdErr.contains(QStringLiteral("cannot take over")), qPrintable(stdErr));
    } else {
        QVERIFY2(stdErr.contains(QStringLiteral("cannot take over the input")), qPrintable(stdErr));
    }
}

// Which arguments go to the command line; all others start the window.
void TstCli::wantsCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("a file to open") << QStringList{"puzzles.txt"} << false;
    QTest::newRow("Qt's own options")
        << QStringList{"-platform", "offscreen", "-style", "fusion"} << false;
    QTest::newRow("Qt's own options, two dashes, joined values, flags, then a file")
        << QStringList{"--platform",       "offscreen", "-style=fusion", "-reverse",
                       "-qwindowgeometry", "-400+0",    "puzzles.txt"}
        << false;
    QTest::newRow("a mode after --") << QStringList{"--", "--solve"} << false;
    QTest::newRow("a file named like an option, after --")
        << QStringList{"--", "-oddname"} << false;
    // Anything else that looks like an option is the command line's, to be refused there.
    for (const char* option : {"--solver", "--sovle", "--solve=1", "-s", "-x", "-", "-platformx"})
        QTest::addRow("%s", option) << QStringList{option, "puzzles.txt"} << true;
    QTest::newRow("a mode after Qt's options")
        << QStringList{"-platform", "offscreen", "--solve"} << true;
    // A language is for the window too; one the program has not, or none, the command line
    // points out.
    QTest::newRow("a language") << QStringList{"--language", "en"} << false;
    QTest::newRow("a language joined, a file")
        << QStringList{"--language=zh", "puzzles.txt"} << false;
    QTest::newRow("a language among Qt's options")
        << QStringList{"-style", "fusion", "--language", "en", "puzzles.txt"} << false;
    QTest::newRow("a language and a mode") << QStringList{"--language", "en", "--solve"} << true;
    QTest::newRow("an unknown language") << QStringList{"--language", "fr"} << true;
    QTest::newRow("an unknown language joined") << QStringList{"--language=", "x.txt"} << true;
    QTest::newRow("a language without its value") << QStringList{"--language"} << true;
    for (const char* option : {"--solve", "--count", "--rate", "--hint", "--max", "--max=5",
                               "--help", "-h", "-?", "--help-all", "--version", "-v"})
        QTest::addRow("%s", option) << QStringList{"puzzles.txt", option} << true;
}

void TstCli::wantsCommandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, commandLine);
    arguments.prepend(QStringLiteral("sudoku-solver"));
    std::vector<QByteArray> bytes;
    for (const QString& argument : arguments) bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes) argv.push_back(b.data());
    argv.push_back(nullptr);
    QCOMPARE(cli::WantsCommandLine(int(bytes.size()), argv.data()), commandLine);
}

QTEST_GUILESS_MAIN(TstCli)
#include "tst_cli.moc"
