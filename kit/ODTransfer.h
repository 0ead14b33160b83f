// CODTransfer: the "Objective Views" transfer format that carries components through the
// clipboard and drag and drop (MIME type application/x-objective-views). Little-endian:
// the origin point as two 32-bit integers, a 32-bit 0, the number of components as a
// 32-bit integer, then each component in the kit's serial form (CODSerializer).
// Whoever drops the data puts the origin at the drop point.
#pragma once

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <memory>
#include <vector>

class QMimeData;
class CODComponent;

class CODTransfer {
public:
    static constexpr const char* kMimeType = "application/x-objective-views";
    static constexpr const char* kFormatName = "Objective Views";
    // More components than this in one transfer is damage.
    static constexpr int kMaxComponents = 100000;

    static QByteArray write(QPoint origin, const std::vector<const CODComponent*>& components);
    // 0 and the origin and components read, or -1 (nothing kept) on damaged data.
    static int read(const QByteArray& data, QPoint* origin,
                    std::vector<std::unique_ptr<CODComponent>>* components);

    // A new QMimeData holding the data under kMimeType; the caller owns it.
    static QMimeData* toMimeData(QPoint origin, const std::vector<const CODComponent*>& components);
    static bool canRead(const QMimeData* mime);
    static int read(const QMimeData* mime, QPoint* origin,
                    std::vector<std::unique_ptr<CODComponent>>* components);
};
