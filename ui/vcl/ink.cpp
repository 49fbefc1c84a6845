/*
 * Picks legible colours and paints on whole device pixels. ReadableOn moves an ink towards black
 * or white until its contrast with the paper suffices, measuring each candidate with
 * ContrastRatio. DevicePixels holds a painter in device coordinates for its lifetime: Inside maps
 * a logical rectangle to pixels, which Fill then paints.
 */
#include "ink.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& c) {
    return 0.2126 * Linear(c.redF()) + 0.7152 * Linear(c.greenF()) + 0.0722 * Linear(c.blueF());
}

}  // namespace

// The order of the colours doesn't matter; black and white give 1.05 / 0.05 = 21, equal colours 1.
double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Alpha is dropped, and t is not clamped, so callers keep it within 0 to 1.
QColor Between(const QColor& a, const QColor& b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

QColor ReadableOn(const QColor& ink, const QColor& paper, double ratio) {
    if (ContrastRatio(ink, paper) >= ratio) return ink;
    const QColor far = ContrastRatio(Qt::black, paper) >= ContrastRatio(Qt::white, paper)
                           ? QColor(Qt::black)
                           : QColor(Qt::white);
    // The contrast grows steadily on the way to the far end: halve the way there.
    qreal low = 0, high = 1;
    for (int step = 0; step < 16; ++step) {
        const qreal mid = (low + high) / 2;
        if (ContrastRatio(Between(ink, far, mid), paper) >= ratio)
            high = mid;
        else
            low = mid;
    }
    // Drawn, the colour has 8 bits a channel and may fall just short: a step further then.
    QColor chosen(Between(ink, far, high).rgb());
    // The bound ends the loop when even the far end misses the ratio; that end is then returned.
    for (int step = 1; ContrastRatio(chosen, paper) < ratio && step <= 255; ++step)
        chosen = QColor(Between(ink, far, std::min<qreal>(1, high + step / 255.0)).rgb());
    return chosen;
}

DevicePixels::DevicePixels(QPainter& painter)
    : painter_(painter), toDevice_(painter.deviceTransform()), ratio_(toDevice_.m11()) {
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, false);
    // Combined with the current transform, the inverse cancels it, so one unit is one device
    // pixel.
    painter_.setWorldTransform(toDevice_.inverted(), true);
}

DevicePixels::~DevicePixels() {
    painter_.restore();
}

// Keeps only pixels wholly inside: device edges 0.75 and 15.3 give pixels 1 to 14.
QRect DevicePixels::Inside(const QRectF& logical) const {
    const QRectF device = toDevice_.mapRect(logical);
    const double slack = 1e-6;  // what the mapping leaves of a whole pixel's edge
    return QRect(
        QPoint(int(std::ceil(device.left() - slack)), int(std::ceil(device.top() - slack))),
        QPoint(int(std::floor(device.right() + slack)) - 1,
               int(std::floor(device.bottom() + slack)) - 1));
}

void DevicePixels::Fill(const QRect& device, const QColor& colour) {
    painter_.fillRect(device, colour);
}
