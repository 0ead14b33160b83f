// CPageInHand: what the open cover page is, apart from its canvas. The application object
// keeps it until the document (CTarnCoverDoc) exists; then it moves there whole, so its
// callers change in one place.
#pragma once

#include "model/render/CoverPaper.h"

#include <QString>

struct CPageInHand {
    CoverPageType pageType = CoverPageType::None; // until a page is set up
    QString name;
    QString description;
    bool isLocal = false; // in the cover page directory, not on the server
    QString serverHost;   // the server it came from or went to, when not local
};
