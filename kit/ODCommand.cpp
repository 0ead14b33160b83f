/*
 * Runs a command forwards or backwards through one shared path, which refuses a repeat in the same
 * direction and reports the repaint area to the model.
 */
#include "kit/ODCommand.h"

#include "kit/ODComponent.h"
#include "kit/ODModel.h"

#include <QCoreApplication>
#include <cstddef>

QString CODCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Command %1").arg(kind());
}

QRegion CODCommand::extent() const {
    // Painted part by part, a region of many parts costs more than the rectangle around
    // them, and it takes longer to build.
    constexpr std::size_t kMostParts = 16;
    if (m_components.size() > kMostParts) {
        QRect around;
        for (const CODComponent* c : m_components)
            around |= c->paintExtent();
        return around;
    }
    QRegion area;
    for (const CODComponent* c : m_components)
        area |= c->paintExtent();
    return area;
}

bool CODCommand::execute() {
    return run(true);
}

bool CODCommand::unexecute() {
    return run(false);
}

bool CODCommand::run(bool forward) {
    if (m_executed == forward)
        return false;
    // Taken before the change, because afterwards the components report only their new places and
    // the old ones would not be repainted.
    const QRegion before = extent();
    if (!(forward ? doExecute() : doUnexecute()))
        return false;
    m_executed = forward;
    if (m_model)
        for (const QRect& part : before | extent())
            m_model->notifyChanged(part);
    return true;
}

// Called by Qt's stack; when the processor has already run unexecute(), the flag is false and this
// does nothing.
void CODCommand::undo() {
    if (m_executed)
        unexecute();
}

void CODCommand::redo() {
    if (!m_executed)
        execute();
}
