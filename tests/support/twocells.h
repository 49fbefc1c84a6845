#pragma once

#include <memory>

#include "ui/vcl/tedit.h"
#include "ui/vcl/tform.h"

// A shown form of 200 x 100 with two cells side by side, a at x 10 and b at x 60: enough for
// the toolkit's cells and their sync to be typed into, clicked and given the focus.
struct TwoCells {
    std::unique_ptr<TForm> form;
    TEdit* a = nullptr;
    TEdit* b = nullptr;
};

inline TwoCells ShowTwoCells() {
    TwoCells cells{std::make_unique<TForm>()};
    cells.form->SetClientWidth(200);
    cells.form->SetClientHeight(100);
    cells.a = new TEdit(cells.form.get());
    cells.a->setGeometry(10, 20, 34, 34);
    cells.b = new TEdit(cells.form.get());
    cells.b->setGeometry(60, 20, 34, 34);
    cells.form->show();
    return cells;
}
