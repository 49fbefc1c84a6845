#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "board/boardtext.h"
#include "board/engine.h"
#include "board/generator.h"
#include "board/ladder.h"
#include "board/logic.h"
#include "board/puzzlefile.h"
#include "ui/language.h"
#include "ui/sentences.h"

namespace cli {

namespace {

// The command line's own texts; what the board finds is put in words by Sentences.
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// The steps of a rating, by technique name ("唯一余数 45 步，隐性唯一 6 步").
QString StepCounts(const board::Rating& rating) {
    QStringList parts;
    for (const auto& [name, count] : Sentences::StepsByName(rating))
        parts << CommandLine::tr("%1 %2 步").arg(name).arg(count);
    return parts.join(CommandLine::tr("，", "between the techniques' step counts"));
}

// How far the command line counts the solutions of a grid logic cannot finish.
constexpr int kVerdictCap = 1000;

// What the search says of a grid where the ladder stalls.
enum class Stall { NoSolution, NeedsTrial, SeveralSolutions };

Stall StallOf(int solutions) {
    return solutions == 0   ? Stall::NoSolution
           : solutions == 1 ? Stall::NeedsTrial
                            : Stall::SeveralSolutions;
}

// The stall's name in --plain output.
std::string_view StallId(Stall stall) {
    switch (stall) {
        case Stall::NoSolution:
            return "no-solution";
        case Stall::NeedsTrial:
            return "needs-trial";
        case Stall::SeveralSolutions:
            break;
    }
    return "several-solutions";
}

// Where the ladder stalls, what the search says of the grid: nothing when it has one solution.
QString StallVerdict(const board::TMap& puzzle) {
    return Sentences::Stalled(board::CountSolutions(puzzle, kVerdictCap), kVerdictCap);
}

QString RateLine(const board::TMap& puzzle) {
    const board::Rating rating = board::Rate(puzzle);
    switch (rating.end) {
        case board::Finding::Kind::Solved:
            if (rating.placed == 0) return CommandLine::tr("已经填满");
            return CommandLine::tr("%1：%2（%3）",
                                   "score and level: the hardest technique (the steps of each)")
                .arg(Sentences::ScoreAndLevel(rating.score),
                     Sentences::TechniqueName(rating.hardest), StepCounts(rating));
        case board::Finding::Kind::Broken:
            return CommandLine::tr("无解：%1").arg(Sentences::Of(rating.fault));
        case board::Finding::Kind::NeedsTrial:
        case board::Finding::Kind::Step:
            break;
    }
    const QString verdict = StallVerdict(puzzle);
    // Only a puzzle has a level: a grid with several solutions or none is not rated.
    const QString trial = verdict.isEmpty()
                              ? CommandLine::tr("%1：%2", "score and level: needs trial")
                                    .arg(Sentences::ScoreAndLevel(rating.score),
                                         Sentences::TechniqueName(board::Technique::NeedsTrial))
                              : verdict;
    const QString placed = QString::number(rating.placed), left = QString::number(rating.left);
    const QString steps = StepCounts(rating);
    if (steps.isEmpty())
        return CommandLine::tr("%1（逻辑填了 %2 格，还剩 %3 格）").arg(trial, placed, left);
    return CommandLine::tr("%1（逻辑填了 %2 格，还剩 %3 格；%4）").arg(trial, placed, left, steps);
}

QString HintLine(const board::TMap& puzzle) {
    const board::Finding finding = board::NextStep(puzzle, board::Removals{});
    switch (finding.kind) {
        case board::Finding::Kind::Step:
            return Sentences::Of(finding.step);
        case board::Finding::Kind::Solved:
            return CommandLine::tr("已经填满");
        case board::Finding::Kind::Broken:
            return CommandLine::tr("无解：%1").arg(Sentences::Of(finding.fault));
        case board::Finding::Kind::NeedsTrial:
            break;
    }
    if (const QString verdict = StallVerdict(puzzle); !verdict.isEmpty()) return verdict;
    return CommandLine::tr("%1：逻辑找不到下一步")
        .arg(Sentences::TechniqueName(board::Technique::NeedsTrial));
}

// --rate --plain: the score (tenths as "6.5"), the level's and the hardest technique's
// --level and --technique names, "6.5 expert skyscraper"; "0 filled" for a full grid, and for a
// grid without one solution "-1 no-solution" or "-2 several-solutions".
std::string PlainRating(const board::TMap& puzzle) {
    const board::Rating rating = board::Rate(puzzle);
    board::Technique hardest = rating.hardest;
    switch (rating.end) {
        case board::Finding::Kind::Solved:
            if (rating.placed == 0) return "0 filled";
            break;
        case board::Finding::Kind::Broken:
            return "-1 no-solution";
        case board::Finding::Kind::NeedsTrial:
        case board::Finding::Kind::Step: {
            switch (const Stall stall = StallOf(board::CountSolutions(puzzle, 2))) {
                case Stall::NoSolution:
                    return "-1 " + std::string(StallId(stall));
                case Stall::SeveralSolutions:
                    return "-2 " + std::string(StallId(stall));
                case Stall::NeedsTrial:
                    break;
            }
            hardest = board::Technique::NeedsTrial;
            break;
        }
    }
    return std::to_string(rating.score / 10) + '.' + std::to_string(rating.score % 10) + ' ' +
           std::string(board::LevelId(board::LevelOfScore(rating.score))) + ' ' +
           std::string(board::TechniqueId(hardest));
}

// What a step concludes, in the notation scripts check: "r3c5=7" for a digit placed,
// "r2c1<>7,r2c3<>7" for candidates taken out.
std::string Conclusion(const board::Step& step) {
    if (step.placement.digit != 0)
        return board::CellName(step.placement.cell) + '=' + std::to_string(step.placement.digit);
    std::string line;
    for (const board::Candidate& removal : step.removals) {
        if (!line.empty()) line += ',';
        line += board::CellName(removal.cell) + "<>" + std::to_string(removal.digit);
    }
    return line;
}

// --hint --plain: the next step's conclusion; an empty line when logic has no step (the grid
// is full, breaks the rules or needs trial).
std::string PlainHint(const board::TMap& puzzle) {
    const board::Finding finding = board::NextStep(puzzle, board::Removals{});
    if (finding.kind != board::Finding::Kind::Step) return std::string();
    return Conclusion(finding.step);
}

// --path: every step logic takes from the puzzle, a line each: the conclusion, a tab, the
// technique, a tab, the sentence (plain: the conclusion and the technique's --technique name).
// Where logic stops short of a full grid, a last line without a conclusion says why: the grid
// breaks the rules, or trial is needed, or it has several solutions or none. The caller's line
// end after the last line leaves a blank line after each puzzle.
std::string PathLines(const board::TMap& puzzle, bool plain) {
    const board::Walk walk = board::WalkLadder(puzzle, board::Removals{});
    std::string lines;
    for (const board::Step& step : walk.steps) {
        lines += Conclusion(step) + '\t';
        lines += plain
                     ? std::string(board::TechniqueId(step.technique))
                     : Utf8(Sentences::TechniqueName(step.technique) + u'\t' + Sentences::Of(step));
        lines += '\n';
    }
    switch (walk.end) {
        case board::Finding::Kind::Solved:
        case board::Finding::Kind::Step:  // never: nothing stops this walk
            break;
        case board::Finding::Kind::Broken:
            lines +=
                plain ? '\t' + std::string(StallId(Stall::NoSolution))
                      : Utf8(u'\t' + CommandLine::tr("无解") + u'\t' + Sentences::Of(walk.fault));
            lines += '\n';
            break;
        case board::Finding::Kind::NeedsTrial: {
            const int count = board::CountSolutions(walk.grid, kVerdictCap);
            if (plain) {
                lines += '\t' + std::string(StallId(StallOf(count)));
            } else {
                const QString verdict = Sentences::Stalled(count, kVerdictCap);
                lines +=
                    Utf8(u'\t' + Sentences::TechniqueName(board::Technique::NeedsTrial) + u'\t' +
                         (verdict.isEmpty() ? CommandLine::tr("逻辑找不到下一步") : verdict));
            }
            lines += '\n';
            break;
        }
    }
    return lines;
}

// What mode prints for a puzzle with --plain: numbers and digits only, for scripts.
std::string PlainAnswer(Mode mode, const board::TMap& puzzle, int maxSolutions) {
    switch (mode) {
        case Mode::Solve: {
            const std::optional<board::TMap> solution = SolutionToPrint(puzzle);
            return solution ? board::FormatBoard(*solution) : std::string();
        }
        case Mode::Count:
            return PlainCount(puzzle, maxSolutions);
        case Mode::Rate:
            return PlainRating(puzzle);
        case Mode::Hint:
            return PlainHint(puzzle);
        case Mode::Path:
            return PathLines(puzzle, true);
        case Mode::Generate:
            break;
    }
    return std::string();
}

// What mode prints for a puzzle.
std::string Answer(Mode mode, const board::TMap& puzzle, int maxSolutions) {
    switch (mode) {
        case Mode::Solve: {
            const std::optional<board::TMap> solution = SolutionToPrint(puzzle);
            return solution ? board::FormatBoard(*solution) : Utf8(CommandLine::tr("无解"));
        }
        case Mode::Count: {
            const int found = board::CountSolutions(puzzle, maxSolutions);
            if (found == 0) return Utf8(CommandLine::tr("无解"));
            if (found <= maxSolutions) return Utf8(CommandLine::tr("共 %1 个解").arg(found));
            return Utf8(CommandLine::tr("超过 %1 个解（只数到 --max %1）").arg(maxSolutions));
        }
        case Mode::Rate:
            return Utf8(RateLine(puzzle));
        case Mode::Hint:
            return Utf8(HintLine(puzzle));
        case Mode::Path:
            return PathLines(puzzle, false);
        case Mode::Generate:
            break;
    }
    return std::string();
}

// Standard output through stdio's buffer, its first error kept: once a write has failed
// (a full disk, a closed pipe), nothing more is written and the run ends with kWriteFailed.
class StandardOutput {
public:
    bool Write(std::string_view text) {
        errno = 0;
        if (error_ == 0 && std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) Fail();
        return error_ == 0;
    }
    // Writes out what is buffered; when anything failed, says so on standard error and
    // returns kWriteFailed, else status.
    int Finish(int status) {
        errno = 0;
        if (error_ == 0 && std::fflush(stdout) != 0) Fail();
        if (error_ == 0) return status;
        std::fprintf(stderr, "sudoku-solver: %s\n",
                     qUtf8Printable(CommandLine::tr("无法写入标准输出：%1")
                                        .arg(QString::fromLocal8Bit(std::strerror(error_)))));
        return kWriteFailed;
    }
    // A write that failed before this took over, said as Finish says it.
    int FinishFailed(int error) {
        error_ = error;
        return Finish(kWriteFailed);
    }

private:
    void Fail() { error_ = errno != 0 ? errno : EIO; }
    int error_ = 0;
};

// The options of the command line; value: takes one, as "--max N" or "--max=N".
struct Option {
    std::string_view name;
    bool value = false;
};
constexpr Option kOptions[] = {{"--solve"},
                               {"--count"},
                               {"--rate"},
                               {"--hint"},
                               {"--path"},
                               {"--max", true},
                               {"--generate", true},
                               {"--level", true},
                               {"--technique", true},
                               {"--symmetry", true},
                               {"--seed", true},
                               {"--plain"},
                               {"--language", true},
                               {"--help"},
                               {"-h"},
                               {"-?"},
                               {"--help-all"},
                               {"--version"},
                               {"-v"}};

const Option* FindOption(std::string_view name) {
    for (const Option& option : kOptions)
        if (option.name == name) return &option;
    return nullptr;
}

// Qt's options for a window, which people pass to any Qt program, and Qt takes with one dash
// or two: how many arguments one takes at arguments[0] (1, or 2 with its value), or 0 when it
// is not one.
int WindowOptionArguments(std::string_view arg) {
    static constexpr std::string_view kFlags[] = {"-reverse", "-widgetcount"};
    static constexpr std::string_view kWithValue[] = {
        "-platform",        "-platformpluginpath", "-platformtheme", "-plugin",
        "-qwindowgeometry", "-qwindowicon",        "-qwindowtitle",  "-session",
        "-display",         "-geometry",           "-style",         "-stylesheet"};
    static constexpr std::string_view kJoined[] = {"-style=", "-stylesheet=", "-qmljsdebugger="};
    if (arg.substr(0, 2) == "--") arg.remove_prefix(1);
    for (const std::string_view flag : kFlags)
        if (arg == flag) return 1;
    for (const std::string_view option : kWithValue)
        if (arg == option) return 2;
    for (const std::string_view prefix : kJoined)
        if (arg.substr(0, prefix.size()) == prefix) return 1;
    return 0;
}

// What is wrong with the options, before "--": one the program does not have, a value given to
// one that takes none, a missing value.
std::optional<QString> OptionError(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") break;
        if (arg.size() < 2 || arg.front() != '-') continue;  // a file, or - for standard input
        const QString shown = QString::fromLocal8Bit(argv[i]);
        const std::string_view name = arg.substr(0, arg.find('='));
        if (const Option* option = FindOption(name)) {
            if (name.size() < arg.size()) {
                if (option->value) continue;
                return CommandLine::tr("选项 %1 不带值：“%2”。")
                    .arg(QString::fromLocal8Bit(name.data(), qsizetype(name.size())), shown);
            }
            if (option->value && ++i == argc)
                return CommandLine::tr("选项 %1 后面要有一个值。").arg(shown);
            continue;
        }
        if (WindowOptionArguments(arg) > 0)
            return CommandLine::tr(
                       "%1 是窗口的选项，不能和 --solve、--count、--rate 或 --hint 一起用。")
                .arg(shown);
        return CommandLine::tr("不认识的选项“%1”。").arg(shown);
    }
    return std::nullopt;
}

// Wrong usage: the reason, how the program is called and where to look, then kUsage.
int Usage(const QString& reason) {
    std::fprintf(
        stderr, "sudoku-solver: %s\n%s\n%s\n", qUtf8Printable(reason),
        qUtf8Printable(CommandLine::tr(
            "用法：sudoku-solver --solve | --count [--max N] | --rate | --hint | --path [--plain] "
            "[FILE|-]\n"
            "      sudoku-solver --generate N [--level L] [--technique T] "
            "[--symmetry none|rotate180] [--seed S] [--plain]\n"
            "      sudoku-solver [FILE]（打开窗口）")),
        qUtf8Printable(CommandLine::tr("用 sudoku-solver --help 查看用法。")));
    return kUsage;
}

// The names the values 0..count-1 of an enumeration go by, for a message: "a、b 或 c".
template <class Value>
QString Choices(int count, std::string_view (*idOf)(Value)) {
    QStringList names;
    for (int k = 0; k < count; ++k) {
        const std::string_view id = idOf(Value(k));
        names << QString::fromLatin1(id.data(), qsizetype(id.size()));
    }
    const QString last = names.takeLast();
    return CommandLine::tr("%1 或 %2", "the last of a list of choices")
        .arg(names.join(CommandLine::tr("、", "between the items of a list")), last);
}

// The line for a new puzzle: its 81 cells, then as a comment its score, level and hardest
// technique ("… # 3.0 中等：显性数对"), which the readers pass over.
std::string GeneratedLine(const board::GeneratedPuzzle& made) {
    std::string line = board::FormatBoard(made.puzzle);
    const int score = made.rating.score;
    line += Utf8(
        CommandLine::tr(" # %1：%2",
                        "after a new puzzle: its score and level, its hardest technique")
            .arg(Sentences::ScoreAndLevel(score), Sentences::TechniqueName(made.rating.hardest)));
    line += '\n';
    return line;
}

// The same with --plain: the 81 cells alone, '0' for an empty one.
std::string PlainGeneratedLine(const board::GeneratedPuzzle& made) {
    std::string line = board::FormatBoard(made.puzzle);
    std::replace(line.begin(), line.end(), '.', '0');
    line += '\n';
    return line;
}

// --generate's run: the options read and checked, then the puzzles, each line written as soon
// as it is made. Same seed, same options: same lines.
int RunGenerate(const QCommandLineParser& parser, const QCommandLineOption& generate,
                const QCommandLineOption& level, const QCommandLineOption& technique,
                const QCommandLineOption& symmetry, const QCommandLineOption& seed, bool plain,
                StandardOutput& output) {
    bool ok = false;
    const int count = parser.value(generate).toInt(&ok);
    if (!ok || count < 1 || count > kMaxGenerate)
        return Usage(CommandLine::tr("--generate 要是 1 到 %1 之间的整数，不是“%2”。")
                         .arg(kMaxGenerate)
                         .arg(parser.value(generate)));
    board::PuzzleRequest request;
    if (parser.isSet(technique)) {
        const QString id = parser.value(technique);
        const std::optional<board::Technique> t = board::TechniqueFromId(id.toStdString());
        if (!t)
            return Usage(CommandLine::tr("不认识的技巧“%1”：可以是 %2。")
                             .arg(id, Choices(board::kTechniqueCount, board::TechniqueId)));
        // Grids whose hardest step is a forcing net are too rare for the generator to come
        // upon: it would run for minutes.
        if (*t == board::Technique::ForcingNet || *t == board::Technique::NestedNet)
            return Usage(
                CommandLine::tr("技巧 %1 的题太少见，生成一道要很久；请改用 --level extreme。")
                    .arg(id));
        request.technique = *t;
        request.level = board::LevelOf(*t);
    }
    if (parser.isSet(level)) {
        const QString id = parser.value(level);
        const std::optional<board::Level> l = board::LevelFromId(id.toStdString());
        if (!l)
            return Usage(CommandLine::tr("不认识的难度“%1”：可以是 %2。")
                             .arg(id, Choices(board::kLevelCount, board::LevelId)));
        if (request.technique && *l != request.level)
            return Usage(CommandLine::tr("技巧 %1 的题难度是 %2，不是 %3。")
                             .arg(parser.value(technique),
                                  QString::fromLatin1(board::LevelId(request.level).data()), id));
        request.level = *l;
    }
    if (parser.isSet(symmetry)) {
        const QString id = parser.value(symmetry);
        if (id == QStringLiteral("none"))
            request.symmetry = board::Symmetry::None;
        else if (id == QStringLiteral("rotate180"))
            request.symmetry = board::Symmetry::Rotate180;
        else
            return Usage(CommandLine::tr("不认识的对称“%1”：可以是 none 或 rotate180。").arg(id));
    }
    std::uint64_t seedValue = 0;
    if (parser.isSet(seed)) {
        seedValue = parser.value(seed).toULongLong(&ok);
        if (!ok)
            return Usage(CommandLine::tr("--seed 要是 0 到 18446744073709551615 之间的整数，"
                                         "不是“%1”。")
                             .arg(parser.value(seed)));
    } else {
        std::random_device device;
        seedValue = std::uint64_t(device()) << 32 | device();
    }

    board::Random random(seedValue);
    for (int i = 0; i < count; ++i) {
        const std::optional<board::GeneratedPuzzle> made = board::Generate(request, random);
        // Nothing comes back only for a request it cannot make, which the checks above rule
        // out; should one slip through, the run must not end as if it had made them all.
        if (!made) return output.Finish(kSomeNotRead);
        if (!output.Write(plain ? PlainGeneratedLine(*made) : GeneratedLine(*made))) break;
    }
    return output.Finish(kAllRead);
}

}  // namespace

bool WantsCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return false;
        if (arg.empty() || arg.front() != '-') continue;  // a file to open
        // A language the window can start in; anything else is a mistake for the command line
        // to point out.
        if (arg == "--language" && i + 1 < argc &&
            language::FromCode(QString::fromLocal8Bit(argv[i + 1]))) {
            ++i;
            continue;
        }
        if (arg.substr(0, 11) == "--language=" &&
            language::FromCode(QString::fromLocal8Bit(argv[i] + 11)))
            continue;
        const int taken = WindowOptionArguments(arg);
        if (taken == 0) return true;
        i += taken - 1;
    }
    return false;
}

int Run(Mode mode, std::string_view text, std::string_view name, int maxSolutions,
        const LineWriter& out, const LineWriter& err, bool plain) {
    int status = kAllRead;
    std::string line;  // reused, so a run keeps no more than one line at a time
    board::ReadPuzzleFile(
        text,
        [&](const board::FilePuzzle& puzzle) {
            if (status == kWriteFailed) return;
            line = plain ? PlainAnswer(mode, puzzle.board, maxSolutions)
                         : Answer(mode, puzzle.board, maxSolutions);
            line += '\n';
            if (!out(line)) status = kWriteFailed;
        },
        [&](const board::PuzzleProblem& problem) {
            if (status == kWriteFailed) return;
            status = kSomeNotRead;
            line = "sudoku-solver: ";
            line += name;
            line += Utf8(CommandLine::tr("：", "after the input's name"));
            line += Utf8(Sentences::Of(problem));
            line += '\n';
            err(line);  // an error that cannot be told is still in the status
        });
    return status;
}

int RunCommandLine(int argc, char** argv, const Handoff* handoff) {
    // A closed pipe is an error to report, not a signal that ends the program unheard.
    std::signal(SIGPIPE, SIG_IGN);
    // Problems are written as they are found, and a file can hold millions: a write for each
    // would take ten times as long, so standard error is buffered unless it is a terminal.
    static char errorBuffer[1 << 16];
    if (!isatty(STDERR_FILENO)) std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sudoku-solver"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUDOKU_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("sudoku-solver"));

    // The language first, for every text after it: --language, else the window's choice.
    const std::optional<QString> asked = language::FromArguments(argc, argv);
    const std::optional<language::Language> given =
        asked ? language::FromCode(*asked) : std::nullopt;
    language::Install(given.value_or(language::Remembered()));
    if (asked && !given)
        return Usage(
            CommandLine::tr("不认识的语言“%1”：可以是 zh（中文）或 en（English）。").arg(*asked));
    StandardOutput output;
    // The quick start answered every puzzle, but could not write them out.
    if (handoff && handoff->writeError != 0) return output.FinishFailed(handoff->writeError);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        CommandLine::tr("数独解算器：不开窗口，在命令行上解算、数解、评难度、提示或出数独题。\n"
                        "题目从 FILE 读入；没有 FILE 或 FILE 为 - 时从标准输入读入。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption solve(QStringLiteral("solve"),
                                   CommandLine::tr("解算：每道题输出第一个解（81 个数字一行）。"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   CommandLine::tr("数解：每道题输出有几个解。"));
    const QCommandLineOption max(
        QStringLiteral("max"),
        CommandLine::tr("--count 最多数到 N 个解（默认 1000，最大 %1）。").arg(kMaxCount),
        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption rate(
        QStringLiteral("rate"),
        CommandLine::tr("评难度：每道题输出用到的最难技巧和各技巧的步数。"));
    const QCommandLineOption hint(QStringLiteral("hint"),
                                  CommandLine::tr("提示：每道题输出下一步，一句话。"));
    const QCommandLineOption path(
        QStringLiteral("path"),
        CommandLine::tr("解题步骤：每道题输出逻辑的每一步，一步一行：结论（如 r3c5=7 或 "
                        "r2c1<>7,r2c3<>7）、制表符、技巧、制表符、一句话；每道题后空一行。"));
    // -? as on other platforms' Qt programs, not listed.
    QCommandLineOption question(QStringLiteral("?"));
    question.setFlags(QCommandLineOption::HiddenFromHelp);
    const QCommandLineOption generate(
        QStringLiteral("generate"),
        CommandLine::tr("出新题：输出 N 道只有一个解、去掉任何一个数字都不止一个解的题，"
                        "每行一题，后面注明难度和最难的技巧（最多 %1 道）。")
            .arg(kMaxGenerate),
        QStringLiteral("N"));
    const QCommandLineOption level(
        QStringLiteral("level"),
        CommandLine::tr(
            "新题的难度：beginner（入门，只用唯一余数）、easy（简单，隐性唯一）、"
            "medium（中等，区块排除、数对、三数组）、hard（困难，X翼、剑鱼、XY翼、XYZ翼、"
            "W翼、唯一矩形、四数组、水母）、expert（专家，全双值格+1、简单染色、摩天楼、双线风筝、"
            "多宝鱼、X 链、XY 链、近锁定集 XZ、交替推理链）或 "
            "extreme（极难，强制链、强制网、嵌套强制网或需要试探）；"
            "默认 medium。"),
        QStringLiteral("L"));
    const QCommandLineOption technique(
        QStringLiteral("technique"),
        CommandLine::tr("练习一种技巧：新题要用到技巧 T，不用更难的（如 x-wing、naked-pair；"
                        "难度随之而定）。"),
        QStringLiteral("T"));
    const QCommandLineOption symmetry(
        QStringLiteral("symmetry"),
        CommandLine::tr("新题的数字是否中心对称：rotate180（默认）或 none。"),
        QStringLiteral("none|rotate180"));
    const QCommandLineOption seed(
        QStringLiteral("seed"),
        CommandLine::tr("随机数的种子（0 到 18446744073709551615）：种子相同，出的题就相同。"),
        QStringLiteral("S"));
    const QCommandLineOption plain(
        QStringLiteral("plain"),
        CommandLine::tr("给脚本读的输出，只有数字：--count 输出解的个数（数到上限时为 >N），"
                        "--solve 输出 81 个数字（无解时为空行），--rate 输出分数、难度和最难"
                        "技巧的英文名（如 6.5 expert skyscraper），--hint 输出下一步（如 r3c5=7 或 "
                        "r2c1<>7,r2c3<>7），--generate 只输出 81 个数字（0 为空格）。"));
    const QCommandLineOption languageOption(
        QStringLiteral("language"),
        CommandLine::tr("界面和输出的语言：zh（中文，默认）或 en（English）；"
                        "不给时用窗口里选的语言。"),
        QStringLiteral("zh|en"));
    parser.addOptions({solve, count, max, rate, hint, path, generate, level, technique, symmetry,
                       seed, plain, languageOption, question});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        CommandLine::tr("题目文件：每行一题（81 格；或 729 个字符的带候选数写法，只读其中的数字），"
                        "或 .sdk、.ss 文件；- 为标准输入。"),
        QStringLiteral("[FILE|-]"));

    if (const std::optional<QString> error = OptionError(argc, argv)) return Usage(*error);
    if (!parser.parse(QCoreApplication::arguments())) return Usage(parser.errorText());
    // --help-all would list Qt's options for a window too: the command line has none.
    if (parser.isSet(help) || parser.isSet(question) || parser.isSet(QStringLiteral("help-all"))) {
        output.Write(parser.helpText().toStdString());
        return output.Finish(kAllRead);
    }
    if (parser.isSet(version)) {
        output.Write("sudoku-solver " SUDOKU_VERSION "\n");
        return output.Finish(kAllRead);
    }

    int modes = 0;
    Mode mode = Mode::Solve;
    for (const auto& [option, which] :
         {std::pair{&solve, Mode::Solve}, std::pair{&count, Mode::Count},
          std::pair{&rate, Mode::Rate}, std::pair{&hint, Mode::Hint}, std::pair{&path, Mode::Path},
          std::pair{&generate, Mode::Generate}}) {
        if (parser.isSet(*option)) {
            ++modes;
            mode = which;
        }
    }
    if (modes == 0)
        return Usage(
            CommandLine::tr("要用 --solve、--count、--rate、--hint、--path 或 --generate 之一。"));
    if (modes > 1)
        return Usage(
            CommandLine::tr("--solve、--count、--rate、--hint、--path 和 --generate 只能用一个。"));
    for (const QCommandLineOption* option : {&level, &technique, &symmetry, &seed}) {
        if (mode != Mode::Generate && parser.isSet(*option))
            return Usage(CommandLine::tr("--%1 只能和 --generate 一起用。")
                             .arg(option->names().constFirst()));
    }
    int maxSolutions = 1000;
    if (parser.isSet(max)) {
        if (mode != Mode::Count) return Usage(CommandLine::tr("--max 只能和 --count 一起用。"));
        bool ok = false;
        maxSolutions = parser.value(max).toInt(&ok);
        if (!ok || maxSolutions < 1 || maxSolutions > kMaxCount)
            return Usage(CommandLine::tr("--max 要是 1 到 %1 之间的整数，不是“%2”。")
                             .arg(kMaxCount)
                             .arg(parser.value(max)));
    }
    const QStringList files = parser.positionalArguments();
    if (mode == Mode::Generate) {
        if (!files.isEmpty()) return Usage(CommandLine::tr("--generate 不读文件。"));
        return RunGenerate(parser, generate, level, technique, symmetry, seed, parser.isSet(plain),
                           output);
    }
    if (files.size() > 1) return Usage(CommandLine::tr("只能读一个文件。"));

    const bool standardInput = files.isEmpty() || files.front() == QStringLiteral("-");
    const std::string name =
        standardInput ? Utf8(CommandLine::tr("标准输入")) : files.front().toStdString();
    Input input;
    bool read = true;
    int error = 0;
    if (handoff && handoff->inputRead) {
        input = handoff->input;
        read = !handoff->readFailed;
        error = handoff->readError;
    } else {
        read = standardInput ? ReadStream(stdin, input)
                             : ReadFile(QFile::encodeName(files.front()).constData(), input);
        error = errno;
    }
    if (!read) {
        // Started with standard input closed, it is held write-only (HoldClosedStandardStreams).
        const QString why = standardInput && error == EBADF
                                ? CommandLine::tr("标准输入已关闭")
                                : QString::fromLocal8Bit(std::strerror(error));
        std::fprintf(
            stderr, "sudoku-solver: %s\n",
            qUtf8Printable(
                CommandLine::tr("无法读取 %1：%2").arg(QString::fromStdString(name), why)));
        return kUsage;
    }
    if (input.tooLarge) {
        board::PuzzleProblem problem;
        problem.kind = board::PuzzleProblem::Kind::TooLarge;
        problem.count = input.size;
        std::fprintf(stderr, "sudoku-solver: %s%s%s\n", name.c_str(),
                     qUtf8Printable(CommandLine::tr("：", "after the input's name")),
                     qUtf8Printable(Sentences::Of(problem)));
        return kSomeNotRead;
    }

    const int status = Run(
        mode, input.bytes, name, maxSolutions,
        [&output](std::string_view line) { return output.Write(line); },
        [](std::string_view line) {
            return std::fwrite(line.data(), 1, line.size(), stderr) == line.size();
        },
        parser.isSet(plain));
    return output.Finish(status);
}

}  // namespace cli
