// How fast the search runs through the window, against the same search over plain tables.
//
// For each puzzle of the list, in one run:
//   (a) the search over plain tables (PlainGrid): to its first complete grid, and whole;
//   (b) Solve clicked in the real window, until the search pauses at its first solution;
//   (c) the whole search through the window: Next at every pause, until it ends;
// with the longest stretch during (b) and (c) in which the UI thread handled no event, seen
// by a 1 ms timer, and the CPU time the program used during (b) against its wall time: a
// hand-over that spins shows up there as more than one core's worth.
//
//   bench_search [--runs N] [--puzzles FILE] [--max-solutions N] [--load N]
//
// --load N runs N busy-loop processes of its own beside all of it, as other programs on a busy
// machine would: (a), (b) and (c) all run under the same load. They are stopped when the
// benchmark ends, however it ends.
//
// The window runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <ctime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "load.h"
#include "puzzlelist.h"

#include "board/plaingrid.h"
#include "ui/unit1.h"

namespace {

using bench::Median;
using bench::Puzzle;

struct Measure {
    double aFirstMs = 0;
    double aAllMs = 0;
    double bMs = 0;
    double cMs = 0;
    double stallMs = 0;
    double bCpuMs = 0;  // CPU time of the whole program during (b)
    board::SearchStats headlessFirst;
    board::SearchStats headlessAll;
    std::int64_t windowFirstGuesses = 0;
    std::int64_t windowFirstWrites = 0;
    std::int64_t windowAllGuesses = 0;
    int windowSolutions = 0;
    bool same = true;  // the window's search did what the plain one did
};

double Ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

// CPU time used so far by all threads of this process (not by the load's processes).
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Runs the headless search to its first solution and whole.
void Headless(const Puzzle& puzzle, int maxSolutions, Measure& m) {
    QElapsedTimer timer;
    {
        board::PlainGrid grid;
        grid.Enter(puzzle.board);
        timer.start();
        grid.Solve(1);
        m.aFirstMs = Ms(timer);
        m.headlessFirst = grid.Stats();
    }
    {
        board::PlainGrid grid;
        grid.Enter(puzzle.board);
        timer.start();
        grid.Solve(maxSolutions);
        m.aAllMs = Ms(timer);
        m.headlessAll = grid.Stats();
    }
}

// Solve in a fresh window, then Next at every pause until the search ends.
void Windowed(const Puzzle& puzzle, int maxSolutions, Measure& m) {
    TForm1 form;
    Form1 = &form;
    form.FormCreate(&form);
    form.show();
    QCoreApplication::processEvents();
    for (std::size_t k = 0; k < 81; ++k)
        if (puzzle.board[k] != '.')
            Ed[k / 9 + 1][k % 9 + 1]->SetText(QString(QChar(puzzle.board[k])));
    QCoreApplication::processEvents();

    QElapsedTimer probeClock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = probeClock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
    });

    QEventLoop loop;
    QElapsedTimer timer;
    double cpuStart = 0;
    bool first = true;
    QObject::connect(&form, &TForm1::searchStateChanged, &loop, [&](TForm1::SearchState state) {
        if (state == TForm1::SearchState::Paused || state == TForm1::SearchState::Finished) {
            if (first) {
                m.bMs = Ms(timer);
                m.bCpuMs = CpuMs() - cpuStart;
                m.windowFirstGuesses = form.SearchCounts().guesses;
                m.windowFirstWrites = form.SearchCounts().writes;
                first = false;
            }
        }
        if (state == TForm1::SearchState::Paused) {
            ++m.windowSolutions;
            if (maxSolutions > 0 && m.windowSolutions >= maxSolutions) {
                m.cMs = Ms(timer);
                m.windowAllGuesses = form.SearchCounts().guesses;
                loop.quit();
                return;
            }
            QTimer::singleShot(0, &form, [&form] { form.Button2->click(); });  // Next
        } else if (state == TForm1::SearchState::Finished) {
            m.cMs = Ms(timer);
            m.windowAllGuesses = form.SearchCounts().guesses;
            loop.quit();
        }
    });

    probeClock.start();
    probe.start();
    cpuStart = CpuMs();
    timer.start();
    form.Button1->click();  // Solve
    loop.exec();
    probe.stop();
    m.stallMs = double(longestGap) / 1e6;
    form.Button1->click();  // End
    Form1 = nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    int runs = 3;
    int maxSolutions = 1000;
    int load = 0;
    QString path = QStringLiteral(SUDOKU_PUZZLES);
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--puzzles") == 0)
            path = QString::fromLocal8Bit(argv[i + 1]);
        else if (std::strcmp(argv[i], "--max-solutions") == 0)
            maxSolutions = std::max(0, std::atoi(argv[i + 1]));
        else if (std::strcmp(argv[i], "--load") == 0)
            load = std::clamp(std::atoi(argv[i + 1]), 0, bench::kMaxLoad);
    }
    // Before Qt starts any thread of its own.
    if (load > 0) bench::StartLoad(load);

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::vector<Puzzle> puzzles = bench::LoadPuzzles(path.toStdString());
    if (puzzles.empty()) {
        std::fprintf(stderr, "no puzzles in %s\n", qPrintable(path));
        return 2;
    }

    // results[run][puzzle]
    std::vector<std::vector<Measure>> results(std::size_t(runs),
                                              std::vector<Measure>(puzzles.size()));
    for (int run = 0; run < runs; ++run) {
        for (std::size_t p = 0; p < puzzles.size(); ++p) {
            Measure& m = results[std::size_t(run)][p];
            Headless(puzzles[p], maxSolutions, m);
            Windowed(puzzles[p], maxSolutions, m);
            m.same = m.windowFirstGuesses == m.headlessFirst.guesses &&
                     m.windowAllGuesses == m.headlessAll.guesses &&
                     m.windowSolutions == m.headlessAll.solutions;
            std::fprintf(stderr, "\rrun %d/%d, puzzle %zu/%zu ", run + 1, runs, p + 1,
                         puzzles.size());
        }
    }
    std::fprintf(stderr, "\r%40s\r", "");

    bench::StopLoad();

    std::printf(
        "%d runs, medians; (a) plain tables, (b) window to the first pause, (c) whole search "
        "through the window; %d busy-loop process%s beside it\n\n",
        runs, load, load == 1 ? "" : "es");
    std::printf("%-34s %8s %9s %9s %9s %7s %8s %9s %9s %8s %5s\n", "puzzle", "guesses", "writes",
                "(a) ms", "(b) ms", "(b)/(a)", "cpu/wall", "all (a)", "(c) ms", "stall ms", "same");
    std::vector<std::vector<double>> ratiosByRun(static_cast<std::size_t>(runs));
    std::vector<double> cpuByRun(static_cast<std::size_t>(runs));
    std::vector<double> wallByRun(static_cast<std::size_t>(runs));
    double worstStall = 0;
    bool allSame = true;
    for (std::size_t p = 0; p < puzzles.size(); ++p) {
        std::vector<double> a, b, ratio, cpu, aAll, c, stall;
        bool same = true;
        for (int run = 0; run < runs; ++run) {
            const Measure& m = results[std::size_t(run)][p];
            a.push_back(m.aFirstMs);
            b.push_back(m.bMs);
            ratio.push_back(m.bMs / std::max(m.aFirstMs, 1e-3));
            ratiosByRun[std::size_t(run)].push_back(ratio.back());
            cpu.push_back(m.bCpuMs / std::max(m.bMs, 1e-3));
            cpuByRun[std::size_t(run)] += m.bCpuMs;
            wallByRun[std::size_t(run)] += m.bMs;
            aAll.push_back(m.aAllMs);
            c.push_back(m.cMs);
            stall.push_back(m.stallMs);
            worstStall = std::max(worstStall, m.stallMs);
            same = same && m.same;
        }
        allSame = allSame && same;
        const Measure& m = results[0][p];
        const std::string name =
            (puzzles[p].name.empty() ? puzzles[p].board.substr(0, 20) : puzzles[p].name)
                .substr(0, 34);
        std::printf("%-34s %8lld %9lld %9.2f %9.2f %7.2f %8.2f %9.2f %9.2f %8.2f %5s\n",
                    name.c_str(), (long long)m.headlessFirst.guesses,
                    (long long)m.headlessFirst.writes, Median(a), Median(b), Median(ratio),
                    Median(cpu), Median(aAll), Median(c),
                    *std::max_element(stall.begin(), stall.end()), same ? "yes" : "NO");
    }
    std::vector<double> medians;
    for (const auto& r : ratiosByRun) medians.push_back(Median(r));
    std::sort(medians.begin(), medians.end());
    std::printf("\nmedian (b)/(a) over the list, per run: min %.2f, median %.2f, max %.2f\n",
                medians.front(), Median(medians), medians.back());
    std::printf("CPU time against wall time during (b), all puzzles, per run:");
    for (int run = 0; run < runs; ++run)
        std::printf(" %.2f",
                    cpuByRun[std::size_t(run)] / std::max(wallByRun[std::size_t(run)], 1e-3));
    std::printf("\n");
    std::printf("longest stretch without event handling: %.2f ms\n", worstStall);
    std::printf("window and plain tables searched alike: %s\n", allSame ? "yes" : "NO");
    return allSame ? 0 : 1;
}
