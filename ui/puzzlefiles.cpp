#include "puzzlefiles.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <string>

#include "gridport.h"
#include "hints.h"
#include "loading.h"
#include "marks.h"
#include "notices.h"
#include "preferences.h"
#include "sentences.h"
#include "vcl/sysutils.h"

namespace {

using board::kSize;

// The save dialog's file types, in the order of board::PuzzleFormat.
QStringList SaveFilters() {
    return {
        PuzzleFiles::tr("一行 81 个字符 (*.txt *.sdm)"),
        QStringLiteral("SadMan Sudoku (*.sdk)"),
        QStringLiteral("Simple Sudoku (*.ss)"),
    };
}
const QStringList kSuffixes = {QStringLiteral("txt"), QStringLiteral("sdk"), QStringLiteral("ss")};

}  // namespace

namespace {

struct Stopped {};

constexpr int kLoadingPollMs = 10;
constexpr std::size_t kReadChunk = 64 * 1024;

std::array<char, 81> Packed(const board::TMap& board) {
    std::array<char, 81> packed{};
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j)
            packed[std::size_t((i - 1) * kSize + j - 1)] = char(board[i][j]);
    return packed;
}

board::TMap Unpacked(const std::array<char, 81>& packed) {
    board::TMap board{};
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) board[i][j] = packed[std::size_t((i - 1) * kSize + j - 1)];
    return board;
}

}  // namespace

PuzzleFiles::Loading::~Loading() {
    stop = true;
    WaitFor();
    ::close(fd_);
}

void PuzzleFiles::Loading::Execute() {
    try {
        std::string bytes;
        bytes.reserve(std::min(size_, board::kMaxPuzzleFile) + 1);
        // Never more than one byte past the limit, as the file may have grown since it was
        // measured; in chunks, so that a slow disk can be given up between them.
        while (bytes.size() <= board::kMaxPuzzleFile) {
            if (stop.load(std::memory_order_relaxed)) throw Stopped{};
            const std::size_t at = bytes.size();
            bytes.resize(at + std::min(kReadChunk, board::kMaxPuzzleFile + 1 - at));
            const ssize_t got = ::read(fd_, bytes.data() + at, bytes.size() - at);
            bytes.resize(at + std::size_t(std::max<ssize_t>(got, 0)));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                readError = errno;
                failure = Failure::Read;
                return;
            }
            if (got == 0) break;
        }
        if (bytes.size() > board::kMaxPuzzleFile) {
            failure = Failure::TooLarge;
            return;
        }
        board::ReadPuzzleFile(
            bytes,
            [this](const board::FilePuzzle& puzzle) {
                if (stop.load(std::memory_order_relaxed)) throw Stopped{};
                std::vector<std::pair<char, std::string>> named;
                for (const auto& [letter, text] : puzzle.metadata)
                    if (letter == 'A' || letter == 'D' || letter == 'L')
                        named.emplace_back(letter, text);
                if (!named.empty()) described.emplace_back(puzzles.size(), std::move(named));
                puzzles.push_back(Packed(puzzle.board));
            },
            [this](const board::PuzzleProblem& problem) {
                if (stop.load(std::memory_order_relaxed)) throw Stopped{};
                if (problems++ == 0) firstProblem = problem;
            });
    } catch (const Stopped&) {
        failure = Failure::Stopped;
    } catch (const std::bad_alloc&) {
        failure = Failure::OutOfMemory;
    }
}

namespace {

QString TooLarge() {
    return PuzzleFiles::tr("文件太大（超过 10 MB），不是数独文件");
}

// Why a file of this type is not read; empty for a regular file. Reading anything else could
// wait for ever (a FIFO no one writes to) or never end (/dev/zero).
QString NotRegular(mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return PuzzleFiles::tr("这是一个文件夹");
    if (S_ISFIFO(mode)) return PuzzleFiles::tr("这是一个管道，不是普通文件");
    if (S_ISCHR(mode) || S_ISBLK(mode)) return PuzzleFiles::tr("这是一个设备，不是普通文件");
    if (S_ISSOCK(mode)) return PuzzleFiles::tr("这是一个套接字，不是普通文件");
    return PuzzleFiles::tr("这不是普通文件");
}

// Why an opened file is not read; empty when it is a regular file within the limit.
QString NotReadable(const struct stat& info) {
    if (QString why = NotRegular(info.st_mode); !why.isEmpty()) return why;
    // Nothing of a file too large is read: no puzzle file comes near the limit.
    if (std::uintmax_t(info.st_size) > board::kMaxPuzzleFile) return TooLarge();
    return {};
}

// A puzzle's .sdk lines in one line of the status line: "作者：…；描述：…；难度：…".
QString Described(const std::vector<std::pair<char, std::string>>& lines) {
    QStringList parts;
    for (const auto& [letter, text] : lines) {
        const QString value = QString::fromStdString(text).trimmed();
        if (value.isEmpty()) continue;
        if (letter == 'A') parts << PuzzleFiles::tr("作者：%1").arg(value);
        if (letter == 'D') parts << PuzzleFiles::tr("描述：%1").arg(value);
        if (letter == 'L') parts << PuzzleFiles::tr("难度：%1").arg(value);
    }
    return parts.join(PuzzleFiles::tr("；", "between a puzzle's author, description and level"));
}

}  // namespace

PuzzleFiles::PuzzleFiles(GridPort& grid, Notices& notices, Marks& marks, Hints& hints)
    : grid_(grid), notices_(notices), marks_(marks), hints_(hints) {}

PuzzleFiles::~PuzzleFiles() {
    loading_.reset();  // stops the thread and waits for it
}

bool PuzzleFiles::OpenFile(const QString& path) {
    StopOpening();
    const QString name = QFileInfo(path).fileName();
    auto refuse = [this, &name](const QString& why) {
        notices_.Say(tr("无法打开 %1：%2").arg(name, why));
        emit fileOpened(false);
        return false;
    };
    const QByteArray local = QFile::encodeName(path);
    // Looked at before it is opened: opening a device can do something by itself.
    struct stat info {};
    if (::stat(local.constData(), &info) != 0) return refuse(qt_error_string(errno));
    if (const QString why = NotReadable(info); !why.isEmpty()) return refuse(why);
    // And again once open, as the name may stand for something else by then: opened without
    // waiting, which a FIFO would do for a writer.
    const int fd = ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return refuse(qt_error_string(errno));
    QString why = ::fstat(fd, &info) != 0 ? qt_error_string(errno) : NotReadable(info);
    if (why.isEmpty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        why = qt_error_string(errno);
    if (!why.isEmpty()) {
        ::close(fd);
        return refuse(why);
    }

    loading_ = TThread::Create<Loading>(false, path, name, fd, std::size_t(info.st_size));
    connect(&loading_->poll, &QTimer::timeout, this, &PuzzleFiles::Loaded);
    loading_->poll.start(kLoadingPollMs);
    notices_.Show(tr("正在读取 %1…（Esc 停止）").arg(name));
    return true;
}

void PuzzleFiles::StopOpening() {
    if (!loading_) return;
    const QString name = loading_->name;
    loading_.reset();  // stops the thread and waits for it
    notices_.Say(tr("已停止打开 %1").arg(name));
}

void PuzzleFiles::Loaded() {
    if (!loading_ || !loading_->Finished()) return;  // what it wrote is ours to read once true
    const std::unique_ptr<Loading> loading = std::move(loading_);
    if (loading->failure != Loading::Failure::None || loading->puzzles.empty()) {
        QString why;
        switch (loading->failure) {
            case Loading::Failure::None:
                why = loading->firstProblem ? Sentences::Of(*loading->firstProblem)
                                            : tr("文件里没有数独");
                break;
            case Loading::Failure::Stopped:  // Esc takes the loading away before it gets here
                why = tr("已停止");
                break;
            case Loading::Failure::OutOfMemory:
                why = tr("内存不足");
                break;
            case Loading::Failure::TooLarge:
                why = TooLarge();
                break;
            case Loading::Failure::Read:
                why = qt_error_string(loading->readError);
                break;
        }
        notices_.Say(tr("无法打开 %1：%2").arg(loading->name, why));
        emit fileOpened(false);
        return;
    }
    collection_ = std::move(loading->puzzles);
    collectionName_ = loading->name;
    collectionPath_ = loading->path;
    collectionNotes_.clear();
    for (const auto& [index, lines] : loading->described)
        if (QString note = Described(lines); !note.isEmpty())
            collectionNotes_.emplace_back(int(index), std::move(note));
    collectionSkipped_ = int(std::min<std::size_t>(loading->problems, INT_MAX));
    ++collectionNumber_;
    ShowPuzzle(0);
    emit fileOpened(true);
}

void PuzzleFiles::ShowPuzzle(int index) {
    if (index < 0 || index >= int(collection_.size())) return;
    collectionAt_ = index;
    const int refused = grid_.EnterPuzzle(Unpacked(collection_[std::size_t(index)]), tr("打开"));
    ShowWhere(refused);
}

void PuzzleFiles::ShowWhere(int refused) {
    const int index = collectionAt_;
    QString text =
        collection_.size() > 1
            ? tr("%1：第 %2 / %3 题").arg(collectionName_).arg(index + 1).arg(collection_.size())
            : collectionName_;
    if (collectionSkipped_ > 0) text += tr("（%1 处无法读取）").arg(collectionSkipped_);
    if (refused > 0) text += tr("，%1 个数字与规则冲突").arg(refused);
    for (const auto& [at, note] : collectionNotes_)
        if (at == index) text += QLatin1Char('\n') + note;
    notices_.Show(text);
    emit collectionChanged();
}

qint64 PuzzleFiles::Place() const {
    return collection_.empty() ? 0 : collectionNumber_ << 32 | collectionAt_;
}

void PuzzleFiles::ReturnTo(qint64 place) {
    const int index = int(place & 0xFFFFFFFF);
    if (collection_.empty() || place >> 32 != collectionNumber_ || index == collectionAt_ ||
        index >= int(collection_.size()))
        return;
    collectionAt_ = index;
    ShowWhere(0);
}

void PuzzleFiles::NextPuzzle(int by) {
    if (collection_.size() < 2) return;
    ShowPuzzle(std::clamp(collectionAt_ + by, 0, int(collection_.size()) - 1));
}

bool PuzzleFiles::HasPuzzle(int by) const {
    const int to = collectionAt_ + by;
    return collection_.size() > 1 && to >= 0 && to < int(collection_.size());
}

bool PuzzleFiles::SaveFile(const QString& path, board::PuzzleFormat format) {
    const std::string text = board::WritePuzzle(grid_.UserDigits(), format);
    const QString name = QFileInfo(path).fileName();
    QString error;
    if (!SaveWhole(path, QByteArrayView(text.data(), qsizetype(text.size())), error)) {
        notices_.Say(tr("无法保存 %1：%2").arg(name, error));
        return false;
    }
    notices_.Say(tr("已保存 %1").arg(name));
    return true;
}

bool PuzzleFiles::ExportPdfFile(const QString& path) {
    QString error;
    const QString name = QFileInfo(path).fileName();
    if (!ExportPdf(path, ForPrinting(), error)) {
        notices_.Say(tr("无法导出 %1：%2").arg(name, error));
        return false;
    }
    notices_.Say(tr("已导出 %1").arg(name));
    return true;
}

PrintedGrid PuzzleFiles::ForPrinting() const {
    PrintedGrid grid{grid_.UserDigits(), std::nullopt, grid_.Givens()};
    if (hints_.CandidatesShown()) grid.removed = marks_.Shown();
    return grid;
}

namespace {

// The dialogs start where the user chose a file last, not in the working directory, and
// remember the folder of the file chosen.
void StartInLastFolder(QFileDialog& dialog) {
    if (const QString folder = Preferences::LastFolder(); !folder.isEmpty())
        dialog.setDirectory(folder);
    QObject::connect(&dialog, &QFileDialog::fileSelected, &dialog,
                     [](const QString& path) { Preferences::RememberFolderOf(path); });
}

}  // namespace

void PuzzleFiles::AskToOpen() {
    auto* dialog = new QFileDialog(grid_.Window(), tr("打开数独"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    StartInLastFolder(*dialog);
    dialog->setNameFilters({tr("数独文件 (*.txt *.sdm *.sdk *.ss)"), tr("所有文件 (*)")});
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { OpenFile(path); });
    dialog->open();
}

void PuzzleFiles::AskToSave() {
    auto* dialog = new QFileDialog(grid_.Window(), tr("另存为"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    StartInLastFolder(*dialog);
    dialog->setNameFilters(SaveFilters());
    dialog->setDefaultSuffix(kSuffixes.front());
    connect(dialog, &QFileDialog::filterSelected, dialog, [dialog](const QString& filter) {
        dialog->setDefaultSuffix(kSuffixes.value(SaveFilters().indexOf(filter), kSuffixes.front()));
    });
    connect(dialog, &QFileDialog::fileSelected, this, [this, dialog](const QString& path) {
        const qsizetype filter =
            std::max<qsizetype>(0, SaveFilters().indexOf(dialog->selectedNameFilter()));
        SaveFile(path, board::PuzzleFormat(filter));
    });
    dialog->open();
}

void PuzzleFiles::AskToExportPdf() {
    auto* dialog = new QFileDialog(grid_.Window(), tr("导出 PDF"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    StartInLastFolder(*dialog);
    dialog->setNameFilters({QStringLiteral("PDF (*.pdf)")});
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString& path) { ExportPdfFile(path); });
    dialog->open();
}

void PuzzleFiles::Print() {
    PrintGrid(grid_.Window(), ForPrinting());
}

bool PuzzleFiles::Welcomes(const QMimeData& data) {
    const QList<QUrl> urls = data.urls();
    return urls.size() == 1 && urls.front().isLocalFile();
}

void PuzzleFiles::Dropped(const QMimeData& data) {
    if (Welcomes(data)) OpenFile(data.urls().front().toLocalFile());
}
