// CEmfPlayer: plays an enhanced metafile through QPainter. It understands the common
// records: the header and its frame, mapping modes with window and viewport origins and
// extents, world transforms, saved states, clip rectangles (intersected and excluded),
// pens, brushes and fonts (created, selected, stock), lines, polylines, Béziers, polygons,
// rectangles, rounded rectangles, ellipses, arcs, chords, pies, paths, text, and stretched
// device-independent bitmaps (drawn as copies, whatever their raster operation). Other
// records (clip regions and clip paths, palettes, EMF+ comments) are skipped.
//
// load() checks the record chain (every size, count and offset against the record and
// the data) once; play() can then run any number of times. A hostile file fails to load
// or draws less, it never reads outside the data.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

class CEmfPlayer {
    Q_DECLARE_TR_FUNCTIONS(CEmfPlayer)

public:
    // Metafiles above this size are refused.
    static constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

    bool load(const QByteArray& data);
    bool loadFile(const QString& path);

    bool isNull() const { return m_data.isEmpty(); }
    const QString& errorText() const { return m_errorText; }
    // The bytes loaded, for whoever stores the metafile.
    const QByteArray& data() const { return m_data; }

    // The picture frame of the header, in hundredths of a millimetre (inclusive-
    // exclusive as a QRect: left, top, right - left, bottom - top).
    QRect frame() const { return m_frame; }
    // The frame's physical size in millimetres.
    QSizeF frameSizeMm() const { return QSizeF(m_frame.width() / 100.0, m_frame.height() / 100.0); }
    // The bounds of what the recording drew, in reference device pixels.
    QRect bounds() const { return m_bounds; }

    // Draws the picture so that its frame fills target (in the painter's coordinates).
    // The painter's state is restored afterwards. Does nothing when nothing is loaded.
    void play(QPainter& painter, const QRectF& target) const;

private:
    bool fail(const QString& text);

    QByteArray m_data;
    QString m_errorText;
    QRect m_frame;
    QRect m_bounds;
    QSize m_deviceSizePx;
    QSize m_deviceSizeMm;
};
