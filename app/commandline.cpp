#include "commandline.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <sys/stat.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "board/boardtext.h"
#include "board/logic.h"
#include "board/plaingrid.h"
#include "board/puzzlefile.h"

namespace cli {

namespace {

// The steps of a rating, by technique name ("唯一余数 45 步，隐性唯一 6 步").
std::string StepCounts(const board::Rating& rating) {
    std::string text;
    for (const auto& [name, count] : board::StepsByName(rating)) {
        if (!text.empty()) text += "，";
        text += name + " " + std::to_string(count) + " 步";
    }
    return text;
}

std::string RateLine(const board::TMap& puzzle) {
    const board::Rating rating = board::Rate(puzzle);
    switch (rating.end) {
        case board::Finding::Kind::Solved:
            if (rating.placed == 0) return "已经填满";
            return board::TechniqueName(rating.hardest) + "（" + StepCounts(rating) + "）";
        case board::Finding::Kind::Broken:
            return "无解：" + board::Describe(rating.fault);
        case board::Finding::Kind::NeedsTrial:
        case board::Finding::Kind::Step:
            break;
    }
    std::string text = board::TechniqueName(board::Technique::NeedsTrial) + "（逻辑填了 " +
                       std::to_string(rating.placed) + " 格，还剩 " + std::to_string(rating.left) +
                       " 格";
    const std::string steps = StepCounts(rating);
    if (!steps.empty()) text += "；" + steps;
    return text + "）";
}

std::string HintLine(const board::TMap& puzzle) {
    const board::Finding finding = board::NextStep(puzzle, board::Removals{});
    switch (finding.kind) {
        case board::Finding::Kind::Step:
            return board::Describe(finding.step);
        case board::Finding::Kind::Solved:
            return "已经填满";
        case board::Finding::Kind::Broken:
            return "无解：" + board::Describe(finding.fault);
        case board::Finding::Kind::NeedsTrial:
            break;
    }
    return board::TechniqueName(board::Technique::NeedsTrial) + "：逻辑找不到下一步";
}

// The search from puzzle, as the window runs it, until it has found limit solutions.
const std::vector<std::string>& Search(board::PlainGrid& grid, const board::TMap& puzzle,
                                       int limit) {
    grid.Enter(board::FormatBoard(puzzle));
    grid.Solve(limit);
    return grid.Solutions();
}

// What mode prints for a puzzle.
std::string Answer(Mode mode, const board::TMap& puzzle, int maxSolutions) {
    switch (mode) {
        case Mode::Solve: {
            board::PlainGrid grid;
            const auto& solutions = Search(grid, puzzle, 1);
            return solutions.empty() ? "无解" : solutions.front();
        }
        case Mode::Count: {
            // One more than the cap tells a count of exactly the cap from a larger one.
            board::PlainGrid grid;
            const int found = int(Search(grid, puzzle, maxSolutions + 1).size());
            if (found == 0) return "无解";
            if (found <= maxSolutions) return "共 " + std::to_string(found) + " 个解";
            const std::string max = std::to_string(maxSolutions);
            return "超过 " + max + " 个解（只数到 --max " + max + "）";
        }
        case Mode::Rate:
            return RateLine(puzzle);
        case Mode::Hint:
            return HintLine(puzzle);
    }
    return std::string();
}

void AppendLine(std::string& out, std::string_view line) {
    out += line;
    out += '\n';
}

// The whole of a file, or nothing with errno set; a file larger than the cap is left unread.
struct Input {
    std::string bytes;
    bool tooLarge = false;
    std::size_t size = 0;  // the file's size when it is known
};

bool ReadStream(std::FILE* stream, Input& input) {
    char buffer[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(buffer, 1, sizeof buffer, stream);
        input.bytes.append(buffer, n);
        if (input.bytes.size() > board::kMaxPuzzleFile) {
            input.tooLarge = true;
            input.bytes.clear();
            return true;
        }
        if (n < sizeof buffer) return !std::ferror(stream);
    }
}

bool ReadFile(const char* path, Input& input) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    struct stat info {};
    if (fstat(fileno(file), &info) != 0) {
        std::fclose(file);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        std::fclose(file);
        errno = EISDIR;
        return false;
    }
    if (S_ISREG(info.st_mode) && std::size_t(info.st_size) > board::kMaxPuzzleFile) {
        std::fclose(file);
        input.tooLarge = true;
        input.size = std::size_t(info.st_size);
        return true;
    }
    const bool read = ReadStream(file, input);
    const int error = errno;
    std::fclose(file);
    errno = error;
    return read;
}

void Print(std::FILE* stream, const std::string& text) {
    std::fwrite(text.data(), 1, text.size(), stream);
}

// Wrong usage: the reason and where to look, then status 2.
int Usage(const QString& reason) {
    std::fprintf(stderr, "sudoku-solver: %s\n%s\n", qUtf8Printable(reason),
                 qUtf8Printable(QStringLiteral("用 sudoku-solver --help 查看用法。")));
    return 2;
}

}  // namespace

bool WantsCommandLine(int argc, char** argv) {
    static const char* const kOptions[] = {"--solve",    "--count",   "--rate", "--hint",
                                           "--max",      "--help",    "-h",     "-?",
                                           "--help-all", "--version", "-v"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--") return false;
        if (arg.substr(0, 6) == "--max=") return true;
        for (const char* option : kOptions)
            if (arg == option) return true;
    }
    return false;
}

Output Run(Mode mode, std::string_view text, std::string_view name, int maxSolutions) {
    Output output;
    output.out.reserve(text.size());  // about a line out for each line in
    board::ReadPuzzleFile(
        text,
        [&](const board::FilePuzzle& puzzle) {
            AppendLine(output.out, Answer(mode, puzzle.board, maxSolutions));
        },
        [&](const board::PuzzleProblem& problem) {
            output.err += "sudoku-solver: ";
            output.err += name;
            output.err += "：";
            AppendLine(output.err, board::DescribeProblem(problem));
            output.status = 1;
        });
    return output;
}

int RunCommandLine(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sudoku-solver"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SUDOKU_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("数独解算器：不开窗口，在命令行上解算、数解、评难度或提示数独题。\n"
                       "题目从 FILE 读入；没有 FILE 或 FILE 为 - 时从标准输入读入。"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption solve(QStringLiteral("solve"),
                                   QStringLiteral("解算：每道题输出第一个解（81 个数字一行）。"));
    const QCommandLineOption count(QStringLiteral("count"),
                                   QStringLiteral("数解：每道题输出有几个解。"));
    const QCommandLineOption max(
        QStringLiteral("max"),
        QStringLiteral("--count 最多数到 N 个解（默认 1000，最大 %1）。").arg(kMaxCount),
        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption rate(
        QStringLiteral("rate"), QStringLiteral("评难度：每道题输出用到的最难技巧和各技巧的步数。"));
    const QCommandLineOption hint(QStringLiteral("hint"),
                                  QStringLiteral("提示：每道题输出下一步，一句话。"));
    parser.addOptions({solve, count, max, rate, hint});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("题目文件：每行一题，或 .sdk、.ss 文件；- 为标准输入。"),
        QStringLiteral("[FILE|-]"));

    if (!parser.parse(QCoreApplication::arguments())) return Usage(parser.errorText());
    if (parser.isSet(QStringLiteral("help-all"))) parser.process(app);  // prints, exits with 0
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText().toStdString());
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("sudoku-solver %s\n", SUDOKU_VERSION);
        return 0;
    }

    int modes = 0;
    Mode mode = Mode::Solve;
    for (const auto& [option, which] :
         {std::pair{&solve, Mode::Solve}, std::pair{&count, Mode::Count},
          std::pair{&rate, Mode::Rate}, std::pair{&hint, Mode::Hint}}) {
        if (parser.isSet(*option)) {
            ++modes;
            mode = which;
        }
    }
    if (modes == 0) return Usage(QStringLiteral("要用 --solve、--count、--rate 或 --hint 之一。"));
    if (modes > 1) return Usage(QStringLiteral("--solve、--count、--rate 和 --hint 只能用一个。"));
    int maxSolutions = 1000;
    if (parser.isSet(max)) {
        if (mode != Mode::Count) return Usage(QStringLiteral("--max 只能和 --count 一起用。"));
        bool ok = false;
        maxSolutions = parser.value(max).toInt(&ok);
        if (!ok || maxSolutions < 1 || maxSolutions > kMaxCount)
            return Usage(QStringLiteral("--max 要是 1 到 %1 之间的整数，不是“%2”。")
                             .arg(kMaxCount)
                             .arg(parser.value(max)));
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Usage(QStringLiteral("只能读一个文件。"));

    const bool standardInput = files.isEmpty() || files.front() == QStringLiteral("-");
    const std::string name = standardInput ? "标准输入" : files.front().toStdString();
    Input input;
    if (standardInput ? !ReadStream(stdin, input)
                      : !ReadFile(QFile::encodeName(files.front()).constData(), input)) {
        const int error = errno;
        std::fprintf(stderr, "sudoku-solver: %s\n",
                     qUtf8Printable(QStringLiteral("无法读取 %1：%2")
                                        .arg(QString::fromStdString(name),
                                             QString::fromLocal8Bit(std::strerror(error)))));
        return 2;
    }
    if (input.tooLarge) {
        board::PuzzleProblem problem;
        problem.kind = board::PuzzleProblem::Kind::TooLarge;
        problem.count = input.size;
        std::fprintf(stderr, "sudoku-solver: %s：%s\n", name.c_str(),
                     board::DescribeProblem(problem).c_str());
        return 1;
    }

    const Output output = Run(mode, input.bytes, name, maxSolutions);
    Print(stdout, output.out);
    std::fflush(stdout);
    Print(stderr, output.err);
    return output.status;
}

}  // namespace cli
