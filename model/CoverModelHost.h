// CCoverModelHost: the state of the application the cover page model works with: the tag
// catalogue, the temporary folder a preview record's images go to, and the page in hand
// (its name, description and page type). Telling the user is the callers' part, through
// the reports the model's operations return. The designer's document implements it;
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
    // The page in hand's name and description, for a preview record and a recovery copy.
    virtual QString CoverName() const = 0;
    virtual QString CoverDescription() const = 0;
    // The page type of the page in hand; a loaded record sets its own.
    virtual CoverPageType CurrentPageType() const = 0;
    virtual void SetCurrentPageType(CoverPageType pageType) = 0;
};
