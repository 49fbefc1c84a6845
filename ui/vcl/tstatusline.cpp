#include "tstatusline.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>
#include <cmath>

#include "ink.h"

namespace {

// The frame round the line, in logical pixels: drawn by the line itself, on all four sides.
constexpr int kBorder = 1;

// Screen readers meet the line as a status bar, whose changes they read out.
class StatusLineAccessible : public QAccessibleWidget {
public:
    explicit StatusLineAccessible(QWidget* widget)
        : QAccessibleWidget(widget, QAccessible::StatusBar) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name) return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* StatusLineFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("TStatusLine") && object->isWidgetType())
        return new StatusLineAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

}  // namespace

TStatusLine::TStatusLine(QWidget* parent) : QLabel(parent) {
    static const bool installed = [] {
        QAccessible::installFactory(StatusLineFactory);
        return true;
    }();
    Q_UNUSED(installed);
    // A style's sunken panel shows its light edges not at all on a light window, and at a
    // fractional scale its bottom edge falls outside the window: the line draws its own frame.
    setFrameShape(QFrame::NoFrame);
    setContentsMargins(4 + kBorder, kBorder, 4 + kBorder, kBorder);
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFocusPolicy(Qt::NoFocus);
}

void TStatusLine::Show(const QString& text) {
    if (text == this->text()) return;
    setText(text);
    Fit();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TStatusLine::SetLeastHeight(int height) {
    leastHeight_ = height;
    Fit();
}

void TStatusLine::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Fit();  // a text shown before the window was laid out is fitted to its real width
}

void TStatusLine::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    DevicePixels device(painter);
    // On whole device pixels, and inside the window, whatever the scale.
    const QRect inside = device.Inside(QRectF(rect()).intersected(
        QRectF(mapFrom(window(), QPoint(0, 0)), QSizeF(window()->size()))));
    const int w = std::max(1, int(std::floor(kBorder * device.Ratio() + 0.25)));
    const QColor colour =
        ReadableOn(palette().color(QPalette::Mid), palette().color(QPalette::Window), 3.0);
    device.Fill(QRect(inside.left(), inside.top(), inside.width(), w), colour);
    device.Fill(QRect(inside.left(), inside.bottom() - w + 1, inside.width(), w), colour);
    device.Fill(QRect(inside.left(), inside.top(), w, inside.height()), colour);
    device.Fill(QRect(inside.right() - w + 1, inside.top(), w, inside.height()), colour);
}

void TStatusLine::Fit() {
    // The window is as wide as its client area, so the width is known and only the height
    // follows the text; a window of fixed size grows with it.
    const int width =
        this->width() - contentsMargins().left() - contentsMargins().right() - 2 * frameWidth();
    const QRect needed =
        fontMetrics().boundingRect(QRect(0, 0, std::max(width, 1), 0), Qt::TextWordWrap, text());
    const int height = needed.height() + contentsMargins().top() + contentsMargins().bottom() +
                       2 * frameWidth() + 4;
    setFixedHeight(std::max(leastHeight_, text().isEmpty() ? 0 : height));
}
