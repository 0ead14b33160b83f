// CCoverModelHost: what the cover page model needs of the application around it: the
// catalogue, the folders and the page in hand. The designer's document implements it;
// tests implement it with values of their own. Nothing here knows about widgets.
#pragma once

#include "model/render/CoverPaper.h"

#include <QString>

class CTagCatalogue;

class CCoverModelHost {
public:
    virtual ~CCoverModelHost() = default;

    virtual const CTagCatalogue& Catalogue() const = 0;
    virtual QString TemporaryDirectory() const = 0;
    // The current cover page's name and description, for a preview record.
    virtual QString CoverName() const = 0;
    virtual QString CoverDescription() const = 0;
    virtual CoverPageType CurrentPageType() const = 0;
    virtual void SetCurrentPageType(CoverPageType pageType) = 0;
};
