#include "tmythread.h"

#include "unit1.h"

void TMyThread::Execute() {
    Form1->DFS();
    Form1->Session().Returned();
}
