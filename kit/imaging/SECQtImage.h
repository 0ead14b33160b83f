// SECQtImage: PNG, GIF, WebP and PNM pictures through Qt's image readers (WebP through
// the image-formats plug-in). The declared size is checked against the kit's pixel limit
// before anything is decoded; GIF gives its first frame; an orientation tag the reader
// knows is applied; transparent parts are composed over white. A PNG's physical pixel
// size (its pHYs chunk, in pixels per metre) is its resolution.
#pragma once

#include "kit/imaging/SECImage.h"

class SECQtImage : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECQtImage)

protected:
    bool decode(const QByteArray& data) override;
};
