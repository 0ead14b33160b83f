// CUserDefaultPropPage ("User Defaults"): the default text box length in
// the preferences' unit, the text attachment option and the paper size of new pages. A
// typed length above the paper's largest (8.4 in for Letter and Legal, 8.1 for A4) is
// refused in place; the spin steps it by a tenth of an inch between 0.1 in and that
// largest.
#pragma once

#include "model/LengthUnit.h"
#include "model/render/CoverPaper.h"

#include <QWidget>
#include <memory>

struct CPreferences;
class CCheckedEdit;

namespace Ui {
class CUserDefaultPropPage;
}

class CUserDefaultPropPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLargestLetter = 84; // tenths of an inch
    static constexpr int kLargestA4 = 81;

    explicit CUserDefaultPropPage(const CPreferences& preferences, QWidget* parent = nullptr);
    ~CUserDefaultPropPage() override;

    // While set, typed lengths are no longer checked (the sheet is closing).
    void SetCancelling(bool cancelling) { m_cancelling = cancelling; }

    CoverPageType PageType() const;
    int TagPlacement() const; // 0 separate, 1 prepend
    // The length edit's number in tenths of an inch (inches truncated, as always; metric
    // to the nearest tenth).
    int TextWidth() const;

signals:
    void Modified();

private:
    void PaperChosen(int largest);

    std::unique_ptr<Ui::CUserDefaultPropPage> m_ui;
    LengthUnit m_unit;
    CCheckedEdit* m_length;
    int m_largest = kLargestLetter;
    bool m_cancelling = false;
};
