// Puzzle files in the window: opening (menu, drop), moving through a collection, saving,
// printing to PDF.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "board/boardtext.h"
#include "board/puzzlefile.h"
#include "board/tables.h"
#include "support/menus.h"
#include "support/puzzles.h"
#include "support/window.h"
#include "ui/history.h"
#include "ui/printing.h"
#include "ui/puzzlefiles.h"
#include "ui/recentfiles.h"
#include "ui/vcl/tstatusline.h"

namespace {

QString Status() {
    return Form1->StatusLine()->Shown();
}

// Opens a file as the menu does and waits until it is done with: true when it opened.
bool Open(const QString& path) {
    QSignalSpy done(&Form1->files(), &PuzzleFiles::fileOpened);
    Form1->files().OpenFile(path);
    if (done.isEmpty() && !done.wait(30000)) return false;
    return done.front().front().toBool();
}

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return {};
    return path;
}

const QByteArray kOther =
    "..9748...7.........2.1.9.....7...24..64.1.59..98...3.....8.3.2.........6...2759..";

// The grid with the search's blue digits left out.
QString UserTexts() {
    QString s;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            s += Ed[x][y]->FontColor() == clBlue || Ed[x][y]->Text().isEmpty() ? QStringLiteral(".")
                                                                               : Ed[x][y]->Text();
    return s;
}

// Should the window ever block on opening a FIFO, writes to it after a while and closes it, so
// that the test fails instead of hanging.
class FifoRescue {
public:
    explicit FifoRescue(const QString& path) : path_(QFile::encodeName(path)) {
        thread_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return over_; })) return;
            // Without a reader waiting this fails at once: a FIFO opened by nobody needs no help.
            const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0) return;
            rescued_ = true;
            ::close(fd);
        });
    }
    // Whether the window had to be set free.
    bool Over() {
        {
            std::lock_guard lock(mutex_);
            over_ = true;
        }
        done_.notify_one();
        thread_.join();
        return rescued_;
    }
    ~FifoRescue() {
        if (thread_.joinable()) Over();
    }

private:
    const QByteArray path_;
    std::mutex mutex_;
    std::condition_variable done_;
    bool over_ = false;
    bool rescued_ = false;
    std::thread thread_;
};

}  // namespace

class TestFiles : public QObject {
    Q_OBJECT
private slots:
    void init() {
        window_ = std::make_unique<WindowFixture>();
        QVERIFY(dir_.isValid());
    }
    void cleanup() {
        window_.reset();
        if (!mounted_.isEmpty() && ::umount2(QFile::encodeName(mounted_).constData(), 0) != 0)
            qWarning("cannot unmount %s", qPrintable(mounted_));
        mounted_.clear();
    }

    void open_data();
    void open();
    void collectionPages();
    void refusesWhatIsNotAFile_data();
    void refusesWhatIsNotAFile();
    void largeCollection();
    void dropOpens();
    void saveWritesTheUsersDigits_data();
    void saveWritesTheUsersDigits();
    void saveThatFailsSaysSo();
    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void printedGrid();
    void sdkNotesInTheStatusLine_data();
    void sdkNotesInTheStatusLine();
    void recentFiles();
    void dialogsStartInTheLastFolder();

private:
    std::unique_ptr<WindowFixture> window_;
    QTemporaryDir dir_;
    QString mounted_;  // a small file system of the test's own, unmounted after it
};

void TestFiles::open_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("grid");  // empty: the grid stays as it was
    QTest::addColumn<QString>("status");
    const QByteArray easy(puzzles::kEasy);
    QTest::newRow("one line") << easy + "\n" << QString(easy) << "p";
    QTest::newRow(".sdk") << QByteArray("[Puzzle]\n#A someone\n") + easy.mid(0, 9) + "\n" +
                                 easy.mid(9, 9) + "\n" + easy.mid(18, 9) + "\n" + easy.mid(27, 9) +
                                 "\n" + easy.mid(36, 9) + "\n" + easy.mid(45, 9) + "\n" +
                                 easy.mid(54, 9) + "\n" + easy.mid(63, 9) + "\n" + easy.mid(72, 9) +
                                 "\n"
                          << QString(easy) << "p";
    QTest::newRow("not a puzzle") << QByteArray("hello\n") << QString() << "无法打开 p：";
    QTest::newRow("empty") << QByteArray() << QString() << "无法打开 p：";
    QTest::newRow("binary") << QByteArray(
                                   "\x7f"
                                   "ELF\0\0\x01",
                                   7)
                            << QString() << "无法打开 p：";
    QTest::newRow("clash") << "55" + easy.mid(2) + "\n" << QString() << "无法打开 p：";
}

void TestFiles::open() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, grid);
    QFETCH(QString, status);
    QVERIFY(window_->Enter(QString::fromLatin1(kOther)));
    const QString before = WindowFixture::Texts();
    QVERIFY(!Write(dir_, "p", bytes).isEmpty());
    QCOMPARE(Open(dir_.filePath("p")), !grid.isEmpty());
    QVERIFY2(Status().startsWith(status), qPrintable(Status()));
    if (grid.isEmpty()) {
        QCOMPARE(WindowFixture::Texts(), before);
        return;
    }
    QCOMPARE(WindowFixture::Texts(), grid);
    QCOMPARE(WindowFixture::Values(), grid);  // through the change handler
    window_->form()->history().Undo();        // one step
    QCOMPARE(WindowFixture::Texts(), before);
}

void TestFiles::collectionPages() {
    const QByteArray lines = QByteArray(puzzles::kEasy) + " first\n" + "# a comment\n" + kOther +
                             "\n" + "123\n" + QByteArray(puzzles::kEasterMonster) + "\n";
    QVERIFY(!Write(dir_, "set.txt", lines).isEmpty());
    QVERIFY(Open(dir_.filePath("set.txt")));
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QCOMPARE(Status(), QStringLiteral("set.txt：第 1 / 3 题（1 处无法读取）"));
    Ed[5][5]->SetFocus();
    WindowFixture::Press(Qt::Key_PageDown);
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
    QVERIFY(Status().startsWith("set.txt：第 2 / 3 题"));
    WindowFixture::Press(Qt::Key_PageDown);
    WindowFixture::Press(Qt::Key_PageDown);  // stays at the last
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
    WindowFixture::Press(Qt::Key_PageUp);
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
    // Undo goes back a page with its number, and the next page is the one after it.
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
    QVERIFY2(Status().startsWith("set.txt：第 3 / 3 题"), qPrintable(Status()));
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    WindowFixture::Press(Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QVERIFY2(Status().startsWith("set.txt：第 1 / 3 题"), qPrintable(Status()));
    WindowFixture::Press(Qt::Key_PageDown);
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
    QVERIFY2(Status().startsWith("set.txt：第 2 / 3 题"), qPrintable(Status()));
    WindowFixture::Press(Qt::Key_PageDown);

    // A file that is not a puzzle leaves the collection where it was.
    QVERIFY(!Write(dir_, "junk", "junk").isEmpty());
    QVERIFY(!Open(dir_.filePath("junk")));
    WindowFixture::Press(Qt::Key_PageDown);
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));

    // Too large: refused unread.
    QFile big(dir_.filePath("big.txt"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    QVERIFY(big.resize(qint64(board::kMaxPuzzleFile) + 1));
    big.close();
    QVERIFY(!Open(big.fileName()));
    QVERIFY2(Status().contains("10 MB"), qPrintable(Status()));
    QVERIFY(!Open(dir_.filePath("missing")));
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));
}

void TestFiles::refusesWhatIsNotAFile_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("why");
    QTest::newRow("a FIFO nobody writes to") << "fifo"
                                             << "这是一个管道，不是普通文件";
    QTest::newRow("an endless device") << "/dev/zero"
                                       << "这是一个设备，不是普通文件";
    QTest::newRow("a folder") << "folder"
                              << "这是一个文件夹";
}

// Only regular files are read: anything else would block the window or never end.
void TestFiles::refusesWhatIsNotAFile() {
    QFETCH(QString, kind);
    QFETCH(QString, why);
    QString path = kind;
    if (kind == "fifo") {
        path = dir_.filePath("p.fifo");
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
    } else if (kind == "folder") {
        path = dir_.filePath("folder");
        QVERIFY(QDir().mkpath(path));
    }
    QVERIFY(window_->Enter(QString(kOther)));
    std::optional<FifoRescue> rescue;
    if (kind == "fifo") rescue.emplace(path);
    QVERIFY(!Open(path));
    if (rescue) QVERIFY2(!rescue->Over(), "the window waited for a writer");
    QVERIFY(!window_->form()->files().OpeningFile());
    QCOMPARE(Status(), QStringLiteral("无法打开 %1：%2").arg(QFileInfo(path).fileName(), why));
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
}

// Over a hundred thousand puzzles: read off the UI thread, and Esc stops it.
void TestFiles::largeCollection() {
    TForm1* form = window_->form();
    QByteArray bytes;
    const int count = int(board::kMaxPuzzleFile / 82) - 1;
    bytes.reserve(count * 82);
    for (int n = 0; n < count; ++n) bytes += QByteArray(n % 2 ? kOther : puzzles::kEasy) + "\n";
    const QString path = Write(dir_, "many.sdm", bytes);
    QVERIFY(!path.isEmpty());

    QVERIFY(window_->Enter(puzzles::kEasterMonster));
    QSignalSpy done(&form->files(), &PuzzleFiles::fileOpened);
    QVERIFY(form->files().OpenFile(path));
    QVERIFY(form->files().OpeningFile());
    WindowFixture::Press(Qt::Key_Escape);
    QVERIFY(!form->files().OpeningFile());
    QVERIFY2(Status().startsWith("已停止打开 many.sdm"), qPrintable(Status()));
    QTest::qWait(50);
    QVERIFY(done.isEmpty());
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasterMonster));

    QVERIFY(Open(path));
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QVERIFY2(Status().startsWith(QStringLiteral("many.sdm：第 1 / %1 题").arg(count)),
             qPrintable(Status()));
    WindowFixture::Press(Qt::Key_PageDown);
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
}

void TestFiles::dropOpens() {
    const QString path = Write(dir_, "drop.sdm", QByteArray(puzzles::kEasy));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    TForm1* form = window_->form();
    const QPoint at = Ed[5][5]->mapTo(form, QPoint(5, 5));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QSignalSpy done(&form->files(), &PuzzleFiles::fileOpened);
    QApplication::sendEvent(form, &drop);
    QVERIFY(done.wait());
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
}

void TestFiles::saveWritesTheUsersDigits_data() {
    QTest::addColumn<int>("format");
    QTest::newRow("line") << int(board::PuzzleFormat::Line);
    QTest::newRow(".sdk") << int(board::PuzzleFormat::Sdk);
    QTest::newRow(".ss") << int(board::PuzzleFormat::Ss);
}

void TestFiles::saveWritesTheUsersDigits() {
    QFETCH(int, format);
    TForm1* form = window_->form();
    QVERIFY(window_->Enter(puzzles::kEasy));
    // Paused at a solution: the blue digits are the search's, not the user's.
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    QTRY_COMPARE(form->Search(), TForm1::SearchState::Paused);
    const QString path = dir_.filePath("saved");
    QVERIFY(!Write(dir_, "saved", "old").isEmpty());
    QVERIFY(form->files().SaveFile(path, board::PuzzleFormat(format)));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const board::PuzzleFile read =
        board::ReadPuzzleFile(std::string_view(bytes.data(), bytes.size()));
    QCOMPARE(int(read.format), format);
    QCOMPARE(read.puzzles.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(board::FormatBoard(read.puzzles.front().board)),
             QString(puzzles::kEasy));
    QCOMPARE(UserTexts(), QString(puzzles::kEasy));
    QCOMPARE(form->Search(), TForm1::SearchState::Paused);  // saving leaves the search alone
}

void TestFiles::saveThatFailsSaysSo() {
    QVERIFY(window_->Enter(puzzles::kEasy));
    QVERIFY(!window_->form()->files().SaveFile(dir_.filePath("no/such/folder/p.sdk"),
                                               board::PuzzleFormat::Sdk));
    QVERIFY2(Status().startsWith("无法保存 p.sdk："), qPrintable(Status()));
    QVERIFY(!window_->form()->files().ExportPdfFile(dir_.filePath("no/such/folder/p.pdf")));
    QVERIFY2(Status().startsWith("无法导出 p.pdf："), qPrintable(Status()));
}

void TestFiles::fullDiskKeepsTheOldFile_data() {
    QTest::addColumn<int>("format");  // -1: PDF
    QTest::newRow("line") << int(board::PuzzleFormat::Line);
    QTest::newRow(".sdk") << int(board::PuzzleFormat::Sdk);
    QTest::newRow(".ss") << int(board::PuzzleFormat::Ss);
    QTest::newRow("PDF") << -1;
}

// A disk that fills up while the new file is written: the save says so and the old file stays
// byte for byte, whatever buffers the write went through.
void TestFiles::fullDiskKeepsTheOldFile() {
    QFETCH(int, format);
    const bool pdf = format < 0;
    if (::geteuid() != 0) QSKIP("mounting a small file system needs root");
    TForm1* form = window_->form();

    QByteArray old = "the old file, which no failed save may touch\n";
    if (pdf) {  // a real PDF of another grid, made where there is room
        QVERIFY(window_->Enter(QString(kOther)));
        QVERIFY(form->files().ExportPdfFile(dir_.filePath("first.pdf")));
        QFile first(dir_.filePath("first.pdf"));
        QVERIFY(first.open(QIODevice::ReadOnly));
        old = first.readAll();
        form->ClearGrid();
    }
    const QString disk = dir_.filePath("disk");
    QVERIFY(QDir().mkpath(disk));
    if (::mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=64k") != 0)
        QSKIP(qPrintable(QStringLiteral("cannot mount a tmpfs: %1").arg(qt_error_string(errno))));
    mounted_ = disk;

    const QString name = pdf ? QStringLiteral("keep.pdf") : QStringLiteral("keep.txt");
    QDir folder(disk);
    QVERIFY(!Write(dir_, "disk/" + name, old).isEmpty());
    {  // the rest of the space taken
        const int fd = ::open(QFile::encodeName(folder.filePath("filler")).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        const QByteArray block(4096, 'x');
        while (::write(fd, block.constData(), 4096) > 0) {
        }
        while (::write(fd, block.constData(), 1) > 0) {
        }
        QCOMPARE(errno, ENOSPC);
        ::close(fd);
    }

    QVERIFY(window_->Enter(QString(puzzles::kEasy)));
    const QString path = folder.filePath(name);
    QVERIFY(!(pdf ? form->files().ExportPdfFile(path)
                  : form->files().SaveFile(path, board::PuzzleFormat(format))));
    const QString said = (pdf ? QStringLiteral("无法导出 ") : QStringLiteral("无法保存 ")) + name;
    QVERIFY2(Status().startsWith(said + "："), qPrintable(Status()));
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), old);
    // Nothing half written is left beside it.
    QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), (QStringList{"filler", name}));
}

// On paper: box lines heavier than cell lines, the digits (givens bold), and candidates when
// asked for.
void TestFiles::printedGrid() {
    board::TMap digits{};
    digits[1][1] = 5;
    auto render = [](const PrintedGrid& grid) {
        QImage image(900, 900, QImage::Format_RGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        PaintGrid(painter, QRectF(0, 0, 900, 900), grid);
        return image;
    };
    // The dark pixels across a line, counted along the middle of the first row of cells.
    auto width = [](const QImage& image, int x) {
        int dark = 0;
        for (int dx = -6; dx <= 6; ++dx)
            if (qGray(image.pixel(x + dx, 50)) < 128) ++dark;
        return dark;
    };
    const QImage plain = render({digits, std::nullopt});
    QVERIFY(width(plain, 300) > width(plain, 100));
    QVERIFY(width(plain, 100) >= 1);
    auto inkIn = [](const QImage& image, QRect cell) {
        int ink = 0;
        for (int y = cell.top() + 8; y < cell.bottom() - 8; ++y)
            for (int x = cell.left() + 8; x < cell.right() - 8; ++x)
                if (qGray(image.pixel(x, y)) < 160) ++ink;
        return ink;
    };
    QVERIFY(inkIn(plain, {0, 0, 100, 100}) > 100);  // the 5
    PrintedGrid given{digits, std::nullopt};
    given.givens[1][1] = true;  // drawn bold
    QVERIFY(inkIn(render(given), {0, 0, 100, 100}) > inkIn(plain, {0, 0, 100, 100}));
    QCOMPARE(inkIn(plain, {100, 0, 100, 100}), 0);  // no candidates asked for
    const QImage withCandidates = render({digits, board::Removals{}});
    QVERIFY(inkIn(withCandidates, {100, 0, 100, 100}) > 0);

    const QString pdf = dir_.filePath("p.pdf");
    QVERIFY(window_->form()->files().ExportPdfFile(pdf));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
}

void TestFiles::sdkNotesInTheStatusLine_data() {
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QString>("status");
    QTest::newRow("author, description and level")
        << QByteArray("[Puzzle]\n#A 王小明\n#D 一道老题\n#L Hard\n")
        << QStringLiteral("p.sdk\n作者：王小明；描述：一道老题；难度：Hard");
    QTest::newRow("in the file's order, comment and source left out")
        << QByteArray("#L 3\n#C nothing\n#S somewhere\n#A someone\n")
        << QStringLiteral("p.sdk\n难度：3；作者：someone");
    QTest::newRow("empty lines say nothing") << QByteArray("#A  \n#D\n") << QStringLiteral("p.sdk");
    QTest::newRow("none") << QByteArray() << QStringLiteral("p.sdk");
}

// An .sdk file's author, description and level follow its name in the status line.
void TestFiles::sdkNotesInTheStatusLine() {
    QFETCH(QByteArray, header);
    QFETCH(QString, status);
    QByteArray rows;
    for (int x = 0; x < 9; ++x) rows += QByteArray(puzzles::kEasy + 9 * x, 9) + "\n";
    QVERIFY(Open(Write(dir_, "p.sdk", header + rows)));
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));
    QCOMPARE(Status(), status);
}

// 文件 → 最近打开: the files opened, most recent first, eight at most, kept for the next run;
// one gone since says so and leaves the list.
void TestFiles::recentFiles() {
    RecentFiles& recent = window_->form()->recentFiles();
    QCOMPARE(recent.Paths(), QStringList());
    // The submenu is made anew at each change; its old items go once the events run.
    auto item = [](const QString& text) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return menus::Item(text);
    };
    QVERIFY(item(QStringLiteral("清除列表")) && !item(QStringLiteral("清除列表"))->isEnabled());
    QStringList paths;
    for (int n = 1; n <= 10; ++n) {
        paths.prepend(Write(dir_, QStringLiteral("f%1.txt").arg(n), puzzles::kEasy));
        QVERIFY(Open(paths.front()));
    }
    QVERIFY(!Open(Write(dir_, "junk.txt", "junk")));  // not opened: not listed
    QCOMPARE(recent.Paths(), paths.mid(0, RecentFiles::kMost));
    QVERIFY(item(QStringLiteral("清除列表"))->isEnabled());
    // Opened again: first again, not twice.
    QVERIFY(Open(paths[3]));
    QCOMPARE(recent.Paths().front(), paths[3]);
    QCOMPARE(recent.Paths().size(), RecentFiles::kMost);
    QCOMPARE(recent.Paths().count(paths[3]), 1);
    QVERIFY(!item(QStringLiteral("9 f1.txt")));

    // An item opens its file as 打开 does.
    QVERIFY(!Write(dir_, "f5.txt", kOther + "\n").isEmpty());
    QAction* f5 = item(QStringLiteral("6 f5.txt"));
    QVERIFY(f5);
    QSignalSpy opened(&window_->form()->files(), &PuzzleFiles::fileOpened);
    f5->trigger();
    QVERIFY(opened.wait(30000));
    QCOMPARE(WindowFixture::Texts(), QString(kOther));
    QCOMPARE(recent.Paths().front(), paths[5]);

    // A file gone since.
    QVERIFY(QFile::remove(paths[0]));
    QVERIFY(item(QStringLiteral("3 f10.txt")));
    item(QStringLiteral("3 f10.txt"))->trigger();
    QVERIFY2(Status().contains(QStringLiteral("f10.txt 已经不在了")), qPrintable(Status()));
    QVERIFY(!recent.Paths().contains(paths[0]));
    QCOMPARE(WindowFixture::Texts(), QString(kOther));

    // Kept for the next run; 清除列表 empties it.
    const QStringList kept = recent.Paths();
    window_.reset();
    window_ = std::make_unique<WindowFixture>(WindowFixture::Settings::Kept);
    QCOMPARE(window_->form()->recentFiles().Paths(), kept);
    QVERIFY(item(QStringLiteral("1 f5.txt")));
    item(QStringLiteral("清除列表"))->trigger();
    QCOMPARE(window_->form()->recentFiles().Paths(), QStringList());
    QVERIFY(!item(QStringLiteral("1 f5.txt")));
    QVERIFY(!item(QStringLiteral("清除列表"))->isEnabled());
}

// The open, save and export dialogs start in the folder a file was chosen in last, in any of
// them; with none chosen yet, where they always started.
void TestFiles::dialogsStartInTheLastFolder() {
#if defined(__SANITIZE_THREAD__)
    // A file dialog's model reads the folder on a thread of Qt's own, handed the path through
    // Qt's futex-based mutex, which ThreadSanitizer cannot see in a Qt not built with it: it
    // reports the hand-over as a race. The release and AddressSanitizer runs cover this test.
    QSKIP("Qt's file dialog thread hands over through locks ThreadSanitizer cannot see");
#endif
    auto dialogOf = [](const QString& item) {
        menus::Item(item)->trigger();
        QFileDialog* dialog = Form1->findChild<QFileDialog*>();
        return dialog;
    };
    QFileDialog* dialog = dialogOf(QStringLiteral("打开…"));
    QVERIFY(dialog);
    QCOMPARE(dialog->directory().absolutePath(), QDir::currentPath());
    QVERIFY(QDir(dir_.path()).mkpath("one"));
    const QString file = Write(dir_, "one/p.txt", puzzles::kEasy);
    QSignalSpy opened(&window_->form()->files(), &PuzzleFiles::fileOpened);
    dialog->selectFile(file);
    static_cast<QDialog*>(dialog)->accept();  // as its OK button does
    QVERIFY(opened.wait(30000));
    QApplication::processEvents();
    QCOMPARE(WindowFixture::Texts(), QString(puzzles::kEasy));

    for (const QString& item : {QStringLiteral("另存为…"), QStringLiteral("导出 PDF…")}) {
        QTRY_VERIFY(!Form1->findChild<QFileDialog*>());
        dialog = dialogOf(item);
        QVERIFY(dialog);
        QCOMPARE(dialog->directory().absolutePath(), dir_.filePath("one"));
        dialog->reject();
    }
    // Saving elsewhere moves it there, for the next run too.
    QVERIFY(QDir(dir_.path()).mkpath("two"));
    QTRY_VERIFY(!Form1->findChild<QFileDialog*>());
    dialog = dialogOf(QStringLiteral("另存为…"));
    dialog->selectFile(dir_.filePath("two/saved.txt"));
    static_cast<QDialog*>(dialog)->accept();  // as its OK button does
    QTRY_VERIFY(QFile::exists(dir_.filePath("two/saved.txt")));
    window_.reset();
    window_ = std::make_unique<WindowFixture>(WindowFixture::Settings::Kept);
    dialog = dialogOf(QStringLiteral("打开…"));
    QVERIFY(dialog);
    QCOMPARE(dialog->directory().absolutePath(), dir_.filePath("two"));
    dialog->reject();
}

QTEST_MAIN(TestFiles)
#include "tst_files.moc"
