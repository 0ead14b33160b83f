/*
 * Puts one text into each listed text component and enlarges its bounds where needed, recording
 * old texts and geometry for undo.
 */
#include "kit/ODTextCommand.h"

#include "kit/ODTextComponent.h"

#include <QCoreApplication>

CODTextCommand::CODTextCommand(CODModel* model, std::vector<CODComponent*> components, QString text)
    : CODCommand(model), m_text(std::move(text)) {
    setComponents(std::move(components));
}

QString CODTextCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Typing");
}

bool CODTextCommand::doExecute() {
    m_before = CODGeometrySnapshot(components());
    // A redo runs this method again and records afresh.
    m_oldTexts.clear();
    for (CODComponent* c : components()) {
        auto* text = dynamic_cast<CODTextComponent*>(c);
        // Other components get an empty placeholder, so that m_oldTexts[i] belongs to
        // components()[i].
        m_oldTexts.push_back(text ? text->text() : QString());
        if (!text)
            continue;
        text->setText(m_text);
        const QSize need = text->measuredSize();
        // Each axis grows on its own: bounds of 80 x 20 and a need of 60 x 35 give 80 x 35.
        text->setSize(qMax(need.width(), text->size().width()),
                      qMax(need.height(), text->size().height()));
    }
    return true;
}

bool CODTextCommand::doUnexecute() {
    // Last first, so that a text named twice ends with the text it had before the first.
    for (size_t i = components().size(); i-- > 0;)
        if (auto* text = dynamic_cast<CODTextComponent*>(components()[i]))
            text->setText(m_oldTexts[i]);
    m_before.restore();
    return true;
}
