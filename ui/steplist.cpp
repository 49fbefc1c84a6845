#include "steplist.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "checker.h"
#include "gridport.h"
#include "hints.h"
#include "marks.h"
#include "sentences.h"

namespace {

using board::kSize;

// A walk shorter than this says nothing of its progress: most take milliseconds.
constexpr int kProgressAfterMs = 500;

// Esc stops a walk under way; with none, it closes the window as in any dialog.
class StepsDialog : public QDialog {
public:
    StepsDialog(QWidget* parent, std::function<bool()> stop)
        : QDialog(parent), stop_(std::move(stop)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && stop_()) {
            event->accept();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    std::function<bool()> stop_;
};

}  // namespace

StepList::StepList(GridPort& grid, Marks& marks, Hints& hints, Checker& checker,
                   GridOverlay& overlay)
    : grid_(grid),
      hints_(hints),
      checker_(checker),
      overlay_(overlay),
      jobs_([this](LadderJob& job) { Progress(job); }, [this](LadderJob& job) { Finish(job); }) {
    // The search's own digits and End's emptying of its cells are not the user's grid.
    connect(&grid.Events(), &GridEvents::cellChanged, this, [this](board::CellPos at, int, int) {
        if (!grid_.IsSearchCell(at.x, at.y)) Changed();
    });
    connect(&marks, &Marks::changed, this, &StepList::Changed);
    connect(&marks, &Marks::userChanged, this, &StepList::Changed);
    connect(&checker, &Checker::proven, this, [this] {
        if (!waiting_) return;
        waiting_ = false;
        Walk();
    });
    // A burst of changes (a paste, Fill, an undo) walks once, after the last of them.
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    connect(&soon_, &QTimer::timeout, this, &StepList::Walk);
}

StepList::~StepList() {
    jobs_.Drop();  // before the dialog goes: nothing more is shown
    if (dialog_) {
        // Its last signals, as it goes, are for a list that is going too.
        dialog_->disconnect(this);
        list_->disconnect(this);
        delete dialog_;
    }
}

void StepList::Build() {
    auto* dialog = new StepsDialog(grid_.Window(), [this] {
        if (!Walking() && !waiting_) return false;
        Stop();
        return true;
    });
    dialog->setWindowTitle(tr("解题步骤"));
    dialog->setModal(false);
    list_ = new QTreeWidget(dialog);
    list_->setColumnCount(3);
    list_->setHeaderLabels({tr("步"), tr("技巧"), tr("说明")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setWordWrap(false);
    list_->setAccessibleName(tr("解题步骤"));
    list_->header()->setStretchLastSection(true);
    list_->setColumnWidth(0, 40);
    list_->setColumnWidth(1, 110);
    status_ = new QLabel(dialog);
    status_->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(dialog);
    again_ = buttons->addButton(tr("重新推理(&R)"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
    close->setAutoDefault(false);
    again_->setAutoDefault(false);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(list_);
    layout->addWidget(status_);
    layout->addWidget(buttons);
    dialog->resize(720, 420);
    connect(again_, &QPushButton::clicked, this, &StepList::Walk);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    // A line chosen, not merely current: the list's focus makes its first line current.
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> chosen = list_->selectedItems();
        if (!chosen.isEmpty()) ShowLine(list_->indexOfTopLevelItem(chosen.front()));
    });
    // Closed: nothing more to walk or show until it opens again.
    connect(dialog, &QDialog::finished, this, [this] {
        soon_.stop();
        waiting_ = false;
        if (Walking()) Stop();
        Unmark();
    });
    dialog_ = dialog;
}

void StepList::Open() {
    if (!dialog_) {
        Build();
        // Beside the grid, not over it, where the screen has room.
        QWidget* window = grid_.Window();
        QPoint at = window->frameGeometry().topRight() + QPoint(8, 0);
        if (const QScreen* screen = window->screen()) {
            const QRect room = screen->availableGeometry();
            at.setX(std::max(room.left(), std::min(at.x(), room.right() - dialog_->width())));
            at.setY(std::max(room.top(), std::min(at.y(), room.bottom() - dialog_->height())));
        }
        dialog_->move(at);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
    Walk();
}

void StepList::Changed() {
    if (!dialog_ || !dialog_->isVisible()) return;
    waiting_ = false;
    jobs_.Drop();
    Unmark();
    soon_.start();
}

void StepList::Walk() {
    soon_.stop();
    if (!dialog_ || !dialog_->isVisible()) return;
    jobs_.Drop();
    Unmark();
    list_->clear();
    steps_.clear();
    end_.reset();
    // The user's removals count once no solution is proven to have them, as for a hint.
    const std::optional<board::Removals> removed = checker_.RemovalsForLogic();
    if (!removed) {
        waiting_ = true;
        ShowStatus(tr("正在核对去掉的候选数…"));
        checker_.Prove();
        return;
    }
    waiting_ = false;
    from_ = grid_.UserDigits();
    removedFrom_ = *removed;
    ShowStatus(QString());
    jobs_.Start(
        std::make_unique<LadderJob>(LadderJob::Kind::WalkListed, from_, removedFrom_, hook_));
}

void StepList::Stop() {
    soon_.stop();
    if (waiting_) {
        waiting_ = false;
        ShowStatus(tr("已停止。"));
    }
    LadderJob* job = jobs_.Running();
    if (!job) return;
    job->Stop();
    // The steps it handed over before the stop stay in the list.
    const std::vector<board::Step> found = job->TakeSteps();
    jobs_.Drop();  // goes once it has finished the step under way
    Append(found);
    ShowStatus(tr("已停止：找到 %1 步。按“重新推理”从头再来。").arg(steps_.size()));
}

void StepList::Append(const std::vector<board::Step>& found) {
    for (const board::Step& step : found) {
        steps_.push_back(step);
        const QString sentence = Sentences::Of(step);
        auto* item = new QTreeWidgetItem(
            {QString::number(steps_.size()), Sentences::TechniqueName(step.technique), sentence});
        item->setToolTip(2, sentence);  // a long one does not fit the column
        list_->addTopLevelItem(item);
    }
}

void StepList::Progress(LadderJob& job) {
    Append(job.TakeSteps());
    if (job.Elapsed() >= kProgressAfterMs)
        ShowStatus(tr("正在推理：已找到 %1 步…（Esc 停止）").arg(steps_.size()));
}

void StepList::Finish(LadderJob& job) {
    Append(job.TakeSteps());
    end_ = job.Walked();
    QString technique;
    QString verdict;
    switch (job.Walked().end) {
        case board::Finding::Kind::Solved:
            technique = tr("完成");
            verdict = steps_.empty() ? tr("数独已经填完了。") : tr("逻辑解完了整个数独。");
            break;
        case board::Finding::Kind::Broken:
            technique = tr("无解");
            verdict = Sentences::Of(job.Walked().fault);
            break;
        case board::Finding::Kind::NeedsTrial: {
            // Trial is the way on only for a grid with one solution.
            const int solutions = job.Solutions();
            technique = solutions == 1   ? Sentences::TechniqueName(board::Technique::NeedsTrial)
                        : solutions == 0 ? tr("无解")
                                         : tr("多个解");
            const QString stalled = Sentences::Stalled(solutions, Checker::kSolutionCap);
            verdict = stalled.isEmpty() ? tr("找不到逻辑步骤了，可以用“解算”试探。")
                                        : tr("%1。逻辑找不到下一步。").arg(stalled);
            break;
        }
        case board::Finding::Kind::Step:  // stopped: Stop() took the job away first
            return;
    }
    auto* item = new QTreeWidgetItem({QString(), technique, verdict});
    item->setToolTip(2, verdict);
    list_->addTopLevelItem(item);
    ShowStatus(tr("共 %1 步。选一行，在格子上看这一步。").arg(steps_.size()));
    emit walked();
}

void StepList::ShowStatus(const QString& text) {
    if (status_) status_->setText(text);
}

void StepList::ShowLine(int k) {
    if (k < 0) return;
    // The grid as it stands at step k: the steps before it carried out on the grid walked from.
    board::TMap grid = from_;
    board::Removals removed = removedFrom_;
    for (int i = 0; i < k && i < int(steps_.size()); ++i)
        board::Apply(steps_[std::size_t(i)], grid, removed);
    HintMarks marks;
    if (k < int(steps_.size())) {
        marks = HintMarks::ConclusionOf(steps_[std::size_t(k)]);
    } else if (end_ && end_->end == board::Finding::Kind::Broken) {
        marks.fault = end_->fault.cell;
        if (end_->fault.kind == board::Fault::Kind::NoPlace)
            marks.area = board::CellsOf(end_->fault.unit);
    }
    for (int i = 1; i <= kSize; ++i)
        for (int j = 1; j <= kSize; ++j) {
            if (from_[i][j] == 0) marks.earlier[i][j] = grid[i][j];
            marks.earlierRemoved[i][j] = removed[i][j] & ~removedFrom_[i][j];
        }
    // A hint showing goes: the grid shows one step at a time.
    hints_.ClearHint();
    if (marks.Empty()) {
        Unmark();
        return;
    }
    overlay_.SetMarks(marks);
    shown_ = std::move(marks);
}

void StepList::Unmark() {
    if (!shown_) return;
    // Marks someone else has put up since (a hint) are theirs to take down.
    if (overlay_.Marks() == *shown_) overlay_.SetMarks({});
    shown_.reset();
}
