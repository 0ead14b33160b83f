// CODSymbolComponent: a symbol, a component made of parts (its children) with connection
// ports. A symbol from a template (CODSymbolTemplates) is named after the template, has
// one port at its centre, and its first child is a CODTextComponent label showing the
// template's caption in the kit's default font; the symbol is as large as the label.
// The symbol draws nothing itself; its children draw it.
#pragma once

#include "kit/ODComponent.h"

#include <QPointF>
#include <vector>

class CODTextComponent;

class CODSymbolComponent : public CODComponent {
public:
    CODSymbolComponent() = default;

    // Null when the table holds no such template.
    static std::unique_ptr<CODSymbolComponent> fromTemplate(int templateId);

    std::unique_ptr<CODComponent> clone() const override;
    QString className() const override { return QStringLiteral("CODSymbolComponent"); }

    // The template the symbol was made from, 0 for none.
    int templateId() const { return m_templateId; }
    // The first child when it is a text, else null.
    CODTextComponent* label() const;

    // Ports as fractions of the bounds (0,0 top-left, 1,1 bottom-right).
    int portCount() const { return int(m_ports.size()); }
    QPoint portPosition(int index) const;
    void addPort(QPointF relative) { m_ports.push_back(relative); }

    void write(QDataStream& out) const override;
    bool read(QDataStream& in) override;

protected:
    CODSymbolComponent(const CODSymbolComponent&) = default;

private:
    int m_templateId = 0;
    std::vector<QPointF> m_ports;
};
