#include "window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "board/tables.h"
#include "ui/hints.h"

WindowFixture::WindowFixture(Settings settings) {
    UseTestSettings();
    if (settings == Settings::Fresh) QSettings().clear();
    form_ = std::make_unique<TForm1>();
    Form1 = form_.get();
    form_->FormCreate(form_.get());
    form_->show();
    form_->activateWindow();
    if (!QTest::qWaitForWindowActive(form_.get())) qWarning("window did not become active");
}

WindowFixture::~WindowFixture() {
    form_.reset();
    Form1 = nullptr;
}

bool WindowFixture::Enter(const QString& board) {
    bool all = true;
    for (int k = 0; k < 81 && k < board.size(); ++k) {
        const QChar c = board[k];
        if (c < '1' || c > '9') continue;
        TEdit* edit = Ed[k / 9 + 1][k % 9 + 1];
        edit->SetText(QString(c));
        all = all && edit->Text() == QString(c);
    }
    return all;
}

QString WindowFixture::Texts() {
    QString s;
    for (int x = 1; x <= 9; ++x) {
        for (int y = 1; y <= 9; ++y) {
            const QString t = Ed[x][y]->Text();
            s += t.isEmpty() ? QStringLiteral(".") : t;
        }
    }
    return s;
}

QString WindowFixture::Values() {
    std::lock_guard lock(board::GridLock);
    QString s;
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            s += board::Map[x][y] == 0 ? QChar('.') : QChar('0' + board::Map[x][y]);
    return s;
}

board::CellPos WindowFixture::FocusCell() {
    QWidget* focus = QApplication::focusWidget();
    for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y)
            if (Ed[x][y] == focus) return {x, y};
    return {0, 0};
}

void WindowFixture::Type(const QString& keys) {
    for (const QChar c : keys) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
            continue;
        }
        // A character no key of its own types, as a keyboard layout or input method sends it.
        QTest::sendKeyEvent(QTest::Press, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, QApplication::focusWidget(), Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
    }
}

void WindowFixture::Press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

void WindowFixture::Click(int x, int y) {
    QTest::mouseClick(Ed[x][y], Qt::LeftButton);
}

void WindowFixture::PressHint() {
    Press(Qt::Key_H, Qt::ControlModifier);
    if (!AwaitHint()) qWarning("the hint did not come");
}

bool WindowFixture::AwaitHint() {
    Hints& hints = Form1->hints();
    const QDeadlineTimer deadline(10000);
    while (hints.Busy()) {
        if (deadline.hasExpired()) return false;
        // Woken by the hint at once; a wait for the checker's proof ends without it.
        QEventLoop loop;
        QObject::connect(&hints, &Hints::looked, &loop, &QEventLoop::quit);
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

void WindowFixture::UseTestSettings() {
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}
