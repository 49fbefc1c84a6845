#include "newpuzzle.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <random>

#include "gridport.h"
#include "notices.h"
#include "sentences.h"
#include "vcl/tthread.h"

namespace {

constexpr int kPollMs = 10;
// Work shorter than this shows nothing: most puzzles are made well within it.
constexpr int kProgressAfterMs = 500;

QString Described(const board::PuzzleRequest& request) {
    if (request.technique && *request.technique != board::Technique::NeedsTrial)
        return NewPuzzle::tr("%1，练习%2", "a level, the technique to practise")
            .arg(Sentences::LevelName(request.level), Sentences::TechniqueName(*request.technique));
    return Sentences::LevelName(request.level);
}

}  // namespace

// The generator on a thread of its own; what it made is the UI thread's to read once it has
// finished (TThread::Finished).
struct NewPuzzle::Worker : TThread {
    Worker(const board::PuzzleRequest& request, std::uint64_t seed)
        : request(request), seed_(seed) {}
    // Nothing of it may go while the thread still works on it.
    ~Worker() override {
        stop = true;
        WaitFor();
    }

    const board::PuzzleRequest request;
    std::atomic<bool> stop{false};
    std::atomic<int> attempts{0};
    QTimer poll;
    QElapsedTimer started;
    // Written by the thread: nothing when it was stopped.
    std::optional<board::GeneratedPuzzle> puzzle;

protected:
    void Execute() override {
        board::Random random(seed_);
        puzzle = board::Generate(request, random, &stop, [this](int tried) {
            attempts.store(tried, std::memory_order_relaxed);
        });
    }

private:
    const std::uint64_t seed_;
};

NewPuzzle::NewPuzzle(GridPort& grid, Notices& notices) : grid_(grid), notices_(notices) {}

NewPuzzle::~NewPuzzle() {
    making_.reset();  // stops the thread and waits for it
}

void NewPuzzle::Ask() {
    auto* dialog = new QDialog(grid_.Window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(tr("新题"));
    auto* level = new QComboBox(dialog);
    for (int k = 0; k < board::kLevelCount; ++k)
        level->addItem(Sentences::LevelName(board::Level(k)), k);
    level->setCurrentIndex(int(asked_.level));
    auto* technique = new QComboBox(dialog);
    // The techniques of the level chosen, to practise one; "不限" leaves it to the level.
    const auto listTechniques = [technique](int chosen) {
        technique->clear();
        technique->addItem(tr("不限"), -1);
        const auto l = board::Level(chosen);
        if (l == board::Level::Extreme) return;  // its one technique is the level itself
        for (int t = int(board::EasiestOf(l)); t <= int(board::HardestOf(l)); ++t) {
            // The two kinds of locked candidates, and of colouring, share a name elsewhere.
            QString name = Sentences::TechniqueName(board::Technique(t));
            switch (board::Technique(t)) {
                case board::Technique::Pointing:
                    name = tr("%1（宫对行列）", "pointing").arg(name);
                    break;
                case board::Technique::Claiming:
                    name = tr("%1（行列对宫）", "claiming").arg(name);
                    break;
                case board::Technique::ColourTrap:
                    name = tr("%1（双色排除）", "colour trap").arg(name);
                    break;
                case board::Technique::ColourWrap:
                    name = tr("%1（同色矛盾）", "colour wrap").arg(name);
                    break;
                default:
                    break;
            }
            technique->addItem(name, t);
        }
    };
    listTechniques(level->currentIndex());
    if (asked_.technique) technique->setCurrentIndex(technique->findData(int(*asked_.technique)));
    connect(level, &QComboBox::currentIndexChanged, technique, listTechniques);
    auto* symmetry = new QComboBox(dialog);
    symmetry->addItem(tr("中心对称"), int(board::Symmetry::Rotate180));
    symmetry->addItem(tr("不对称"), int(board::Symmetry::None));
    symmetry->setCurrentIndex(symmetry->findData(int(asked_.symmetry)));

    auto* form = new QFormLayout(dialog);
    form->addRow(tr("难度(&L)："), level);
    form->addRow(tr("练习技巧(&T)："), technique);
    form->addRow(tr("对称(&Y)："), symmetry);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("出题"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    connect(dialog, &QDialog::accepted, this, [this, level, technique, symmetry] {
        board::PuzzleRequest request;
        request.level = board::Level(level->currentData().toInt());
        if (const int t = technique->currentData().toInt(); t >= 0)
            request.technique = board::Technique(t);
        request.symmetry = board::Symmetry(symmetry->currentData().toInt());
        Start(request);
    });
    dialog->open();
}

void NewPuzzle::Start(const board::PuzzleRequest& request) {
    making_.reset();
    asked_ = request;
    std::uint64_t seed = 0;
    if (random_) {
        seed =
            std::uint64_t(random_->Below(1 << 30)) << 30 | std::uint64_t(random_->Below(1 << 30));
    } else {
        std::random_device device;
        seed = std::uint64_t(device()) << 32 | device();
    }
    making_ = TThread::Create<Worker>(false, request, seed);
    making_->started.start();
    connect(&making_->poll, &QTimer::timeout, this, &NewPuzzle::Poll);
    making_->poll.start(kPollMs);
}

void NewPuzzle::Stop() {
    if (!making_) return;
    const QString what = Described(making_->request);
    making_.reset();  // stops the thread and waits for it
    notices_.Say(tr("已停止出题（%1）").arg(what));
    emit made(false);
}

void NewPuzzle::Poll() {
    if (!making_) return;
    if (!making_->Finished()) {  // what it wrote is ours to read once true
        if (making_->started.elapsed() >= kProgressAfterMs)
            notices_.Show(tr("正在出题（%1）：已试 %2 个盘面…（Esc 停止）")
                              .arg(Described(making_->request))
                              .arg(making_->attempts.load(std::memory_order_relaxed)));
        return;
    }
    const std::unique_ptr<Worker> making = std::move(making_);
    if (!making->puzzle) {  // only a stop ends it without one, and Stop takes it away first
        notices_.Say(tr("已停止出题（%1）").arg(Described(making->request)));
        emit made(false);
        return;
    }
    const board::Rating& rating = making->puzzle->rating;
    grid_.EnterPuzzle(making->puzzle->puzzle, tr("新题"));
    notices_.Show(tr("新题：%1，最难用到%2")
                      .arg(Sentences::LevelName(board::LevelOf(rating.hardest)),
                           Sentences::TechniqueName(rating.hardest)));
    emit made(true);
}
