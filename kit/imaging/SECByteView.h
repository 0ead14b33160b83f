// SECByteView: little-endian reads from a byte range that can never leave it. A read
// that does not fit returns 0; the readers check has() where a short file is an error,
// and rely on the zero elsewhere only where it cannot turn into an out-of-range access.
#pragma once

#include <QByteArrayView>
#include <cstdint>

class SECByteView {
public:
    SECByteView() = default;
    explicit SECByteView(QByteArrayView bytes) : m_bytes(bytes) {}

    qsizetype size() const { return m_bytes.size(); }
    const uchar* data() const { return reinterpret_cast<const uchar*>(m_bytes.data()); }
    // True when [offset, offset + length) lies inside the range.
    bool has(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= m_bytes.size() &&
               length <= m_bytes.size() - offset;
    }
    // The sub-range [offset, offset + length), or an empty view when it does not fit.
    SECByteView mid(qint64 offset, qint64 length) const {
        return has(offset, length) ? SECByteView(m_bytes.sliced(offset, length)) : SECByteView();
    }
    SECByteView from(qint64 offset) const {
        return offset >= 0 && offset <= m_bytes.size() ? SECByteView(m_bytes.sliced(offset))
                                                       : SECByteView();
    }

    uint8_t u8(qint64 offset) const { return has(offset, 1) ? data()[offset] : 0; }
    uint16_t u16(qint64 offset) const {
        return has(offset, 2) ? uint16_t(data()[offset] | data()[offset + 1] << 8) : 0;
    }
    uint32_t u32(qint64 offset) const {
        return has(offset, 4)
                   ? uint32_t(data()[offset]) | uint32_t(data()[offset + 1]) << 8 |
                         uint32_t(data()[offset + 2]) << 16 | uint32_t(data()[offset + 3]) << 24
                   : 0;
    }
    int16_t i16(qint64 offset) const { return int16_t(u16(offset)); }
    int32_t i32(qint64 offset) const { return int32_t(u32(offset)); }

private:
    QByteArrayView m_bytes;
};
