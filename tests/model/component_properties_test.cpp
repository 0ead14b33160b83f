/*
 * Checks how edits to the selected components of a cover page become one undoable command. A test
 * appends labels, fields or images to the model, gathers them in a CComponentSelection and
 * describes the wanted change in a CComponentPropertyEdits. From these coverPropertyCommand builds
 * a command, or returns null when nothing would change, and the model's command processor runs and
 * undoes it. Text alignment goes through a command function of its own, which picks the components
 * it applies to from the selection and the tag catalogue. Images also have a placement on the page
 * surface, which must follow their bounds.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "client/enums.h"
#include "kit/ODEditProperties.h"
#include "model/ComponentPropertyChange.h"
#include "model/ComponentSelection.h"
#include "model/ImageResetCommand.h"
#include "model/TextJustify.h"

#include <gtest/gtest.h>

namespace {

CCoverFont font(const char* face, int size, bool bold = false) {
    CCoverFont f;
    f.face = QString::fromLatin1(face);
    f.pointSize = size;
    f.bold = bold;
    return f;
}

class ComponentPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override { model.SetUpPage(true); }

    // The model takes over the component; the plain pointer handed back is only for looking at it,
    // and tests must not delete it.
    CODComponent* label(const char* face = "Arial", int size = 12) {
        return model.append(
            makeLabel(QStringLiteral("Label"), QRect(100, 100, 300, 60), font(face, size)));
    }
    CODComponent* field(const char* face = "Courier New", int size = 10) {
        return model.append(makeField(QStringLiteral("To Name"), 0x0a02, QRect(100, 300, 300, 60),
                                      font(face, size)));
    }
    // False also when there was no command to run, so asserting on this checks that the edits
    // amounted to a change.
    bool submit(const CComponentSelection& selection, const CComponentPropertyEdits& edits) {
        std::unique_ptr<CODCommand> command = coverPropertyCommand(model, selection, edits);
        return command && model.commandProcessor().submit(std::move(command));
    }

    // Must stand before the model, which is constructed from it.
    CCoverTestHost host;
    CTarnCoverModel model{host};
};

TEST_F(ComponentPropertiesTest, FlattenedSetNamesEachComponentOnce) {
    CODComponent* text = label();
    CODComponent* tag = field();
    // The field is listed twice and its caption not at all. Flattening drops the repeat and adds
    // the caption right after its field, which makes three entries out of these.
    CComponentSelection selection({text, tag, tag});
    ASSERT_EQ(selection.Flattened().size(), 3u); // label, symbol, the symbol's label
    EXPECT_EQ(selection.Flattened()[2], tag->child(0));
    // Null because two different components are selected; a field alone counts as single although
    // flattening it gives two.
    EXPECT_EQ(selection.Single(), nullptr);
    EXPECT_FALSE(selection.HasImage());
    EXPECT_EQ(CComponentSelection({tag}).Single(), tag);
}

TEST_F(ComponentPropertiesTest, FontInfoFlagsOverTheSelection) {
    // The flags are independent: each case changes one trait and expects only that flag to fall.
    // "Arial" and "arial" count as the same face, so the comparison ignores case.
    struct Case {
        const char* name;
        CCoverFont first, second;
        bool sameFace, sameSize, sameStyle;
    } cases[] = {
        {"alike", font("Arial", 12), font("arial", 12), true, true, true},
        {"faces differ", font("Arial", 12), font("Courier New", 12), false, true, true},
        {"sizes differ", font("Arial", 12), font("Arial", 14), true, false, true},
        {"styles differ", font("Arial", 12), font("Arial", 12, true), true, true, false},
    };
    for (const Case& c : cases) {
        auto first = makeLabel(QStringLiteral("a"), QRect(0, 0, 10, 10), c.first);
        auto second = makeLabel(QStringLiteral("b"), QRect(0, 0, 10, 10), c.second);
        const auto info = CComponentFontInfo::Collect({first.get(), second.get()}, true);
        ASSERT_TRUE(info) << c.name;
        // Where the selection is mixed, face and size are those of the first component, so they
        // mean something for the whole selection only while the matching flag is true.
        EXPECT_EQ(info->face, c.first.face) << c.name;
        EXPECT_EQ(info->pointSize, c.first.pointSize) << c.name;
        EXPECT_EQ(info->sameFace, c.sameFace) << c.name;
        EXPECT_EQ(info->sameSize, c.sameSize) << c.name;
        EXPECT_EQ(info->sameStyle, c.sameStyle) << c.name;
    }
    // A weight that is neither regular nor bold is no style the page can show.
    auto odd = makeLabel(QStringLiteral("a"), QRect(0, 0, 10, 10));
    // Set directly, because CCoverFont can only say bold or not and so cannot express a weight of
    // 600.
    odd->setProperty(CODFontProperties(QStringLiteral("Arial"), 10, 600, false));
    // The flag is false even for a single component, so it does not only mean that two styles
    // differ.
    EXPECT_FALSE(CComponentFontInfo::Collect({odd.get()}, true)->sameStyle);
    // An image has no font: no font info at all.
    CODComponent* image = placeImage(model, QRect(0, 0, 60, 40));
    EXPECT_FALSE(CComponentFontInfo::Collect({image}, true));
}

TEST_F(ComponentPropertiesTest, SizeChangedOnMixedFacesKeepsEachFaceInOneUndoStep) {
    CODComponent* text = label("Arial", 12);
    CODComponent* tag = field("Courier New", 10);
    CComponentSelection selection({text, tag});
    CComponentPropertyEdits edits;
    // Collected over the flattened selection, so that the field's caption counts too.
    edits.font = CComponentFontInfo::Collect(selection.Flattened(), true);
    ASSERT_FALSE(edits.font->sameFace);
    // The info still holds Arial, the face of the first component. Only sizeChanged is raised, so
    // the size alone is applied and the field keeps Courier New; without the separate flags every
    // component would end up in Arial.
    edits.font->pointSize = 20;
    edits.font->sizeChanged = true;
    ASSERT_TRUE(submit(selection, edits));

    for (CODComponent* c : selection.Flattened())
        EXPECT_EQ(c->font().pointSize(), 20);
    EXPECT_EQ(text->font().faceName().toStdString(), "Arial");
    EXPECT_EQ(tag->font().faceName().toStdString(), "Courier New");
    EXPECT_EQ(tag->child(0)->font().faceName().toStdString(), "Courier New");

    ASSERT_TRUE(model.commandProcessor().undo());
    // One undo empties the history: the three size changes were a single step, and appending the
    // components to the page was not recorded as a command.
    EXPECT_FALSE(model.commandProcessor().canUndo());
    EXPECT_EQ(text->font().pointSize(), 12);
    EXPECT_EQ(tag->font().pointSize(), 10);
    EXPECT_EQ(tag->child(0)->font().pointSize(), 10);
}

TEST_F(ComponentPropertiesTest, TextAndStyleTogether) {
    CODComponent* text = label();
    CComponentSelection selection({text});
    CComponentPropertyEdits edits;
    edits.text = QStringLiteral("Sales department");
    edits.font = CComponentFontInfo::Collect(selection.Flattened(), true);
    // The new value and its flag go together; the flag is what marks the style as edited.
    edits.font->style = CoverFontStyle::BoldItalic;
    edits.font->styleChanged = true;
    ASSERT_TRUE(submit(selection, edits));
    EXPECT_EQ(static_cast<CODTextComponent*>(text)->text().toStdString(), "Sales department");
    // Bold is weight 700 and regular is 400, the value that undo brings back below.
    EXPECT_EQ(text->font().weight(), 700);
    EXPECT_TRUE(text->font().italic());
    EXPECT_EQ(text->font().pointSize(), 12);
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(static_cast<CODTextComponent*>(text)->text().toStdString(), "Label");
    EXPECT_EQ(text->font().weight(), 400);
}

TEST_F(ComponentPropertiesTest, NothingChangedGivesNoCommand) {
    CODComponent* text = label();
    CODComponent* image = placeImage(model, QRect(400, 400, 60, 40));
    CComponentSelection selection({text, image});
    CComponentPropertyEdits edits;
    edits.font = CComponentFontInfo::Collect(selection.Flattened(), true);
    // Hands back the state the images already have. A lock value that differed would count as a
    // change and give a command.
    edits.aspectLocked = selection.AspectRatioLocked();
    EXPECT_EQ(coverPropertyCommand(model, selection, edits), nullptr);
    // The text of a selection of two is never set.
    edits.text = QStringLiteral("x");
    EXPECT_EQ(coverPropertyCommand(model, selection, edits), nullptr);
}

TEST_F(ComponentPropertiesTest, UnlockingLetsImagesStretch) {
    CODComponent* first = placeImage(model, QRect(100, 100, 60, 40));
    CODComponent* second = placeImage(model, QRect(300, 100, 60, 40));
    CComponentSelection selection({first, second});
    EXPECT_TRUE(selection.HasImage());
    EXPECT_TRUE(selection.AspectRatioLocked());
    // A placed image starts out locked, and the lock shows in two places: the kPropAspectRatio
    // value and the missing stretch permission. Both have to change together, here and on undo.
    EXPECT_FALSE(first->allows(OD_EDIT_STRETCH));

    CComponentPropertyEdits edits;
    edits.aspectLocked = false;
    ASSERT_TRUE(submit(selection, edits));
    for (CODComponent* image : {first, second}) {
        EXPECT_EQ(image->intValue(kPropAspectRatio), 0);
        EXPECT_TRUE(image->allows(OD_EDIT_STRETCH));
        EXPECT_TRUE(image->allows(OD_EDIT_MOVE)); // only the stretch bit changes
    }
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(first->intValue(kPropAspectRatio), 1);
    EXPECT_FALSE(first->allows(OD_EDIT_STRETCH));
}

TEST_F(ComponentPropertiesTest, ResetGivesTheBitmapsSizeAndMovesItsPlacement) {
    CODComponent* image =
        model.append(coverNewRasterImage(makePicture(300, 150), QRect(200, 400, 900, 120)));
    model.ImagesAdded({image});
    CComponentSelection selection({image});
    CComponentPropertyEdits edits;
    // The same as the image's present state, so the reset is the only edit.
    edits.aspectLocked = true;
    edits.reset = true;
    ASSERT_TRUE(submit(selection, edits));
    EXPECT_EQ(image->bounds(), QRect(200, 400, 300, 150)); // 1.5 x 0.75 in
    ASSERT_EQ(model.PageSurface().Placements().size(), 1u);
    // The surface keeps its own rectangle for each stamped image. If the command changed only the
    // component's bounds, the page would still show the picture at its old size.
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 300, 150));

    // Run at once, as Apply does, and reverted: the placement follows both ways.
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 900, 120));
    // Built after the undo, so it starts from the stretched bounds. It is executed and reverted by
    // hand and does not enter the processor's history.
    CImageResetCommand direct(&model, {image});
    ASSERT_TRUE(direct.execute());
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 300, 150));
    ASSERT_TRUE(direct.unexecute());
    EXPECT_EQ(image->bounds(), QRect(200, 400, 900, 120));
    EXPECT_EQ(model.PageSurface().Placements()[0].rect, QRect(200, 400, 900, 120));
}

} // namespace

namespace {

// The fixture is visible here because unnamed namespaces in one file are the same namespace.
TEST_F(ComponentPropertiesTest, TextAlignmentOfLabelsAndFieldsKeepsFitOrCutInOneUndoStep) {
    CODComponent* cut = label();
    // Right-aligned and cut, unlike the other texts, which start left-aligned and fitted.
    // Centering must replace only the alignment half: JUS_RCLIP becomes JUS_CCLIP, and JUS_LFIT
    // becomes JUS_CFIT.
    coverSetJustify(*cut, JUS_RCLIP);
    CODComponent* tag = field();
    CODComponent* image = placeImage(model, QRect(600, 600, 60, 40));
    // A group's labels and fields count; its picture is left alone, as is a selected
    // field's caption, which follows its field, and the signature, which has no text.
    auto group = std::make_unique<CODComponent>();
    group->appendChild(makeLabel(QStringLiteral("In a group"), QRect(100, 800, 300, 60)));
    CODComponent* grouped = model.append(std::move(group));
    CODComponent* signature = model.append(
        makeField(QStringLiteral("Signature"), kTagTypeReg, QRect(100, 1000, 300, 60)));
    const std::vector<CODComponent*> selection = {cut,   tag,     tag->child(0),
                                                  image, grouped, signature};
    const CTagCatalogue& catalogue = host.Catalogue();
    // The group is replaced by the label inside it, and the order of the selection is kept.
    EXPECT_EQ(coverTextTags(selection, catalogue),
              (std::vector<CODComponent*>{cut, tag, grouped->child(0)}));
    // No common value, since the first label is right-aligned and the other two are left-aligned.
    EXPECT_EQ(coverCommonTextAlignment(coverTextTags(selection, catalogue)), std::nullopt);

    std::unique_ptr<CODCommand> command =
        coverTextAlignmentCommand(model, selection, catalogue, TextAlignment::Center);
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(model.commandProcessor().submit(std::move(command)));
    EXPECT_EQ(coverJustifyOf(*cut), JUS_CCLIP);
    EXPECT_EQ(coverJustifyOf(*tag), JUS_CFIT);
    // The caption is not among the text tags above, yet it must be centered along with its field.
    EXPECT_EQ(tag->child(0)->intValue(OD_PROP_HORZ_ALIGNMENT), OD_ALIGN_CENTER);
    EXPECT_EQ(coverJustifyOf(*grouped->child(0)), JUS_CFIT);
    // Checks that the property is absent, not merely unchanged: an image must not gain an
    // alignment.
    EXPECT_FALSE(image->hasIntValue(OD_PROP_HORZ_ALIGNMENT));
    EXPECT_EQ(coverJustifyOf(*signature), JUS_LFIT);
    EXPECT_EQ(coverCommonTextAlignment(coverTextTags(selection, catalogue)), TextAlignment::Center);
    EXPECT_EQ(coverTextAlignmentCommand(model, selection, catalogue, TextAlignment::Center),
              nullptr)
        << "nothing left to change";

    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(coverJustifyOf(*cut), JUS_RCLIP);
    EXPECT_EQ(coverJustifyOf(*tag), JUS_LFIT);
    EXPECT_EQ(coverJustifyOf(*grouped->child(0)), JUS_LFIT);
    // The label, the field and the grouped label all came back with one undo, so nothing is left
    // in the history.
    EXPECT_FALSE(model.commandProcessor().canUndo());
}

} // namespace
