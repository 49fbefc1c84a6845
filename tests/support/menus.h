#pragma once

#include <QString>

class QAction;

// The window's menu items, found by what they read: the tests name them without their
// mnemonic letters and the keys shown beside them.
namespace menus {

// text without its mnemonic and key column: "撤销“输入”(&U)" reads "撤销“输入”", "打开(&O)…"
// reads "打开…", "&1 a.txt" reads "1 a.txt", "结束解算(&S)\tF5; Esc" reads "结束解算".
QString Plain(const QString& text);

// The main window's item (any action of Form1's, menus and submenus included) that reads text
// as Plain gives it; nullptr when there is none.
QAction* Item(const QString& text);

}  // namespace menus
