/*
 * Connects the arranging commands to the canvas, pairing each action on the current selection with
 * the rule that enables it. Most go through the local add helper to RegisterCanvasCommand, with a
 * rule that answers yes or no. Text alignment registers with the router directly because it also
 * shows a check mark, and it changes the page by submitting a command to the model's command
 * processor. The handlers refer to the view and not to this object, so it is the view that has to
 * outlive them.
 */
#include "app/commands/LayoutCommands.h"

#include "app/commands/CanvasCommand.h"
#include "app/commands/CommandIds.h"
#include "canvas/TarnCoverController.h"
#include "canvas/TarnCoverView.h"
#include "kit/ODCommand.h"
#include "model/CoverModelHost.h"
#include "model/TarnCoverModel.h"
#include "model/TextJustify.h"

namespace {

// Layout > Text Alignment: enabled for a selection with labels or fields, the alignment
// they all share checked.
void RegisterTextAlignment(CCommandRouter& router, CTarnCoverView& view, int id,
                           TextAlignment alignment) {
    // Both functions look up the controller and the model at each call, so they follow whatever
    // the view holds at that time. Without either one the action does nothing and the rule
    // disables the command.
    router.Register(
        id,
        [&view, alignment] {
            CTarnCoverController* controller = view.coverController();
            CTarnCoverModel* model = controller ? controller->coverModel() : nullptr;
            if (model == nullptr)
                return;
            // A null command means there is nothing to change, and then nothing is submitted.
            // Otherwise ownership passes to the processor.
            if (std::unique_ptr<CODCommand> command =
                    coverTextAlignmentCommand(*model, controller->selection().components(),
                                              model->Host().Catalogue(), alignment))
                model->commandProcessor().submit(std::move(command));
        },
        [&view, alignment] {
            const CTarnCoverController* controller = view.coverController();
            const CTarnCoverModel* model = controller ? controller->coverModel() : nullptr;
            if (model == nullptr)
                return CCommandState{false};
            const std::vector<CODComponent*> tags =
                coverTextTags(controller->selection().components(), model->Host().Catalogue());
            // Enabling depends on the labels and fields found in the selection, not on its size.
            // With two left-aligned labels selected, all three alignments are enabled and only
            // Left is checked.
            return CCommandState{!tags.empty(), coverCommonTextAlignment(tags) == alignment};
        });
}

} // namespace

CLayoutCommands::CLayoutCommands(CCommandRouter& router, CTarnCoverView& view) {
    const auto add = [&router, &view](int id, CanvasRun run, CanvasRule enabled) {
        RegisterCanvasCommand(router, view, id, std::move(run), std::move(enabled));
    };
    const auto canAlign = [](const CTarnCoverController& c) { return c.selection().canAlign(); };
    const auto selected = [](const CTarnCoverController& c) { return !c.selection().empty(); };
    // Narrower than the rule above: something in the selection must also be movable before nudging
    // is offered.
    const auto movable = [](const CTarnCoverController& c) {
        return !c.selection().movable().empty();
    };

    const struct {
        int id;
        ODAlignment alignment;
    } alignments[] = {
        {Cmd::AlignTop, OD_ALIGN_TOP},
        {Cmd::AlignBottom, OD_ALIGN_BOTTOM},
        {Cmd::AlignLeft, OD_ALIGN_LEFT},
        {Cmd::AlignRight, OD_ALIGN_RIGHT},
        // The designer's Vertical and Horizontal are the kit's centre and middle.
        {Cmd::AlignVertical, OD_ALIGN_CENTRE},
        {Cmd::AlignHorizontal, OD_ALIGN_MIDDLE},
    };
    for (const auto& a : alignments) {
        // Copied out of the row, since the array is gone once the constructor returns and the
        // handler runs later.
        const ODAlignment alignment = a.alignment;
        add(
            a.id, [alignment](CTarnCoverController& c) { c.selection().align(alignment); },
            canAlign);
    }
    // Shares the rule of the alignments, but the controller carries it out rather than the
    // selection.
    add(
        Cmd::AlignEndToEnd, [](CTarnCoverController& c) { c.endToEnd(); }, canAlign);

    add(
        Cmd::LayoutDistributeHorizontally,
        [](CTarnCoverController& c) { c.selection().distribute(ODDistribution::Horizontal); },
        [](const CTarnCoverController& c) { return c.selection().canDistribute(); });
    add(
        Cmd::LayoutDistributeVertically,
        [](CTarnCoverController& c) { c.selection().distribute(ODDistribution::Vertical); },
        [](const CTarnCoverController& c) { return c.selection().canDistribute(); });
    const auto canMakeSameSize = [](const CTarnCoverController& c) {
        return c.selection().canMakeSameSize();
    };
    add(
        Cmd::LayoutMakeSameWidth,
        [](CTarnCoverController& c) { c.makeSameSize(ODDimension::Width); }, canMakeSameSize);
    add(
        Cmd::LayoutMakeSameHeight,
        [](CTarnCoverController& c) { c.makeSameSize(ODDimension::Height); }, canMakeSameSize);

    // The four order commands need only a non-empty selection, even one with nothing movable in
    // it.
    add(
        Cmd::OrderBringToFront, [](CTarnCoverController& c) { c.selection().bringToFront(); },
        selected);
    add(
        Cmd::OrderSendToBack, [](CTarnCoverController& c) { c.selection().sendToBack(); },
        selected);
    add(
        Cmd::OrderBringForward, [](CTarnCoverController& c) { c.selection().bringForward(); },
        selected);
    add(
        Cmd::OrderSendBackward, [](CTarnCoverController& c) { c.selection().sendBackward(); },
        selected);
    add(
        Cmd::Group, [](CTarnCoverController& c) { c.selection().group(); },
        [](const CTarnCoverController& c) { return c.selection().canGroup(); });
    add(
        Cmd::Ungroup, [](CTarnCoverController& c) { c.selection().ungroup(); },
        [](const CTarnCoverController& c) { return c.selection().canUngroup(); });

    // The steps are directions along the axes, with y growing downwards: NudgeUp calls nudge(0,
    // -1) and NudgeRight calls nudge(1, 0). How far one step reaches is up to the controller.
    const struct {
        int id, dx, dy;
    } nudges[] = {
        {Cmd::NudgeUp, 0, -1},
        {Cmd::NudgeDown, 0, 1},
        {Cmd::NudgeLeft, -1, 0},
        {Cmd::NudgeRight, 1, 0},
    };
    for (const auto& n : nudges) {
        const int dx = n.dx, dy = n.dy;
        add(
            n.id, [dx, dy](CTarnCoverController& c) { c.nudge(dx, dy); }, movable);
    }

    RegisterTextAlignment(router, view, Cmd::LayoutTextAlignLeft, TextAlignment::Left);
    RegisterTextAlignment(router, view, Cmd::LayoutTextAlignCenter, TextAlignment::Center);
    RegisterTextAlignment(router, view, Cmd::LayoutTextAlignRight, TextAlignment::Right);
}
