// The selection works on a model alone, with no viewport or controller: its operations
// are undoable commands of the model, a batch of changes says so once, and a component
// the model removes leaves it.
#include "kit/ODCommandProcessor.h"
#include "kit/ODModel.h"
#include "kit/ODRectComponent.h"
#include "kit/ODSelection.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

CODComponent* addRect(CODModel& model, const QRect& bounds) {
    return model.append(std::make_unique<CODRectComponent>(bounds));
}

} // namespace

TEST(Selection, OperatesOnTheModelWithoutAView) {
    CODModel model;
    CODComponent* anchor = addRect(model, QRect(100, 100, 50, 50));
    CODComponent* other = addRect(model, QRect(300, 400, 80, 20));
    CODSelection selection(&model);
    QSignalSpy changed(&selection, &CODSelection::changed);
    {
        CODSelection::Batch batch(selection);
        selection.select(anchor);
        selection.select(other, true);
    }
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(selection.align(OD_ALIGN_LEFT));
    EXPECT_EQ(other->bounds().left(), 100);
    ASSERT_TRUE(selection.makeSameSize(ODDimension::Width, true));
    EXPECT_EQ(other->bounds().width(), 50);
    ASSERT_TRUE(model.commandProcessor().undo());
    ASSERT_TRUE(model.commandProcessor().undo());
    EXPECT_EQ(other->bounds(), QRect(300, 400, 80, 20));

    changed.clear();
    ASSERT_TRUE(selection.deleteComponents());
    EXPECT_EQ(model.componentCount(), 0);
    EXPECT_TRUE(selection.empty());
    EXPECT_EQ(changed.count(), 1);
}
