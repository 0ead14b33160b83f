/*
 * Holds a shared bitmap pointer, compares it by identity and streams its pixels. write() and
 * read() must keep the same order of flag, size and rows, since nothing in the stream marks the
 * fields. The registered factory makes an empty property with the wanted id, which read() can then
 * fill.
 */
#include "model/ImageBitmapProperty.h"

#include "kit/ODComponent.h"
#include "kit/ODSerializer.h"

#include <QDataStream>

std::unique_ptr<CODProperty> CImageBitmapProperty::clone() const {
    return std::make_unique<CImageBitmapProperty>(*this);
}

bool CImageBitmapProperty::equals(const CODProperty& other) const {
    const auto* same = dynamic_cast<const CImageBitmapProperty*>(&other);
    return same != nullptr && same->id() == id() && same->m_bitmap == m_bitmap;
}

void CImageBitmapProperty::assign(const CODProperty& source, unsigned mask) {
    const auto* same = dynamic_cast<const CImageBitmapProperty*>(&source);
    // The mask is not split by bits: any non-zero value takes over the pointer, zero leaves the
    // property alone.
    if (same != nullptr && mask != 0)
        m_bitmap = same->m_bitmap;
}

void CImageBitmapProperty::write(QDataStream& out) const {
    out << qint32(m_bitmap ? 1 : 0);
    if (!m_bitmap)
        return;
    out << qint32(m_bitmap->width()) << qint32(m_bitmap->height());
    // One bit per pixel, rounded up to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes.
    const int rowBytes = (m_bitmap->width() + 7) / 8;
    for (int y = 0; y < m_bitmap->height(); ++y)
        out.writeRawData(reinterpret_cast<const char*>(m_bitmap->scanLine(y)), rowBytes);
}

bool CImageBitmapProperty::read(QDataStream& in) {
    qint32 present = 0;
    in >> present;
    if (in.status() != QDataStream::Ok || (present != 0 && present != 1))
        return false;
    if (present == 0) {
        m_bitmap.reset();
        return true;
    }
    qint32 width = 0, height = 0;
    in >> width >> height;
    // The product is taken in 64 bits, so huge sizes cannot wrap round to below the limit.
    if (in.status() != QDataStream::Ok || width <= 0 || height <= 0 ||
        qint64(width) * height > CMonoBitmap::kMaxPixels)
        return false;
    CMonoBitmap bitmap(width, height);
    if (bitmap.isNull())
        return false;
    const int rowBytes = (width + 7) / 8;
    for (int y = 0; y < height; ++y)
        if (in.readRawData(reinterpret_cast<char*>(bitmap.scanLine(y)), rowBytes) != rowBytes)
            return false;
    // Set only after every row has arrived, so a failed read keeps the previous bitmap.
    m_bitmap = std::make_shared<const CMonoBitmap>(std::move(bitmap));
    return true;
}

void coverRegisterImageBitmapProperty() {
    CODSerializer::registerProperty(kPropTypeImageBitmap, [](int id) {
        return std::make_unique<CImageBitmapProperty>(id, nullptr);
    });
}

CBitmapRef coverComponentBitmap(const CODComponent& component, int id) {
    const auto* property = component.propertyAs<CImageBitmapProperty>(id);
    return property != nullptr ? property->Bitmap() : nullptr;
}
