#include "app/commandline.h"
#include "ui/tapplication.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
    // --solve, --count, --rate, --hint, --help and --version run without a window or a
    // display; anything else, a file to open included, starts the window.
    if (cli::WantsCommandLine(argc, argv)) return cli::RunCommandLine(argc, argv);

    TApplication app(argc, argv);
    // Ties the window to its launcher entry, for the desktop's task bar and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.sudoku_solver.SudokuSolver"));
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(Form1);
    return Application->Run();
}
