#include "tmythread.h"

#include "unit1.h"

void TMyThread::Execute() {
    SearchSession& session = Form1->Session();
    try {
        Form1->DFS();
        session.Returned();
    } catch (...) {
        // Silence would leave the window saying 解算中… for good.
        session.Fail();
    }
}
