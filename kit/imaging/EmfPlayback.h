// EmfPlayback: one run of a metafile's records through a QPainter, with the drawing
// state the records change (mapping, transform, objects, colours, path). CEmfPlayer
// makes one per play(); the record chain has already been checked, each record's own
// fields are checked here against its size.
#pragma once

#include "kit/imaging/SECByteView.h"

#include <QBrush>
#include <QFont>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

class EmfPlayback {
public:
    // deviceToTarget maps reference device pixels onto the painter's coordinates.
    EmfPlayback(QPainter& painter, const QTransform& deviceToTarget, QSizeF devicePxPerMm,
                int handleCount);
    // Undoes the painter saves that SaveDC records left open.
    ~EmfPlayback();
    EmfPlayback(const EmfPlayback&) = delete;
    EmfPlayback& operator=(const EmfPlayback&) = delete;

    void play(const SECByteView& record);

private:
    struct Font {
        double height = -16; // logical units; negative: character height, positive: cell
        int weight = 400;
        bool italic = false;
        bool underline = false;
        bool strikeOut = false;
        int escapement = 0; // tenths of a degree, counter-clockwise
        QString face;
    };
    using Object = std::variant<std::monostate, QPen, QBrush, Font>;

    struct State {
        int mapMode = 1;
        QPointF windowOrg, viewportOrg;
        QSizeF windowExt{1, 1}, viewportExt{1, 1};
        QTransform world;
        QPen pen;
        QBrush brush;
        Font font;
        QColor textColor = Qt::black;
        QColor bkColor = Qt::white;
        bool bkOpaque = true;
        int textAlign = 0;
        Qt::FillRule fillRule = Qt::OddEvenFill;
        QPointF position;
    };

    QTransform pageToDevice() const;
    void applyTransform();
    static QColor colour(uint32_t colorRef);
    QPen penOf(uint32_t style, double width, uint32_t colorRef) const;

    std::vector<QPointF> points(const SECByteView& r, qint64 countAt, qint64 pointsAt,
                                bool sixteenBit) const;
    void polyRecord(const SECByteView& r, uint32_t type);
    void polyPolyRecord(const SECByteView& r, bool sixteenBit, bool closed);
    void shape(const QPainterPath& path, bool fill);
    void arc(const SECByteView& r, uint32_t type);
    void text(const SECByteView& r, bool wide);
    void image(const SECByteView& r, uint32_t type);
    void createObject(uint32_t index, Object object);
    void selectObject(uint32_t index);

    QPainter& m_painter;
    QTransform m_deviceToTarget;
    QSizeF m_devicePxPerMm;
    State m_state;
    std::vector<State> m_saved;
    std::vector<Object> m_objects;
    bool m_inPath = false;
    QPainterPath m_path;
};
