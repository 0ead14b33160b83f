// Shows what one of the cover model's operations reported, in its order, through the UI
// seam: plain messages in a warning box with OK, server messages in the server message
// dialog, system errors with the system's text for their code.
#pragma once

class CCoverReport;
class CUiSeam;

void ShowCoverReport(CUiSeam& ui, const CCoverReport& report);
