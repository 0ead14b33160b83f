// CLayoutCommands: the Layout and Align menus and the Align, Nudge and Structure bars on
// the canvas: the alignments with End-to-End, the order commands, grouping, nudging and
// the alignment of the text of labels and fields.
// Each is registered with the router with its handler and update rule.
#pragma once

class CCommandRouter;
class CTarnCoverView;

class CLayoutCommands {
public:
    CLayoutCommands(CCommandRouter& router, CTarnCoverView& view);
};
