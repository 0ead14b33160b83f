// CComponentFontPage ("Fonts"): the font of a selection, or the default font
// of the user preferences, limited to the fonts the fax server prints. The font list
// holds the server font names whose face an installed family serves; the style list and
// the size box follow the chosen font's family; the sample shows "AaBbCcDd" in it.
//
// The page edits a copy of the font record and gives it back with FillRecord: only what
// the user changed is marked changed. A mixed value of a selection shows as no choice.
// For a selection of labels and fields the page also sets the alignment of their text;
// the preferences' default font has no such control (new components are left aligned).
#pragma once

#include "model/ComponentFontInfo.h"
#include "model/TextJustify.h"

#include <QWidget>
#include <memory>

class CInstalledFonts;
class CServerFontMapping;
class CUiSeam;
class CUsableFonts;

namespace Ui {
class CComponentFontPage;
}

class CComponentFontPage : public QWidget {
    Q_OBJECT
public:
    CComponentFontPage(const CComponentFontInfo& record, const CServerFontMapping& mapping,
                       const CUsableFonts& usable, const CInstalledFonts& installed, CUiSeam& ui,
                       QWidget* parent = nullptr);
    ~CComponentFontPage() override;

    // False, after "Must have a valid font size" with the focus back in the size box, when
    // the size must be given and is not a valid number.
    bool Validate();
    void FillRecord(CComponentFontInfo& record) const;

    // Shows the text alignment control, set to the alignment the selection shares (none
    // when it differs).
    void ShowAlignment(std::optional<TextAlignment> shared);
    // The alignment the user chose; none when the control was left alone.
    std::optional<TextAlignment> ChosenAlignment() const;

signals:
    void Modified();

private:
    void FillFontList(const CServerFontMapping& mapping, const CUsableFonts& usable);
    void RefreshForFont();
    void ShowSample();
    std::optional<int> TypedSize() const;
    void FocusMoved(QWidget* from, QWidget* to);

    std::unique_ptr<Ui::CComponentFontPage> m_ui;
    const CInstalledFonts& m_installed;
    CUiSeam& m_seam;
    CComponentFontInfo m_record;
    bool m_refreshing = false;
    bool m_alignmentChosen = false;
};
