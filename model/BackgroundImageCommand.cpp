/*
 * Execute and undo both go through Show and differ only in the property id they pass, which picks
 * one of the two bitmaps held by the carrier component.
 */
#include "model/BackgroundImageCommand.h"

#include "model/ImageBitmapProperty.h"
#include "model/TarnCoverModel.h"

#include <QCoreApplication>

CBackgroundImageCommand::CBackgroundImageCommand(CTarnCoverModel* model,
                                                 std::unique_ptr<CODComponent> carrier)
    : CODCommand(model), m_coverModel(model), m_carrier(std::move(carrier)) {
    // The base class gets a plain pointer for its component list; m_carrier keeps the ownership
    // for as long as the command lives.
    addComponent(m_carrier.get());
}

CBackgroundImageCommand::~CBackgroundImageCommand() = default;

QString CBackgroundImageCommand::description() const {
    return QString::asprintf("Background component Command: %d components",
                             int(components().size()));
}

QString CBackgroundImageCommand::actionName() const {
    return QCoreApplication::translate("CODCommand", "Background Image");
}

bool CBackgroundImageCommand::doExecute() {
    return Show(kPropImageBitmap);
}

bool CBackgroundImageCommand::doUnexecute() {
    return Show(kPropPreviousBackground);
}

// Without a model or a carrier nothing is shown and the step reports failure.
bool CBackgroundImageCommand::Show(int propertyId) {
    if (m_coverModel == nullptr || !m_carrier)
        return false;
    m_coverModel->ShowBackground(coverComponentBitmap(*m_carrier, propertyId));
    return true;
}

QRegion CBackgroundImageCommand::extent() const {
    return m_coverModel->pageRect();
}
