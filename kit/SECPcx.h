// SECPcx: ZSoft PCX files: 1-bit, 4-bit (planar or packed, 16-colour header palette),
// 8-bit with the trailing 256-colour palette, and 24-bit (three planes).
#pragma once

#include "kit/SECImage.h"

class SECPcx : public SECImage {
protected:
    bool decode(const QByteArray& data) override;
};
