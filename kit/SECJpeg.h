// SECJpeg: JPEG files through libjpeg: grey, colour and CMYK, baseline or progressive.
#pragma once

#include "kit/SECImage.h"

class SECJpeg : public SECImage {
protected:
    bool decode(const QByteArray& data) override;
};
