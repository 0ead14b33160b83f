// What the User Preferences sheet changes when its values are applied: the preferences
// held by the application, the page in hand and the view's grid. The designer implements
// it over its application object, document and view.
#pragma once

#include "model/render/CoverPaper.h"

struct CPreferences;

class CPreferencesTarget {
public:
    virtual ~CPreferencesTarget() = default;
    virtual CPreferences& Preferences() = 0;
    // `PageType` and the current page type become pageType and the page pane shows it;
    // the page in hand takes that paper size, keeping its background and pictures.
    virtual void ApplyPageType(CoverPageType pageType) = 0;
    // The view shows and snaps to this grid and is redrawn.
    virtual void ApplyGrid(bool visible, bool snap, double horizontalInches,
                           double verticalInches) = 0;
};
