// The command line, run as the built program with no display in its environment: what each
// mode prints for known puzzles, the problems of bad input with their line numbers, and the
// exit status.
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "app/commandline.h"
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

}  // namespace

class TstCli : public QObject {
    Q_OBJECT

private slots:
    void run_data();
    void run();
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
                kEasterMonster, kDeadCell})
        << none << 0
        << Lines({"唯一余数（唯一余数 51 步）",
                  "区块排除（唯一余数 54 步，隐性唯一 10 步，区块排除 7 步）",
                  "需要试探（逻辑填了 0 格，还剩 60 格）", "无解：r1c2 没有可以填的数。"})
        << QByteArrayList{};
    QTest::newRow("hint") << QStringList{"--hint", "FILE"}
                          << Lines({kEasy, kEasySolution, kEasterMonster, kDeadCell}) << none << 0
                          << Lines({"唯一余数：r5c5 只剩 5 可以填。", "已经填满",
                                    "需要试探：逻辑找不到下一步", "无解：r1c2 没有可以填的数。"})
                          << QByteArrayList{};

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

    // Wrong usage: status 2, nothing done.
    const QByteArray seeHelp = Words("用 sudoku-solver --help 查看用法。");
    QTest::newRow("unknown option") << QStringList{"--solve", "--fast"} << none << QByteArray(kEasy)
                                    << 2 << none << QByteArrayList{"fast", seeHelp};
    QTest::newRow("two modes") << QStringList{"--solve", "--count"} << none << QByteArray(kEasy)
                               << 2 << none
                               << QByteArrayList{
                                      Words("--solve、--count、--rate 和 --hint 只能用一个")};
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
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("puzzles"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
    }
    arguments.replaceInStrings(QRegularExpression(QStringLiteral("^FILE$")), path);

    // No display of any kind: the command line must not need one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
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

// Which arguments go to the command line; all others start the window.
void TstCli::wantsCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("a file to open") << QStringList{"puzzles.txt"} << false;
    QTest::newRow("Qt's own options")
        << QStringList{"-platform", "offscreen", "-style", "fusion"} << false;
    QTest::newRow("an unknown option") << QStringList{"--solver"} << false;
    QTest::newRow("a mode after --") << QStringList{"--", "--solve"} << false;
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
