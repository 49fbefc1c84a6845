#pragma once

#include <QString>

// The window's own texts, as the tests expect to read them.
namespace captions {

inline const QString kWindow = QStringLiteral("数独解算器");
inline const QString kSolve = QStringLiteral("解算");
inline const QString kEnd = QStringLiteral("结束解算");
inline const QString kFill = QStringLiteral("填充");
inline const QString kNext = QStringLiteral("下一个解");
inline const QString kSearching = QStringLiteral("解算中…");

// The title with a verdict or message after the window's caption; the caption alone for none.
inline QString Title(const QString& verdict = QString()) {
    return verdict.isEmpty() ? kWindow : kWindow + QStringLiteral(" — ") + verdict;
}

}  // namespace captions
