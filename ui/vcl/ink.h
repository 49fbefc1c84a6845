#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QRectF>

// Colours chosen against the colour they are drawn on, and drawing at whole device pixels.

// How far apart two colours read: the ratio of their relative luminances (1 to 21), as the
// web's accessibility guidelines define it. Text wants 4.5, lines and marks 3.
double ContrastRatio(const QColor& a, const QColor& b);

// Between a and b, t of the way to b (opaque).
QColor Between(const QColor& a, const QColor& b, qreal t);

// ink itself when it reaches ratio against paper; otherwise ink taken towards black on a light
// paper (white on a dark one) just far enough to reach it, so it keeps its hue.
QColor ReadableOn(const QColor& ink, const QColor& paper, double ratio);

// Paints in device pixels for as long as it lives: at a fractional scale a line one logical
// pixel wide falls across two device pixels, or between two cells' edges, so lines that must
// show whole are placed on the device's own pixel grid instead.
class DevicePixels {
public:
    explicit DevicePixels(QPainter& painter);
    ~DevicePixels();
    DevicePixels(const DevicePixels&) = delete;
    DevicePixels& operator=(const DevicePixels&) = delete;

    // Device pixels per logical pixel.
    qreal Ratio() const { return ratio_; }
    // Where a logical x (or y) falls on the device, unrounded.
    qreal X(qreal x) const { return toDevice_.map(QPointF(x, 0)).x(); }
    qreal Y(qreal y) const { return toDevice_.map(QPointF(0, y)).y(); }
    // The device pixels wholly inside a logical rectangle.
    QRect Inside(const QRectF& logical) const;
    // Fills device pixels.
    void Fill(const QRect& device, const QColor& colour);

private:
    QPainter& painter_;
    QTransform toDevice_;
    qreal ratio_;
};
