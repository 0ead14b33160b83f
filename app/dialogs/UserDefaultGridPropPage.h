// CUserDefaultGridPropPage ("Grid Properties"): grid visibility, snapping and
// the two spacings, 0.1 to 6.0 inches, shown and typed in the preferences' unit. The sheet hands it
// the grid record and reads the record back; a record whose values the user never touched keeps
// what it had.
#pragma once

#include "model/LengthUnit.h"

#include <QWidget>
#include <cstdint>
#include <memory>

class CCheckedEdit;
class CUpDown;
class QLineEdit;

namespace Ui {
class CUserDefaultGridPropPage;
}

// The grid record the sheet and the page exchange: five 32-bit integers in this order.
struct CGridRecord {
    std::int32_t changed = 1;    // set before the page is shown; keeps the page enabled
    std::int32_t vertical = 1;   // tenths of an inch
    std::int32_t horizontal = 1; // tenths of an inch
    std::int32_t visible = 1;
    std::int32_t snap = 1;
};

class CUserDefaultGridPropPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSmallestSpacing = 1; // tenths of an inch
    static constexpr int kLargestSpacing = 60;

    CUserDefaultGridPropPage(const CGridRecord& record, LengthUnit unit, QWidget* parent = nullptr);
    ~CUserDefaultGridPropPage() override;

    void SetCancelling(bool cancelling) { m_cancelling = cancelling; }
    // Gives record the page's values when the user changed any of them.
    void FillRecord(CGridRecord& record) const;

signals:
    void Modified();

private:
    struct Spacing {
        QLineEdit* edit;
        CUpDown* spin;
        CCheckedEdit* checked = nullptr;
        int tenths = 1;
        bool changed = false;
    };
    void SetUpSpacing(Spacing& spacing, int tenths);
    void Take(Spacing& spacing, int tenths);

    std::unique_ptr<Ui::CUserDefaultGridPropPage> m_ui;
    LengthUnit m_unit;
    bool m_visible;
    bool m_snap;
    bool m_visibleChanged = false;
    bool m_snapChanged = false;
    Spacing m_horizontal;
    Spacing m_vertical;
    bool m_cancelling = false;
};
