// A minimal enhanced metafile writer for the player's tests: a header with the given
// frame and reference device, any records, and the end-of-file record.
#pragma once

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

class EmfWriter {
public:
    // frame in hundredths of a millimetre (left, top, right, bottom).
    EmfWriter(int left, int top, int right, int bottom, QSize devicePx = {1000, 1000},
              QSize deviceMm = {254, 254}) {
        m_bytes.clear();
        put(1), put(88);
        put(0), put(0), put(devicePx.width()), put(devicePx.height()); // bounds
        put(left), put(top), put(right), put(bottom);                  // frame
        put(0x464D4520), put(0x10000), put(0), put(0);                 // signature, version, sizes
        putShort(16), putShort(0);                                     // handles, reserved
        put(0), put(0), put(0);                                        // description, palette
        put(devicePx.width()), put(devicePx.height());
        put(deviceMm.width()), put(deviceMm.height());
        m_records = 1;
    }

    // A record of 32-bit fields after the type and size.
    EmfWriter& record(uint32_t type, const std::vector<int64_t>& fields) {
        put(type), put(uint32_t(8 + 4 * fields.size()));
        for (int64_t f : fields)
            put(uint32_t(f));
        ++m_records;
        return *this;
    }

    // A record whose body is given as bytes (padded to 4); size overrides the stated size.
    EmfWriter& raw(uint32_t type, QByteArray body, int64_t size = -1) {
        while (body.size() % 4)
            body.append('\0');
        put(type), put(uint32_t(size >= 0 ? size : 8 + body.size()));
        m_bytes += body;
        ++m_records;
        return *this;
    }

    QByteArray finish() {
        record(14, {0, 16, 20});
        setAt(48, uint32_t(m_bytes.size()));
        setAt(52, m_records);
        return m_bytes;
    }

    static void append(QByteArray& bytes, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.append(char(v >> (8 * i)));
    }
    static void appendShort(QByteArray& bytes, uint16_t v) {
        bytes.append(char(v)), bytes.append(char(v >> 8));
    }

private:
    void put(uint32_t v) { append(m_bytes, v); }
    void putShort(uint16_t v) { appendShort(m_bytes, v); }
    void setAt(int at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes[at + i] = char(v >> (8 * i));
    }

    QByteArray m_bytes;
    uint32_t m_records = 0;
};
