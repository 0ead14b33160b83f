/*
 * Wraps an enhanced metafile player as a component. Both loaders fill a local player first and
 * replace the member only on success, and read() goes through loadData(), so stored metafiles pass
 * the same check as new ones.
 */
#include "kit/ODMetafileComponent.h"

#include <QDataStream>
#include <QPainter>

std::unique_ptr<CODComponent> CODMetafileComponent::clone() const {
    // Uses new because std::make_unique has no access to the protected copy constructor.
    return std::unique_ptr<CODComponent>(new CODMetafileComponent(*this));
}

bool CODMetafileComponent::load(const QString& path) {
    CEmfPlayer player;
    if (!player.loadFile(path)) {
        m_errorText = player.errorText();
        return false;
    }
    // Reached only after a successful load; until here the earlier metafile is still in place.
    m_player = player;
    m_errorText.clear();
    return true;
}

bool CODMetafileComponent::loadData(const QByteArray& data) {
    CEmfPlayer player;
    if (!player.load(data)) {
        m_errorText = player.errorText();
        return false;
    }
    m_player = player;
    m_errorText.clear();
    return true;
}

void CODMetafileComponent::drawSelf(QPainter& painter) const {
    if (m_player.isNull()) {
        // Width 0 makes the pen cosmetic, so the placeholder's dashed frame stays thin at any
        // magnification.
        painter.setPen(QPen(Qt::gray, 0, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds());
        return;
    }
    m_player.play(painter, QRectF(bounds()));
}

void CODMetafileComponent::write(QDataStream& out) const {
    CODComponent::write(out);
    out << m_player.data();
}

bool CODMetafileComponent::read(QDataStream& in) {
    if (!CODComponent::read(in))
        return false;
    QByteArray data;
    in >> data;
    if (in.status() != QDataStream::Ok)
        return false;
    // Empty data is what a component without a metafile writes, so it counts as success.
    return data.isEmpty() || loadData(data);
}
