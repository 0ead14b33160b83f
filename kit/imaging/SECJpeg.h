// SECJpeg: JPEG files through libjpeg: grey, colour and CMYK, baseline or progressive,
// turned by their EXIF orientation; the resolution is the JFIF density, else EXIF's.
#pragma once

#include "kit/imaging/SECImage.h"

class SECJpeg : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECJpeg)

protected:
    bool decode(const QByteArray& data) override;
};
