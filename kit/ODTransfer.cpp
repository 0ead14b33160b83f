/*
 * Packs an origin and a list of components into one block of bytes, bare or inside a QMimeData,
 * and unpacks it again. Reading checks the header, gathers the components in a local list and
 * hands over the results only after the last one was read, so on failure the caller's origin and
 * list stay untouched.
 */
#include "kit/ODTransfer.h"

#include "kit/ODComponent.h"
#include "kit/ODSerializer.h"

#include <QDataStream>
#include <QIODevice>
#include <QMimeData>

namespace {
// Writer and reader must share these settings, because the bytes QDataStream produces depend on
// both. Changing either one breaks the reading of data written before.
void prepare(QDataStream& s) {
    s.setByteOrder(QDataStream::LittleEndian);
    s.setVersion(QDataStream::Qt_6_0);
}
} // namespace

QByteArray CODTransfer::write(QPoint origin, const std::vector<const CODComponent*>& components) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    prepare(out);
    out << qint32(origin.x()) << qint32(origin.y()) << qint32(0) << qint32(components.size());
    for (const CODComponent* c : components)
        CODSerializer::writeComponent(out, *c);
    return data;
}

int CODTransfer::read(const QByteArray& data, QPoint* origin,
                      std::vector<std::unique_ptr<CODComponent>>* components) {
    QDataStream in(data);
    prepare(in);
    qint32 x = 0, y = 0, zero = 0, count = 0;
    in >> x >> y >> zero >> count;
    constexpr qint32 kLimit = CODSerializer::kMaxCoordinate;
    // The count is checked before the loop runs on it. A count of 0 is valid and yields an empty
    // list.
    if (in.status() != QDataStream::Ok || zero != 0 || count < 0 || count > kMaxComponents ||
        x < -kLimit || x > kLimit || y < -kLimit || y > kLimit)
        return -1;
    std::vector<std::unique_ptr<CODComponent>> read;
    for (qint32 i = 0; i < count; ++i) {
        auto c = CODSerializer::readComponent(in);
        // Returning here destroys the components already gathered.
        if (!c)
            return -1;
        read.push_back(std::move(c));
    }
    *origin = QPoint(x, y);
    *components = std::move(read);
    return 0;
}

QMimeData* CODTransfer::toMimeData(QPoint origin,
                                   const std::vector<const CODComponent*>& components) {
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kMimeType), write(origin, components));
    return mime;
}

bool CODTransfer::canRead(const QMimeData* mime) {
    return mime && mime->hasFormat(QString::fromLatin1(kMimeType));
}

int CODTransfer::read(const QMimeData* mime, QPoint* origin,
                      std::vector<std::unique_ptr<CODComponent>>* components) {
    if (!canRead(mime))
        return -1;
    return read(mime->data(QString::fromLatin1(kMimeType)), origin, components);
}
