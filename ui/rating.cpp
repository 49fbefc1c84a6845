#include "rating.h"

#include <QMessageBox>

#include "board/generator.h"
#include "board/logic.h"
#include "gridport.h"
#include "hints.h"
#include "notices.h"
#include "sentences.h"

void Rating::RateGrid() {
    if (grid_.Search() != GridPort::SearchState::Idle) return;
    hints_.ClearHint();
    const board::Rating rating = board::Rate(grid_.Digits());
    QString summary;
    QString details;
    switch (rating.end) {
        case board::Finding::Kind::Broken:
            summary = tr("无法评定难度：") + Sentences::Of(rating.fault);
            break;
        case board::Finding::Kind::NeedsTrial:
            summary = tr("难度 %1 %2：需要试探（逻辑填了 %3 格，还剩 %4 格）")
                          .arg(Sentences::Score(rating.score),
                               Sentences::LevelName(board::LevelOfScore(rating.score)))
                          .arg(rating.placed)
                          .arg(rating.left);
            break;
        default:
            summary = tr("难度 %1 %2：%3")
                          .arg(Sentences::Score(rating.score),
                               Sentences::LevelName(board::LevelOfScore(rating.score)),
                               Sentences::TechniqueName(rating.hardest));
            break;
    }
    if (rating.end != board::Finding::Kind::Broken) {
        int steps = 0;
        for (const auto& [technique, count] : Sentences::StepsByName(rating)) {
            steps += count;
            details += tr("%1：%2 步\n").arg(technique).arg(count);
        }
        details += rating.left > 0 ? tr("\n共 %1 步，填了 %2 格，还剩 %3 格要靠试探。")
                                         .arg(steps)
                                         .arg(rating.placed)
                                         .arg(rating.left)
                                   : tr("\n共 %1 步，填了 %2 格。").arg(steps).arg(rating.placed);
    }
    notices_.ShowAboutGrid(summary);
    auto* box = new QMessageBox(QMessageBox::Information, tr("难度"), summary, QMessageBox::Close,
                                grid_.Window());
    box->setInformativeText(details);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}
