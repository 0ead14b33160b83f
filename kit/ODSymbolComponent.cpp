/*
 * Builds symbols from templates, places their ports and streams them. A template symbol is sized
 * from its caption, whose measurement is cached per template. Ports are stored as fractions of the
 * bounds, so they follow a move or resize without being updated.
 */
#include "kit/ODSymbolComponent.h"

#include "kit/ODFontProperties.h"
#include "kit/ODSymbolTemplates.h"
#include "kit/ODTextComponent.h"

#include <QDataStream>
#include <QFont>
#include <cmath>
#include <unordered_map>

namespace {

// A template's caption in the label's font, measured once per template and font: a page
// of thousands of fields would otherwise shape the same caption once for each of them.
QSize captionSize(int templateId, const CODTextComponent& label) {
    struct Measured {
        QFont font;
        QSize size;
    };
    // One cache per thread, so no lock is needed.
    thread_local std::unordered_map<int, Measured> measured;
    const QFont& font = label.drawingFont();
    Measured& entry = measured[templateId];
    // A new entry holds a default QSize, which is invalid, so the first visit measures; a
    // different font later replaces the entry.
    if (!entry.size.isValid() || entry.font != font)
        entry = {font, label.measuredSize()};
    return entry.size;
}

} // namespace

std::unique_ptr<CODSymbolComponent> CODSymbolComponent::fromTemplate(int templateId) {
    const ODSymbolTemplate* t = CODSymbolTemplates::find(templateId);
    if (!t)
        return nullptr;
    auto symbol = std::make_unique<CODSymbolComponent>();
    symbol->m_templateId = templateId;
    symbol->setName(QString::fromLatin1(t->symbolName));
    symbol->setProperty(CODFontProperties());
    auto label = std::make_unique<CODTextComponent>();
    label->setText(QString::fromLatin1(t->caption));
    // The text must be set by now, since it is what gets measured.
    const QSize size = captionSize(templateId, *label);
    label->setBounds(QRect(QPoint(0, 0), size));
    symbol->appendChild(std::move(label));
    symbol->setSize(size.width(), size.height());
    symbol->addPort(QPointF(0.5, 0.5));
    return symbol;
}

std::unique_ptr<CODComponent> CODSymbolComponent::clone() const {
    return std::unique_ptr<CODComponent>(new CODSymbolComponent(*this));
}

CODTextComponent* CODSymbolComponent::label() const {
    return dynamic_cast<CODTextComponent*>(child(0));
}

QPoint CODSymbolComponent::portPosition(int index) const {
    // at() throws for an index out of range, a negative one included, as the cast makes it huge.
    const QPointF p = m_ports.at(size_t(index));
    const QRect& b = bounds();
    // With x 10, width 101 and a port at 0.5, 50.5 rounds to 51 and the port lies at 61.
    return QPoint(b.x() + int(std::lround(p.x() * b.width())),
                  b.y() + int(std::lround(p.y() * b.height())));
}

void CODSymbolComponent::write(QDataStream& out) const {
    CODComponent::write(out);
    out << qint32(m_templateId) << quint32(m_ports.size());
    for (const QPointF& p : m_ports)
        out << p.x() << p.y();
}

bool CODSymbolComponent::read(QDataStream& in) {
    if (!CODComponent::read(in))
        return false;
    qint32 id = 0;
    quint32 count = 0;
    in >> id >> count;
    if (in.status() != QDataStream::Ok || count > 1024)
        return false;
    m_templateId = id;
    m_ports.clear();
    for (quint32 i = 0; i < count; ++i) {
        double x = 0, y = 0;
        in >> x >> y;
        // NaN needs its own test, since it compares false with 16. Ports may lie outside the
        // bounds, up to 16 times their size.
        if (!std::isfinite(x) || !std::isfinite(y) || qAbs(x) > 16 || qAbs(y) > 16)
            return false;
        m_ports.emplace_back(x, y);
    }
    // Numbers read past the end come back as 0 and pass the range test, so a cut-off port list
    // shows only in the status.
    return in.status() == QDataStream::Ok;
}
