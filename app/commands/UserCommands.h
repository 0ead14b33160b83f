// CUserCommands: Edit > Properties (44546, also on the component context menu) and Edit >
// User Preferences (22816). Properties opens the component property sheet for the
// canvas's selection and is enabled while something is selected; User Preferences opens
// the preference sheet, whose apply step it carries out on the preferences, the document
// and the view. Both sheets offer the fonts given, which the application keeps current.
//
// The view is looked up each time through the function given, so the commands follow
// whichever view the window shows (none before the first page exists).
#pragma once

#include "app/PreferencesTarget.h"

#include <QObject>
#include <functional>

class CCommandRouter;
class CInstalledFonts;
class CServerFontMapping;
class CTarnCoverDoc;
class CTarnCoverView;
class CUiSeam;
class CUsableFonts;

class CUserCommands : public QObject, private CPreferencesTarget {
    Q_OBJECT
public:
    using ViewLookup = std::function<CTarnCoverView*()>;

    CUserCommands(CTarnCoverDoc& document, CPreferences& preferences,
                  const CServerFontMapping& fontMapping, const CUsableFonts& usableFonts,
                  const CInstalledFonts& installedFonts, CUiSeam& ui, CCommandRouter& router,
                  ViewLookup view, QObject* parent = nullptr);

    void OnProperties();
    void OnUserPreferences();
    bool CanShowProperties() const;

private:
    CPreferences& Preferences() override;
    void ApplyPageType(CoverPageType pageType) override;
    void ApplyGrid(bool visible, bool snap, double horizontalInches,
                   double verticalInches) override;

    CTarnCoverDoc& m_document;
    CPreferences& m_preferences;
    const CServerFontMapping& m_fontMapping;
    const CUsableFonts& m_usableFonts;
    const CInstalledFonts& m_installedFonts;
    CUiSeam& m_ui;
    ViewLookup m_view;
};
