/*
 * Offers the server's fonts and keeps the user's choices in a private copy of the font record. A
 * choice in a list or the size box updates that copy, marks the part changed, redraws the sample
 * and emits Modified; a new font also rebuilds the sizes and styles through RefreshForFont. While
 * the page fills its own controls, m_refreshing keeps the handlers from taking this for user
 * input. Validate should come before FillRecord, which leaves out a size that is not valid without
 * a word.
 */
#include "app/dialogs/ComponentFontPage.h"

#include "app/Strings.h"
#include "app/UiSeam.h"
#include "kit/ODFontProperties.h"
#include "model/ServerFontMapping.h"
#include "model/UsableFonts.h"
#include "ui_ComponentFontPage.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

// The family and style roles share a number without clashing: one is used on the font list's
// items, the other on the style list's.
constexpr int kFamilyRole = Qt::UserRole;
constexpr int kTypeRole = Qt::UserRole + 1;
constexpr int kStyleRole = Qt::UserRole;

QString styleText(CoverFontStyle style) {
    switch (style) {
    case CoverFontStyle::BoldItalic:
        return Str(Ids::FontStyleBoldItalic);
    case CoverFontStyle::Bold:
        return Str(Ids::FontStyleBold);
    case CoverFontStyle::Italic:
        return Str(Ids::FontStyleItalic);
    case CoverFontStyle::Regular:
        break;
    }
    return Str(Ids::FontStyleRegular);
}

// Gives null when nothing is chosen, so callers test the result before they read the item's data.
QListWidgetItem* SelectedItem(const QListWidget* list) {
    QListWidgetItem* item = list->currentItem();
    return item != nullptr && item->isSelected() ? item : nullptr;
}

void addStyle(QListWidget* list, CoverFontStyle style) {
    auto* item = new QListWidgetItem(styleText(style), list);
    item->setData(kStyleRole, static_cast<int>(style));
}

} // namespace

CComponentFontPage::CComponentFontPage(const CComponentFontInfo& record,
                                       const CServerFontMapping& mapping,
                                       const CUsableFonts& usable, const CInstalledFonts& installed,
                                       CUiSeam& ui, QWidget* parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::CComponentFontPage>()), m_installed(installed),
      m_seam(ui), m_record(record) {
    m_ui->setupUi(this);
    m_ui->id1055->setText(Str(Ids::FontSample));
    if (m_record.color.isValid()) {
        // As on the page: a black text stays readable on a dark desktop.
        QPalette paper = m_ui->id1055->palette();
        paper.setColor(QPalette::Window, Qt::white);
        paper.setColor(QPalette::WindowText, m_record.color);
        m_ui->id1055->setPalette(paper);
        m_ui->id1055->setAutoFillBackground(true);
    }
    // Changes are counted from the opening of the page, whatever flags the record came with;
    // FillRecord relies on this.
    m_record.faceChanged = m_record.sizeChanged = m_record.styleChanged = false;
    FillFontList(mapping, usable);

    // No handler is connected yet; here the flag tells RefreshForFont that the page is opening, so
    // a mixed style stays unselected.
    m_refreshing = true;
    if (m_record.sameSize)
        m_ui->id1054->setEditText(QString::asprintf("%i", m_record.pointSize));
    if (m_record.sameFace) {
        // MatchFixedString ignores case, so a face that differs from the server name only in case
        // is still found.
        const auto found = m_ui->id1052->findItems(m_record.face, Qt::MatchFixedString);
        if (!found.isEmpty())
            m_ui->id1052->setCurrentItem(found.front());
    }
    // The record's own style fills the list in case its face is not among the fonts. When a font
    // is selected, RefreshForFont replaces this entry.
    addStyle(m_ui->id1058, m_record.style);
    if (m_record.sameStyle)
        m_ui->id1058->setCurrentRow(0);
    if (SelectedItem(m_ui->id1052) != nullptr)
        RefreshForFont();
    m_refreshing = false;
    ShowSample();

    // Selections, not current items: a list that gets the focus by Tab makes its first
    // item current without choosing it.
    connect(m_ui->id1052, &QListWidget::itemSelectionChanged, this, [this] {
        if (m_refreshing || SelectedItem(m_ui->id1052) == nullptr)
            return;
        m_record.faceChanged = true;
        RefreshForFont();
        ShowSample();
        emit Modified();
    });
    connect(m_ui->id1058, &QListWidget::itemSelectionChanged, this, [this] {
        const QListWidgetItem* item = SelectedItem(m_ui->id1058);
        if (m_refreshing || item == nullptr)
            return;
        m_record.style = static_cast<CoverFontStyle>(item->data(kStyleRole).toInt());
        m_record.styleChanged = true;
        ShowSample();
        emit Modified();
    });
    connect(m_ui->id1054, &QComboBox::currentTextChanged, this, [this] {
        if (m_refreshing)
            return;
        m_record.sizeChanged = true;
        // Text that is no valid size leaves the last good number in the record for the sample, yet
        // the size counts as changed, so Validate will stop on it.
        if (const std::optional<int> size = TypedSize())
            m_record.pointSize = *size;
        ShowSample();
        emit Modified();
    });
    // The signal covers the whole application, so FocusMoved has to sort out the moves that
    // concern this page.
    connect(qApp, &QApplication::focusChanged, this, &CComponentFontPage::FocusMoved);
    m_ui->alignmentLabel->hide();
    m_ui->alignment->hide();
    // activated comes only from a choice by the user, so the index set in ShowAlignment does not
    // count as one.
    connect(m_ui->alignment, &QComboBox::activated, this, [this] {
        m_alignmentChosen = true;
        emit Modified();
    });

    // With no usable font there is nothing to choose from, and the three controls are turned off
    // even in an editable sheet.
    const bool usableFonts = m_ui->id1052->count() > 0;
    for (QWidget* control :
         {static_cast<QWidget*>(m_ui->id1052), static_cast<QWidget*>(m_ui->id1058),
          static_cast<QWidget*>(m_ui->id1054)})
        control->setEnabled(usableFonts);
    setEnabled(m_record.enabled);
}

CComponentFontPage::~CComponentFontPage() {
    // QWidget's destructor moves the focus away from a shown page; by then this part of
    // the object is gone, so the application's focus signal must no longer reach it.
    disconnect(qApp, &QApplication::focusChanged, this, &CComponentFontPage::FocusMoved);
}

void CComponentFontPage::FillFontList(const CServerFontMapping& mapping,
                                      const CUsableFonts& usable) {
    // The item shows the server's name and carries the installed family and type in its data,
    // because the name sent to the server and the family drawn here can differ. Entries without a
    // usable font are left out.
    for (const CFontMappingEntry& entry : mapping.Entries()) {
        const CUsableFont* font = usable.Find(entry.face);
        if (font == nullptr)
            continue;
        auto* item = new QListWidgetItem(entry.serverName, m_ui->id1052);
        item->setData(kFamilyRole, font->family);
        item->setData(kTypeRole, static_cast<int>(font->type));
    }
}

// Rebuilds the size and style lists for the selected font. A font must be selected, since the item
// is used without a test.
void CComponentFontPage::RefreshForFont() {
    const QListWidgetItem* font = SelectedItem(m_ui->id1052);
    const QString family = font->data(kFamilyRole).toString();
    const bool scalable =
        static_cast<CoverFontType>(font->data(kTypeRole).toInt()) == CoverFontType::Scalable;
    // The old value says whether the page is opening and is put back at the end, so a call from
    // the constructor does not lift the guard too early.
    const bool initial = m_refreshing;
    m_refreshing = true;

    // Read before clear(), which would lose a size typed by the user.
    const QString sizeText = m_ui->id1054->currentText();
    m_ui->id1054->clear();
    // A scalable family needs no raster sizes, so the installed fonts are asked only for the
    // others.
    for (const CFontSizeChoice& size : coverFontSizeChoices(
             scalable, scalable ? std::vector<int>() : m_installed.RasterSizes(family),
             logicalDpiY()))
        m_ui->id1054->addItem(QString::asprintf("%d", size.points), size.height);
    const int sizeIndex = m_ui->id1054->findText(sizeText);
    m_ui->id1054->setCurrentIndex(sizeIndex);
    // A typed size the family does not list is kept as typed.
    m_ui->id1054->setEditText(sizeText);

    m_ui->id1058->clear();
    const CInstalledFonts::Faces faces = m_installed.FacesOf(family);
    for (CoverFontStyle style : coverStyleChoices(faces.regular, faces.bold, faces.italic))
        addStyle(m_ui->id1058, style);
    // On opening, a selection of mixed styles shows none of them.
    if (!initial || m_record.sameStyle) {
        // The first style is the fallback when the family lacks the current one. With Bold in
        // force and only Regular offered, row stays 0 and the record's style becomes Regular, so
        // the sample matches the list.
        int row = 0;
        for (int i = 0; i < m_ui->id1058->count(); ++i) {
            if (m_ui->id1058->item(i)->data(kStyleRole).toInt() == static_cast<int>(m_record.style))
                row = i;
        }
        if (m_ui->id1058->count() > 0) {
            m_ui->id1058->setCurrentRow(row);
            m_record.style =
                static_cast<CoverFontStyle>(m_ui->id1058->item(row)->data(kStyleRole).toInt());
        }
    }
    m_refreshing = initial;
}

// Draws from the selected font's family, or from the record's face while no font is chosen.
void CComponentFontPage::ShowSample() {
    const QListWidgetItem* font = SelectedItem(m_ui->id1052);
    QFont sample(font != nullptr ? font->data(kFamilyRole).toString() : m_record.face);
    // TypedSize is already in range; the clamp is for the record's own size, used when the box
    // holds no valid number. A stored 0 becomes 1, because setPointSize needs a value above zero.
    sample.setPointSize(
        qMax(1, qMin(TypedSize().value_or(m_record.pointSize), CODFontProperties::kMaxPointSize)));
    sample.setWeight(coverWeightOf(m_record.style) == CODFontProperties::kBold ? QFont::Bold
                                                                               : QFont::Normal);
    sample.setItalic(coverItalicOf(m_record.style));
    sample.setUnderline(m_record.underline);
    sample.setStrikeOut(m_record.strikeOut);
    m_ui->id1055->setFont(sample);
}

// Accepts whole numbers from 1 to kMaxPointSize, with spaces around them ignored: " 12 " gives 12,
// while "12.5", "0" and an empty box give none.
std::optional<int> CComponentFontPage::TypedSize() const {
    bool ok = false;
    const int size = m_ui->id1054->currentText().trimmed().toInt(&ok);
    if (!ok || size < 1 || size > CODFontProperties::kMaxPointSize)
        return std::nullopt;
    return size;
}

bool CComponentFontPage::Validate() {
    // A mixed size left alone needs no number: it is not applied.
    if (!m_record.sizeChanged || TypedSize())
        return true;
    m_seam.MessageBox(Str(Ids::MustHaveValidFontSize), MsgButtons::Ok, MsgIcon::Warning);
    m_ui->id1054->setFocus();
    return false;
}

// Complains only about an empty size box; a wrong number is left for Validate.
void CComponentFontPage::FocusMoved(QWidget* from, QWidget* to) {
    // Leaving the size box for another control of the page; leaving it for the sheet's
    // buttons is checked when OK or Apply is pressed, so Cancel never complains.
    const bool leftSizeBox = from == m_ui->id1054 || from == m_ui->id1054->lineEdit();
    if (!leftSizeBox || to == nullptr || !isAncestorOf(to) || to == m_ui->id1054->lineEdit() ||
        to == m_ui->id1054 || !m_ui->id1054->currentText().trimmed().isEmpty())
        return;
    // Waits until the focus change is finished, as a message box opened inside it would move the
    // focus again. With this page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this] {
        m_seam.MessageBox(Str(Ids::MustHaveValidFontSize), MsgButtons::Ok, MsgIcon::Warning);
        m_ui->id1054->setFocus();
    });
}

// Writes only the parts the user changed and leaves the record's other values and flags as the
// caller set them.
void CComponentFontPage::FillRecord(CComponentFontInfo& record) const {
    if (const QListWidgetItem* font = SelectedItem(m_ui->id1052); m_record.faceChanged && font) {
        record.face = font->text();
        record.faceChanged = true;
    }
    if (m_record.sizeChanged && TypedSize()) {
        record.pointSize = *TypedSize();
        record.sizeChanged = true;
    }
    if (m_record.styleChanged) {
        record.style = m_record.style;
        record.styleChanged = true;
    }
}

void CComponentFontPage::ShowAlignment(std::optional<TextAlignment> shared) {
    // The list holds the alignments in their order.
    m_ui->alignment->setCurrentIndex(shared ? static_cast<int>(*shared) : -1);
    m_ui->alignmentLabel->show();
    m_ui->alignment->show();
}

// Both tests are needed: the shared alignment is shown without being chosen, and index -1 stands
// for a mixed selection.
std::optional<TextAlignment> CComponentFontPage::ChosenAlignment() const {
    if (!m_alignmentChosen || m_ui->alignment->currentIndex() < 0)
        return std::nullopt;
    return static_cast<TextAlignment>(m_ui->alignment->currentIndex());
}
