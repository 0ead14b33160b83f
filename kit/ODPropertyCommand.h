// CODPropertyCommand (kind 4): sets a property under a mask on components and all their
// descendants. A font change makes the texts among them grow to fit (a symbol grows
// with its label). Undo restores every old property, or its absence, and every
// rectangle exactly.
#pragma once

#include "kit/ODCommand.h"
#include "kit/ODGeometrySnapshot.h"
#include "kit/ODProperty.h"

#include <memory>

class CODPropertyCommand : public CODCommand {
public:
    CODPropertyCommand(CODModel* model, std::vector<CODComponent*> components,
                       const CODProperty& property, unsigned mask = OD_MASK_ALL);

    int kind() const override { return OD_CMD_PROPERTY; }
    QString description() const override;
    const CODProperty& property() const { return *m_property; }
    unsigned mask() const { return m_mask; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    void saveOld(CODComponent* component);
    void refit(CODComponent* component);

    std::unique_ptr<CODProperty> m_property;
    unsigned m_mask;
    // Each touched component with a clone of its old property (null when it had none).
    std::vector<std::pair<CODComponent*, std::unique_ptr<CODProperty>>> m_old;
    CODGeometrySnapshot m_before;
};
