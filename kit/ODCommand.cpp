#include "kit/ODCommand.h"

#include "kit/ODComponent.h"
#include "kit/ODModel.h"

#include <QCoreApplication>

QString CODCommand::description() const {
    return QCoreApplication::translate("CODCommand", "Command %1").arg(kind());
}

QRect CODCommand::extent() const {
    QRect area;
    for (const CODComponent* c : m_components)
        area = area.united(c->paintExtent());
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
    const QRect before = extent();
    if (!(forward ? doExecute() : doUnexecute()))
        return false;
    m_executed = forward;
    if (m_model)
        m_model->notifyChanged(before.united(extent()));
    return true;
}

void CODCommand::undo() {
    if (m_executed)
        unexecute();
}

void CODCommand::redo() {
    if (!m_executed)
        execute();
}
