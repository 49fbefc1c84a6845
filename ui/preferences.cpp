#include "preferences.h"

#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include "checker.h"
#include "highlights.h"
#include "hints.h"

namespace {

const QString kCandidates = QStringLiteral("view/candidates");
const QString kHighlights = QStringLiteral("view/highlights");
const QString kAutoCheck = QStringLiteral("view/autoCheck");
const QString kPosition = QStringLiteral("window/position");
const QString kLastFolder = QStringLiteral("files/lastFolder");
const QString kRecent = QStringLiteral("files/recent");

}  // namespace

Preferences::Preferences(QWidget& window, Hints& hints, Highlights& highlights, Checker& checker)
    : QObject(&window),
      window_(window),
      hints_(hints),
      highlights_(highlights),
      checker_(checker) {}

void Preferences::Restore() {
    QSettings settings;
    if (const QVariant on = settings.value(kCandidates); on.isValid())
        hints_.ShowCandidates(on.toBool());
    if (const QVariant on = settings.value(kHighlights); on.isValid())
        highlights_.SetOn(on.toBool());
    if (const QVariant on = settings.value(kAutoCheck); on.isValid()) checker_.SetAuto(on.toBool());
    // Only where a screen still shows it: the screens may have changed since.
    if (const QVariant at = settings.value(kPosition); at.canConvert<QPoint>()) {
        const QPoint position = at.toPoint();
        if (QGuiApplication::screenAt(position + QPoint(1, 1))) window_.move(position);
    }
    auto store = [](const QString& key) {
        return [key](bool on) { QSettings().setValue(key, on); };
    };
    connect(&hints_, &Hints::candidatesShown, this, store(kCandidates));
    connect(&highlights_, &Highlights::toggled, this, store(kHighlights));
    connect(&checker_, &Checker::autoChanged, this, store(kAutoCheck));
    window_.installEventFilter(this);
}

bool Preferences::eventFilter(QObject* watched, QEvent* event) {
    // The size is the client area's, which never changes: only the place is kept.
    if (watched == &window_ && event->type() == QEvent::Close)
        QSettings().setValue(kPosition, window_.pos());
    return QObject::eventFilter(watched, event);
}

QString Preferences::LastFolder() {
    const QString folder = QSettings().value(kLastFolder).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}

void Preferences::RememberFolderOf(const QString& file) {
    QSettings().setValue(kLastFolder, QFileInfo(file).absolutePath());
}

QStringList Preferences::RecentFiles() {
    return QSettings().value(kRecent).toStringList();
}

void Preferences::SetRecentFiles(const QStringList& paths) {
    QSettings settings;
    if (paths.isEmpty())
        settings.remove(kRecent);
    else
        settings.setValue(kRecent, paths);
}
