#pragma once

#include <QLabel>

// One line of text under the client area, for notices that are not the title's.
//
// Every text shown is announced to screen readers: the line is a status bar to them, and its
// name changes with its text.
class TStatusLine : public QLabel {
    Q_OBJECT
public:
    explicit TStatusLine(QWidget* parent);

    // Shows text (empty: nothing) and announces it. The line grows to show the whole text, and
    // shrinks back to its least height.
    void Show(const QString& text);
    QString Shown() const { return text(); }
    // The height it keeps however short its text.
    void SetLeastHeight(int height);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    int leastHeight_ = 0;
};
