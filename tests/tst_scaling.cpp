// The grid at the scales people use and in a light and a dark palette: every line of it drawn
// whole and evenly, the boxes' lines heavier, and every colour readable against the cells.
//
// A scale factor must be set before the application exists, so each scale is drawn by this
// program run again as a child with QT_SCALE_FACTOR set; the child saves the window as drawn
// and the test reads the lines off the pixels.
#include <QApplication>
#include <QProcess>
#include <QStyle>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

#include "support/puzzles.h"
#include "support/window.h"
#include "ui/gridoverlay.h"
#include "ui/vcl/ink.h"

namespace {

// A dark palette as dark desktop themes have it: grid lines from Mid would be all but gone.
QPalette Dark() {
    QPalette p(QColor(53, 53, 53), QColor(45, 45, 45));
    p.setColor(QPalette::WindowText, QColor(220, 220, 220));
    p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
    p.setColor(QPalette::Base, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2c, 0x2c));
    p.setColor(QPalette::Text, QColor(230, 230, 230));
    p.setColor(QPalette::Mid, QColor(0x26, 0x26, 0x26));
    p.setColor(QPalette::Highlight, QColor(42, 130, 218));
    p.setColor(QPalette::HighlightedText, Qt::white);
    return p;
}

QPalette Named(const QString& name) {
    return name == QLatin1String("dark") ? Dark() : QApplication::style()->standardPalette();
}

// The child: draws the window with an empty grid and saves it; prints where the client area
// stands in the window, in logical pixels, and the cells' base colour.
int Draw(const QString& palette, const QString& path) {
    QApplication::setPalette(Named(palette));
    WindowFixture window;
    QApplication::processEvents();
    const QImage image = window.form()->grab().toImage();
    if (!image.save(path)) return 1;
    const QPoint origin = window.form()->Client()->mapTo(window.form(), QPoint(0, 0));
    QTextStream(stdout) << origin.x() << ' ' << origin.y() << ' '
                        << Ed[1][1]->palette().color(QPalette::Base).name() << Qt::endl;
    return 0;
}

// A run of line pixels along one row (or column) of pixels.
struct Run {
    int begin, width;
};

}  // namespace

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void linesAtEveryScale_data();
    void linesAtEveryScale();
    void inksReadable_data();
    void inksReadable();
    void searchDigitsBlue_data();
    void searchDigitsBlue();
    void flashReadable_data() { searchDigitsBlue_data(); }
    void flashReadable();
};

void TestScaling::linesAtEveryScale_data() {
    QTest::addColumn<QString>("scale");
    QTest::addColumn<QString>("palette");
    for (const char* palette : {"light", "dark"})
        for (const char* scale : {"1", "1.25", "1.5", "1.75", "2"})
            QTest::addRow("%sx %s", scale, palette) << QString(scale) << QString(palette);
}

// Along every row of device pixels through the cells, and every column, ten lines cross it:
// none missing where two cells' edges meet, none doubled. Each line keeps its width all the
// way, the cells' lines share one width and the boxes' lines are heavier. A line pixel is one
// at least 3:1 against the base, so a faint line counts as missing.
void TestScaling::linesAtEveryScale() {
    QFETCH(QString, scale);
    QFETCH(QString, palette);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window.png"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {"--draw", palette, path});
    QVERIFY(child.waitForFinished(60000));
    QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
    const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split(' ');
    QCOMPARE(said.size(), 3);
    const QImage image(path);
    QVERIFY(!image.isNull());
    const qreal ratio = scale.toDouble();
    const QColor base(said[2].trimmed());

    // The client area's pixels on the device.
    const int left = qRound(said[0].toInt() * ratio), top = qRound(said[1].toInt() * ratio);
    const int size = int(315 * ratio);
    auto isLine = [&](int x, int y) { return ContrastRatio(image.pixelColor(x, y), base) >= 3.0; };
    // Along rows (across) or columns (!across): for each line, the widths it is drawn with.
    auto scan = [&](bool across, std::array<std::vector<int>, 10>& widths, int& through) {
        int lines = 0;  // lines met at right angles to the scan, so far
        bool onLine = false;
        for (int u = 0; u < size; ++u) {
            std::vector<Run> runs;
            for (int v = 0; v < size; ++v) {
                const bool line = across ? isLine(left + v, top + u) : isLine(left + u, top + v);
                if (!line) continue;
                if (!runs.empty() && runs.back().begin + runs.back().width == v)
                    ++runs.back().width;
                else
                    runs.push_back({v, 1});
            }
            const bool lineAlong = runs.size() == 1 && runs.front().width > size / 2;
            if (lineAlong && !onLine) ++lines;
            onLine = lineAlong;
            if (runs.empty() || lineAlong) continue;
            const QString where = QStringLiteral("%1 %2 of the client, past %3 lines along it")
                                      .arg(across ? "row" : "column")
                                      .arg(u)
                                      .arg(lines);
            QVERIFY2(runs.size() == 10,
                     qPrintable(QStringLiteral("%1 lines cross %2").arg(runs.size()).arg(where)));
            for (std::size_t k = 0; k < runs.size(); ++k) widths[k].push_back(runs[k].width);
            ++through;
        }
        QCOMPARE(lines, 10);
    };
    for (const bool across : {true, false}) {
        std::array<std::vector<int>, 10> widths;
        int through = 0;
        scan(across, widths, through);
        if (QTest::currentTestFailed()) return;
        QVERIFY(through > 9 * 20 * ratio);  // the cells' insides, all of them
        std::array<int, 10> width{};
        for (std::size_t k = 0; k < widths.size(); ++k) {
            width[k] = widths[k].front();
            for (const int w : widths[k])
                QVERIFY2(w == width[k], qPrintable(QStringLiteral("line %1 is not even").arg(k)));
        }
        for (const int k : {1, 2, 4, 5, 7, 8}) {
            QCOMPARE(width[k], width[1]);
            QVERIFY2(width[3] > width[k] && width[6] > width[k],
                     qPrintable(QStringLiteral("box lines %1 and %2 px, cell line %3 px")
                                    .arg(width[3])
                                    .arg(width[6])
                                    .arg(width[k])));
        }
        QCOMPARE(width[6], width[3]);
    }
}

void TestScaling::inksReadable_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::style()->standardPalette();
    QTest::newRow("dark") << Dark();
    QPalette black = Dark();
    black.setColor(QPalette::Base, Qt::black);
    black.setColor(QPalette::Mid, QColor(20, 20, 20));
    QTest::newRow("black") << black;
    QPalette white = QApplication::style()->standardPalette();
    white.setColor(QPalette::Mid, QColor(240, 240, 240));
    white.setColor(QPalette::Text, QColor(150, 150, 150));
    QTest::newRow("light, faint text and lines") << white;
}

// Each colour the overlay draws with against the base, and the digits against the hints'
// shading laid over it: lines 3:1, digits 4.5:1.
void TestScaling::inksReadable() {
    QFETCH(QPalette, palette);
    const QColor base = palette.color(QPalette::Base);
    const GridInks inks = InksFor(palette);
    QVERIFY(ContrastRatio(inks.line, base) >= 3.0);
    for (const QColor& ink :
         {inks.candidate, inks.patternDigit, inks.removal, inks.placement, inks.error})
        QVERIFY2(ContrastRatio(ink, base) >= 4.5, qPrintable(ink.name()));
    // The shading is light enough that the candidates' ink, as it is, still reads on it.
    for (const QColor& shade : {inks.area, inks.pattern, inks.other, inks.place, inks.fault}) {
        const QColor paper = Between(base, QColor(shade.rgb()), shade.alphaF());
        QVERIFY2(ContrastRatio(ReadableOn(inks.candidate, paper, 4.5), paper) >= 4.5,
                 qPrintable(shade.name()));
    }
}

void TestScaling::searchDigitsBlue_data() {
    QTest::addColumn<QString>("palette");
    QTest::newRow("light") << QStringLiteral("light");
    QTest::newRow("dark") << QStringLiteral("dark");
}

// The search's digits are pure blue on a light base; on a dark one a blue that reads. After
// End, a cell's ordinary ink is the palette's text where black would not read.
void TestScaling::searchDigitsBlue() {
    QFETCH(QString, palette);
    QApplication::setPalette(Named(palette));
    const auto restore = qScopeGuard([] { QApplication::setPalette(Named("light")); });
    WindowFixture window;
    QVERIFY(window.Enter(puzzles::kEasy));
    const board::CellPos empty = [] {
        for (int i = 1; i <= 9; ++i)
            for (int j = 1; j <= 9; ++j)
                if (Ed[i][j]->Text().isEmpty()) return board::CellPos{i, j};
        return board::CellPos{0, 0};
    }();
    QVERIFY(empty.x != 0);
    TEdit* cell = Ed[empty.x][empty.y];
    QTest::mouseClick(window.form()->Button1, Qt::LeftButton);
    QCOMPARE(cell->FontColor(), clBlue);
    const QColor base = cell->palette().color(QPalette::Base);
    const QColor ink = cell->palette().color(QPalette::Text);
    if (palette == QLatin1String("light")) {
        QCOMPARE(ink, QColor(0, 0, 255));
    } else {
        QVERIFY2(ContrastRatio(ink, base) >= 4.5, qPrintable(ink.name()));
        QVERIFY(ink.blue() > ink.red() && ink.blue() > ink.green());  // still a blue
    }
    QTest::mouseClick(window.form()->Button1, Qt::LeftButton);  // End
    QTRY_COMPARE(cell->FontColor(), clBlack);
    const QColor after = cell->palette().color(QPalette::Text);
    QVERIFY2(ContrastRatio(after, base) >= 4.5, qPrintable(after.name()));
    if (palette == QLatin1String("light")) QCOMPARE(after, QColor(Qt::black));
}

// A refused digit flashes the cells it clashes with: their digits still read on the flash.
void TestScaling::flashReadable() {
    QFETCH(QString, palette);
    QApplication::setPalette(Named(palette));
    const auto restore = qScopeGuard([] { QApplication::setPalette(Named("light")); });
    WindowFixture window;
    QVERIFY(window.Enter(QStringLiteral("5")));
    const QColor base = Ed[1][1]->palette().color(QPalette::Base);
    WindowFixture::Click(1, 2);
    WindowFixture::Type(QStringLiteral("5"));
    QCOMPARE(Ed[1][2]->Text(), QString());
    const QColor flash = Ed[1][1]->palette().color(QPalette::Base);
    QVERIFY(flash != base);
    const QColor ink = Ed[1][1]->palette().color(QPalette::Text);
    QVERIFY2(ContrastRatio(ink, flash) >= 4.5, qPrintable(ink.name() + " on " + flash.name()));
}

int main(int argc, char** argv) {
    if (argc == 4 && qstrcmp(argv[1], "--draw") == 0) {
        QApplication app(argc, argv);
        return Draw(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    TestScaling test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_scaling.moc"
