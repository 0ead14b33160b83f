/*
 * Turns typed measures into a new extent for the selection, and holds the text of a single
 * component. Each keystroke goes through a CCheckedEdit to Accepts; when it passes, Typed works
 * out the extent and Take puts it in force and refreshes the other boxes. The extent in force,
 * m_extent, is the start for the next measure, so edits add up. The model is not changed here: the
 * owner collects the results with EditedText and EditedExtent, which give none when there is
 * nothing new.
 */
#include "app/dialogs/ComponentPosSizePage.h"

#include "app/Strings.h"
#include "app/dialogs/CheckedEdit.h"
#include "app/dialogs/CodePageInput.h"
#include "kit/ODTextComponent.h"
#include "model/ComponentSelection.h"
#include "ui_ComponentPosSizePage.h"

namespace {

bool isSize(GeometryMeasure which) {
    return which == GeometryMeasure::Width || which == GeometryMeasure::Height;
}

// A size of zero may be on its way to a small one ("0.05"): it is let stand without
// being taken, as long as no digit but zeros has been typed.
bool isZeroSoFar(const QString& text) {
    for (QChar c : text)
        if (c != u'0' && c != u'.')
            return false;
    return true;
}

int measureOf(const QRect& rect, GeometryMeasure which) {
    switch (which) {
    case GeometryMeasure::Left:
        return rect.x();
    case GeometryMeasure::Top:
        return rect.y();
    case GeometryMeasure::Width:
        return rect.width();
    case GeometryMeasure::Height:
        return rect.height();
    }
    return 0;
}

} // namespace

CComponentPosSizePage::CComponentPosSizePage(const CComponentSelection& selection,
                                             const QRect& page, bool editable, bool aspectLocked,
                                             CSheetLength length, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CComponentPosSizePage>()),
      m_length(std::move(length)), m_geometry(selection.Selection(), page),
      m_extent(m_geometry.Extent()),
      m_aspectLocked(aspectLocked), m_measures{{GeometryMeasure::Left, nullptr},
                                               {GeometryMeasure::Top, nullptr},
                                               {GeometryMeasure::Width, nullptr},
                                               {GeometryMeasure::Height, nullptr}} {
    m_ui->setupUi(this);
    m_measures[0].edit = m_ui->id1144;
    m_measures[1].edit = m_ui->id1145;
    m_measures[2].edit = m_ui->id1146;
    m_measures[3].edit = m_ui->id1147;
    // Place and size are enabled separately, so several components can be movable while their
    // width and height stay off.
    for (Measure& measure : m_measures)
        SetUpMeasure(measure, editable && (isSize(measure.which) ? m_geometry.CanSize()
                                                                 : m_geometry.CanMove()));
    for (QLabel* unit : {m_ui->id1138, m_ui->id1139, m_ui->id1148, m_ui->id1149})
        unit->setText(m_length.UnitName());

    CODComponent* single = selection.Single();
    const auto* text = dynamic_cast<const CODTextComponent*>(single);
    m_isText = text != nullptr;
    // Set before textChanged is connected, so the first text does not count as an edit.
    if (single != nullptr)
        m_ui->id1001->setPlainText(m_isText ? text->text() : single->typeText());
    m_ui->id1001->setEnabled(m_isText && editable);
    connect(m_ui->id1001, &QPlainTextEdit::textChanged, this, [this] {
        m_edited = true;
        emit Modified();
    });
}

CComponentPosSizePage::~CComponentPosSizePage() = default;

// The handlers keep a reference to measure, so it must be an element of m_measures, which lives as
// long as the page, and not a copy.
void CComponentPosSizePage::SetUpMeasure(Measure& measure, bool enabled) {
    measure.edit->setEnabled(enabled);
    measure.checked = new CCheckedEdit(
        measure.edit, [this, &measure](const QString& text) { return Accepts(measure, text); });
    // Goes through the checker rather than the line edit, so that this text is also the one a
    // refused keystroke returns to.
    measure.checked->SetText(m_length.Text(Value(measure.which)));
    connect(measure.checked, &CCheckedEdit::Accepted, this, [this, &measure](const QString& text) {
        if (std::optional<QRect> typed = Typed(measure.which, text))
            Take(measure.which, *typed);
    });
    // Leaving a measure that was not taken (empty, a sign, zeros) shows the one in force.
    connect(measure.edit, &QLineEdit::editingFinished, this, [this, &measure] {
        if (!Typed(measure.which, measure.edit->text()))
            measure.checked->SetText(m_length.Text(Value(measure.which)));
    });
}

// Gives the extent the text would lead to, or none when the text is no complete measure or a size
// of only zeros. An empty size box counts as zeros too.
std::optional<QRect> CComponentPosSizePage::Typed(GeometryMeasure which,
                                                  const QString& text) const {
    if (isSize(which) && isZeroSoFar(text))
        return std::nullopt;
    const std::optional<int> units = m_length.Units(text);
    if (!units)
        return std::nullopt;
    return m_geometry.Typed(m_extent, which, *units, m_aspectLocked);
}

// Unfinished text may stand, but Typed then gives none and nothing is taken. For a width typed as
// "0.05", the steps "0", "0." and "0.0" pass this way, and only the last digit is measured against
// the page and the smallest size.
bool CComponentPosSizePage::Accepts(const Measure& measure, const QString& text) const {
    if (CSheetLength::IsUnfinished(text) || (isSize(measure.which) && isZeroSoFar(text)))
        return true;
    const std::optional<QRect> typed = Typed(measure.which, text);
    // Text that cannot become a measure is refused without a tip; only geometry problems have a
    // reason to show.
    if (!typed)
        return false;
    const GeometryProblem problem = m_geometry.ProblemOf(*typed);
    if (problem == GeometryProblem::None)
        return true;
    ShowInputProblem(measure.edit, ProblemText(problem));
    return false;
}

// Puts the new extent in force. The typed box is left alone, since rewriting it would disturb the
// text under the cursor.
void CComponentPosSizePage::Take(GeometryMeasure typed, const QRect& extent) {
    const QRect before = m_extent;
    m_extent = extent;
    // A locked picture's other side followed the typed one: show it.
    for (Measure& measure : m_measures) {
        // Only boxes whose value differs from before are rewritten. SetText emits no Accepted, so
        // this does not lead back into Take.
        if (measure.which != typed && measureOf(before, measure.which) != Value(measure.which))
            measure.checked->SetText(m_length.Text(Value(measure.which)));
    }
    emit Modified();
}

int CComponentPosSizePage::Value(GeometryMeasure which) const {
    return measureOf(m_extent, which);
}

QString CComponentPosSizePage::ProblemText(GeometryProblem problem) const {
    if (problem == GeometryProblem::BelowSmallestSize)
        return StrF(Ids::MeasureBelowSmallest,
                    {m_length.Text(kSmallestComponentExtent), m_length.UnitName()});
    const QRect& page = m_geometry.Page();
    return StrF(Ids::MeasureOutsidePage,
                {m_length.Text(page.width()), m_length.Text(page.height()), m_length.UnitName()});
}

// Counts from the next typed measure on; the extent in force is not recalculated.
void CComponentPosSizePage::SetAspectLocked(bool locked) {
    m_aspectLocked = locked;
}

std::optional<QString> CComponentPosSizePage::EditedText() const {
    if (!m_isText || !m_edited)
        return std::nullopt;
    return m_ui->id1001->toPlainText();
}

// Compared with the extent at opening, so a measure typed and then typed back gives none.
std::optional<QRect> CComponentPosSizePage::EditedExtent() const {
    if (m_extent == m_geometry.Extent())
        return std::nullopt;
    return m_extent;
}
