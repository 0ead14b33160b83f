// The justification of a label's or a field's text, as the record's justify-type holds
// it (left, centre or right; fitted to its box or cut at it), kept on the component: the
// horizontal alignment is the one the kit draws the text with (210, on a label, or on a
// field's caption), and a justification that cuts is marked beside it (65547), so that a
// page is saved back as it was read. A component with neither is left and fitted, as
// every new one is.
#pragma once

#include <memory>
#include <optional>
#include <vector>

class CODCommand;
class CODComponent;
class CODModel;
class CTagCatalogue;

enum class TextAlignment { Left, Center, Right };

// The justify-type of a label or field.
int coverJustifyOf(const CODComponent& tag);
// Sets a label's or field's alignment and mark from a justify-type (an unknown one is
// left, fit).
void coverSetJustify(CODComponent& tag, int justify);
TextAlignment coverTextAlignmentOf(const CODComponent& tag);
// The kit's horizontal alignment value (210) of an alignment.
int coverAlignmentValue(TextAlignment alignment);

// The labels and fields among components and inside their groups, each once, in their
// order. The signature is left out: it is an area, with no text a fax shows.
std::vector<CODComponent*> coverTextTags(const std::vector<CODComponent*>& components,
                                         const CTagCatalogue& catalogue);
// The alignment every one of tags has; none when they differ or there are none.
std::optional<TextAlignment> coverCommonTextAlignment(const std::vector<CODComponent*>& tags);
// One undoable property change ("Text Alignment") giving the labels and fields among
// components the alignment (a field's caption with it), each keeping whether it fits or
// cuts; null when none of them would change.
std::unique_ptr<CODCommand> coverTextAlignmentCommand(CODModel& model,
                                                      const std::vector<CODComponent*>& components,
                                                      const CTagCatalogue& catalogue,
                                                      TextAlignment alignment);
