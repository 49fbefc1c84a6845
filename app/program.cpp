#include <cstdio>

#include "app/commandline.h"
#include "ui/language.h"
#include "ui/puzzlefiles.h"
#include "ui/unit1.h"
#include "ui/vcl/tapplication.h"

// The whole program, with Qt: the window, or the whole command line. The quick start (main.cpp)
// becomes this program when it cannot answer alone, handing over what it read.
int main(int argc, char* argv[]) {
    cli::HoldClosedStandardStreams();
    const cli::TakenHandoff taken = cli::TakeHandoff();
    if (taken.named && !taken.handoff) {
        std::fprintf(stderr, "sudoku-solver: 无法接手输入 (cannot take over the input)\n");
        return cli::kUsage;
    }
    const cli::Handoff none;
    const cli::Handoff* handoff = taken.handoff ? &*taken.handoff : &none;
    // Options (--solve, --count, --rate, --hint, --help, --version, and mistyped ones) run
    // without a window or a display; a file to open and Qt's window options start the window.
    if (handoff->inputRead || handoff->writeError != 0 || cli::WantsCommandLine(argc, argv))
        return cli::RunCommandLine(argc, argv, handoff);

    TApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(SUDOKU_VERSION));  // for 关于
    // They name the settings file.
    QCoreApplication::setOrganizationName(QStringLiteral("sudoku-solver"));
    QCoreApplication::setApplicationName(QStringLiteral("sudoku-solver"));
    // Before any widget is made: --language (the command line has checked its value), else
    // the language chosen in the window last time.
    const std::optional<QString> asked = language::FromArguments(argc, argv);
    language::Install(
        (asked ? language::FromCode(*asked) : std::nullopt).value_or(language::Remembered()));
    // Ties the window to its launcher entry, for the desktop's task bar and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sudoku_solver.SudokuSolver"));
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    // A puzzle file named on the command line opens in the window (Qt has taken its own
    // options out of the arguments by now, and no other option comes this way).
    const QStringList arguments = QCoreApplication::arguments();
    for (qsizetype n = 1; n < arguments.size(); ++n) {
        if (arguments[n] == QLatin1String("--")) {
            if (n + 1 < arguments.size()) Form1->files().OpenFile(arguments[n + 1]);
            break;
        }
        if (arguments[n] == QLatin1String("--language")) {
            ++n;  // its value is no file
            continue;
        }
        if (!arguments[n].startsWith(QLatin1Char('-'))) {
            Form1->files().OpenFile(arguments[n]);
            break;
        }
    }
    return Application->Run();
}
