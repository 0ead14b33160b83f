// CODMetafileComponent: an enhanced metafile drawn so that its frame fills the bounds.
// Without a loaded metafile it draws a grey placeholder frame.
#pragma once

#include "kit/ODComponent.h"
#include "kit/imaging/EmfPlayer.h"

#include <QSizeF>

class CODMetafileComponent : public CODComponent {
public:
    CODMetafileComponent() = default;
    explicit CODMetafileComponent(const QRect& bounds) { setOwnBounds(bounds); }

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CODMetafileComponent"); }

    // Each false, keeping what was loaded before, when the data is no metafile it can
    // play; errorText() says why.
    bool load(const QString& path);
    bool loadData(const QByteArray& data);
    bool isLoaded() const { return !m_player.isNull(); }
    const QString& errorText() const { return m_errorText; }
    const CEmfPlayer& player() const { return m_player; }
    // The metafile's own physical size (its frame) in millimetres.
    QSizeF frameSizeMm() const { return m_player.frameSizeMm(); }

    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

protected:
    CODMetafileComponent(const CODMetafileComponent&) = default;
    void drawSelf(QPainter& painter) const override;

private:
    CEmfPlayer m_player;
    QString m_errorText;
};
