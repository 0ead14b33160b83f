// CComponentPosSizePage ("Position, Size and Text"): where the selection lies, in the
// sheet's unit, and the text of a single component: a label's text to edit, or for any
// other component its type text (a field's tag type), shown disabled.
//
// One component may be given a new place and size, several only a new place (Left and
// Top of their extent), which they move to together. A typed measure that would put the
// selection outside the page or below the smallest size is refused as it is typed, with
// the reason in a tip; a picture with its aspect ratio locked (as the Aspect Ratio page
// has it at the moment) keeps its proportions, the other side following the typed one.
#pragma once

#include "app/dialogs/SheetLength.h"
#include "model/ComponentGeometry.h"

#include <QRect>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class CCheckedEdit;
class CComponentSelection;
class QLineEdit;

namespace Ui {
class CComponentPosSizePage;
}

class CComponentPosSizePage : public QWidget {
    Q_OBJECT
public:
    // page: the page's rectangle; editable: whether the model allows changes; length: the
    // unit measures are shown and typed in.
    CComponentPosSizePage(const CComponentSelection& selection, const QRect& page, bool editable,
                          bool aspectLocked, CSheetLength length, QWidget* parent = nullptr);
    ~CComponentPosSizePage() override;

    // The new text when the user edited a label's text.
    std::optional<QString> EditedText() const;
    // The selection's new extent when a measure was typed.
    std::optional<QRect> EditedExtent() const;

public slots:
    void SetAspectLocked(bool locked);

signals:
    void Modified();

private:
    struct Measure {
        GeometryMeasure which;
        QLineEdit* edit;
        CCheckedEdit* checked = nullptr;
    };

    void SetUpMeasure(Measure& measure, bool enabled);
    std::optional<QRect> Typed(GeometryMeasure which, const QString& text) const;
    bool Accepts(const Measure& measure, const QString& text) const;
    void Take(GeometryMeasure typed, const QRect& extent);
    int Value(GeometryMeasure which) const;
    QString ProblemText(GeometryProblem problem) const;

    std::unique_ptr<Ui::CComponentPosSizePage> m_ui;
    CSheetLength m_length;
    CComponentGeometry m_geometry;
    QRect m_extent; // in force: what the typed measures make of the selection so far
    bool m_aspectLocked;
    Measure m_measures[4];
    bool m_isText = false;
    bool m_edited = false;
};
