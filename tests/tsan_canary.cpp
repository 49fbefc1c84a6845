// A data race made on purpose, between a worker thread and a timer on the UI thread: the
// ThreadSanitizer build must report it. CTest expects this program to fail; when it passes,
// races that run through Qt's threads and event loop go unseen (suppressions too wide, or the
// sanitizer not linked in), and the rest of the threaded suite proves nothing.
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {

int shared = 0;  // written by both threads with nothing to order the writes

// Writes shared on a worker thread for a while, the UI thread's events going on meanwhile.
void RaceFromAWorker() {
    std::unique_ptr<QThread> worker(QThread::create([] {
        for (int i = 0; i < 200; ++i) {
            ++shared;
            QThread::msleep(1);
        }
    }));
    worker->start();
    QTRY_VERIFY_WITH_TIMEOUT(worker->isFinished(), 10000);
    worker->wait();
}

}  // namespace

class TsanCanary : public QObject {
    Q_OBJECT
private slots:
    void raceBetweenWorkerAndTimer();
    void raceBetweenWorkerAndQueuedCall();
};

void TsanCanary::raceBetweenWorkerAndTimer() {
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [] { ++shared; });
    timer.start();
    RaceFromAWorker();
}

// The UI side in queued calls, delivered from the posted-event queue as the search's are.
void TsanCanary::raceBetweenWorkerAndQueuedCall() {
    std::atomic<bool> done{false};
    std::function<void()> tick = [&] {
        ++shared;
        if (!done.load()) QMetaObject::invokeMethod(this, tick, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(this, tick, Qt::QueuedConnection);
    RaceFromAWorker();
    done.store(true);
    QCoreApplication::processEvents();
}

QTEST_GUILESS_MAIN(TsanCanary)
#include "tsan_canary.moc"
