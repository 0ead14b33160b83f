/*
 * Sets one property on component trees and keeps what is needed to undo it: a clone of the old
 * property for each component visited, and a snapshot of the geometry. Execution saves a tree
 * before changing it, and for a font change then refits the texts and symbols in it. Undo restores
 * the properties first and the rectangles last.
 */
#include "kit/ODPropertyCommand.h"

#include "kit/ODComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"

#include <QCoreApplication>

CODPropertyCommand::CODPropertyCommand(CODModel* model, std::vector<CODComponent*> components,
                                       const CODProperty& property, unsigned mask)
    : CODCommand(model), m_property(property.clone()), m_mask(mask) {
    setComponents(std::move(components));
}

QString CODPropertyCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Properties");
}

void CODPropertyCommand::saveOld(CODComponent* component) {
    const CODProperty* old = component->property(m_property->id());
    // The null entry matters: it tells undo to remove the property rather than set one.
    m_old.emplace_back(component, old ? old->clone() : nullptr);
    for (int i = 0; i < component->childCount(); ++i)
        saveOld(component->child(i));
}

// Children go first, so a symbol measures its label after the label has been resized.
void CODPropertyCommand::refit(CODComponent* component) {
    for (int i = 0; i < component->childCount(); ++i)
        refit(component->child(i));
    if (auto* text = dynamic_cast<CODTextComponent*>(component)) {
        const QSize need = text->measuredSize();
        // The width only grows, while the height follows the measured text and may shrink.
        text->setSize(qMax(need.width(), text->size().width()), need.height());
    } else if (auto* symbol = dynamic_cast<CODSymbolComponent*>(component)) {
        if (CODTextComponent* label = symbol->label()) {
            const QRect grown = symbol->bounds().united(label->bounds());
            // The symbol's top-left corner stays put, so it extends only to the right and
            // downwards.
            symbol->setSize(odRight(grown) - symbol->bounds().x(),
                            odBottom(grown) - symbol->bounds().y());
        }
    }
}

bool CODPropertyCommand::doExecute() {
    // A redo runs this again and must not add to the entries of the previous run.
    m_old.clear();
    m_before = CODGeometrySnapshot(components());
    for (CODComponent* c : components()) {
        saveOld(c);
        c->setPropertyOnChildren(*m_property, m_mask);
        if (m_property->id() == OD_PROP_FONT)
            refit(c);
    }
    return true;
}

bool CODPropertyCommand::doUnexecute() {
    // Newest first: a component named twice (a symbol and, from a flattened selection,
    // its label again) was saved a second time after the first set; the first save,
    // restored last, holds its real old value.
    for (auto it = m_old.rbegin(); it != m_old.rend(); ++it) {
        auto& [component, old] = *it;
        if (old)
            component->setProperty(*old);
        else
            component->removeProperty(m_property->id());
    }
    // Refitting with the old font could not undo the growth, since refit() never narrows a text.
    m_before.restore();
    return true;
}
