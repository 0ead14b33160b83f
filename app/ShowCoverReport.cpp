/*
 * Walks the report's messages and picks the UI call by each one's kind; an empty report shows
 * nothing.
 */
#include "app/ShowCoverReport.h"

#include "app/ReportSystemError.h"
#include "app/UiSeam.h"
#include "model/CoverReport.h"

void ShowCoverReport(CUiSeam& ui, const CCoverReport& report) {
    for (const CCoverMessage& message : report.Messages()) {
        // There is no default case: a kind added to CCoverMessage shows nothing until it gets a
        // case here.
        switch (message.kind) {
        case CCoverMessage::Kind::Plain:
            ui.MessageBox(message.text, MsgButtons::Ok, MsgIcon::Warning);
            break;
        case CCoverMessage::Kind::Server:
            ui.ServerMessage(message.text, message.details);
            break;
        case CCoverMessage::Kind::System:
            ReportSystemError(ui, message.error, message.text, {});
            break;
        }
    }
}
