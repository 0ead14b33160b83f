// SECTarga: Truevision Targa files: colour-mapped (8-bit index, colour map entries of
// 15/16, 24 or 32 bits), grey 8-bit and true colour 16, 24 and 32 bits, plain or RLE,
// any origin corner; 32-bit alpha is laid on white.
#pragma once

#include "kit/imaging/SECImage.h"

class SECTarga : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECTarga)

protected:
    bool decode(const QByteArray& data) override;
};
