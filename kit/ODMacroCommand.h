// CODMacroCommand (kind 21): several commands run as one undo step, executed in order and
// undone in reverse. When one fails, those already run are undone and the macro fails.
// Hooks see the macro; they reach its parts through command().
#pragma once

#include "kit/ODCommand.h"

#include <memory>

class CODMacroCommand : public CODCommand {
public:
    explicit CODMacroCommand(CODModel* model, QString description = QString());
    ~CODMacroCommand() override;

    void add(std::unique_ptr<CODCommand> command);
    int commandCount() const { return int(m_commands.size()); }
    CODCommand* command(int index) const { return m_commands.at(size_t(index)).get(); }

    int kind() const override { return OD_CMD_MACRO; }
    QString description() const override;

protected:
    bool doExecute() override;
    bool doUnexecute() override;
    QRegion extent() const override;

private:
    QString m_description;
    std::vector<std::unique_ptr<CODCommand>> m_commands;
};
