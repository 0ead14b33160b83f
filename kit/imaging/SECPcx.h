// SECPcx: ZSoft PCX files: 1-bit; 2 to 4 bits per pixel from the header's 16-colour
// palette, planar (1 bit in 2, 3 or 4 planes) or packed (2 or 4 bits in one); 8-bit with
// the trailing 256-colour palette; and 24-bit (three planes).
#pragma once

#include "kit/imaging/SECImage.h"

class SECPcx : public SECImage {
    Q_DECLARE_TR_FUNCTIONS(SECPcx)

protected:
    bool decode(const QByteArray& data) override;
};
