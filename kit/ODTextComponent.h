// CODTextComponent: a text of one or more lines (separated by line feeds) in the
// component's font (30), placed in its bounds by the alignment properties 210
// (horizontal: 0 left, 1 centre, 2 right) and 220 (vertical: 0 top, 1 middle, 2 bottom).
// A new text component holds the text "Text" and the kit's default font.
//
// The bounds are the user's: remeasure() fits them to the text, keeping the top-left
// corner; a label may be made wider than its text.
#pragma once

#include "kit/ODComponent.h"

#include <QFont>
#include <QStringList>

enum ODTextAlignment : int {
    OD_ALIGN_NEAR = 0,   // left, top
    OD_ALIGN_CENTER = 1, // centre, middle
    OD_ALIGN_FAR = 2,    // right, bottom
};

class CODTextComponent : public CODComponent {
public:
    CODTextComponent();

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CODTextComponent"); }

    const QString& text() const { return m_text; }
    // Changes the text only; call remeasure() to fit the bounds.
    void setText(const QString& text) { m_text = text; }
    QStringList lines() const;
    bool isMultiLine() const { return m_text.contains(QLatin1Char('\n')); }

    // Puts the top-left corner at point and measures the text.
    void create(QPoint topLeft);
    // Fits the bounds to the text in the current font, keeping the top-left corner.
    void remeasure();
    // The size the text needs in the current font, in logical units.
    QSize measuredSize() const;

    // The font the text is drawn in, in logical units (cached until the font changes).
    const QFont& drawingFont() const;
    // Glyphs may reach past the text's advance (italics, overhangs).
    QRect paintExtent() const override;

    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

protected:
    CODTextComponent(const CODTextComponent&) = default;
    void drawSelf(QPainter& painter) const override;
    void propertyChanged(int id) override;

private:
    QString m_text;
    mutable QFont m_font;
    mutable bool m_fontValid = false;
};
