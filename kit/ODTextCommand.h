// CODTextCommand (kind 3): gives text components a new text. A label grows to fit the
// new text and never shrinks (its extra width is the user's); undo restores text and
// bounds exactly. Components that are not texts are left alone.
#pragma once

#include "kit/ODCommand.h"
#include "kit/ODGeometrySnapshot.h"

#include <QString>

class CODTextCommand : public CODCommand {
public:
    CODTextCommand(CODModel* model, std::vector<CODComponent*> components, QString text);

    int kind() const override { return OD_CMD_TEXT; }
    QString description() const override;
    const QString& text() const { return m_text; }

protected:
    bool doExecute() override;
    bool doUnexecute() override;

private:
    QString m_text;
    std::vector<QString> m_oldTexts;
    CODGeometrySnapshot m_before;
};
