// An application's controller replaces the kit's hooks: the placement steps and the hooks
// after execute and undo (which see every command, an application's own kinds and those
// of the selection too); its viewport replaces a drawing layer and prints without the
// screen's.
#include "kit/ODAlignCommand.h"
#include "kit/ODFillProperties.h"
#include "kit/ODLineProperties.h"
#include "kit/ODTextComponent.h"
#include "kit_fixture.h"

#include <QImage>
#include <QPainter>

namespace {

// A command of the application's own, with its own kind number.
class CStampCommand : public CODCommand {
public:
    using CODCommand::CODCommand;
    int kind() const override { return 31; }

protected:
    bool doExecute() override { return true; }
    bool doUnexecute() override { return true; }
};

class CAppController : public CODController {
public:
    using CODController::CODController;
    std::vector<std::pair<char, int>> seen; // 'x' execute / 'u' undo, kind
    std::vector<QPoint> placedText;

protected:
    void placeText(QPoint windowPoint) override {
        placedText.push_back(windowPoint);
        setTool(ODTool::Select);
    }
    void afterExecute(CODCommand& command) override {
        seen.emplace_back('x', command.kind());
        CODController::afterExecute(command);
    }
    void afterUndo(CODCommand& command) override {
        seen.emplace_back('u', command.kind());
        CODController::afterUndo(command);
    }
};

class CAppViewport : public CODViewport {
public:
    int guides = 0;

protected:
    std::unique_ptr<CODController> createController() override {
        return std::make_unique<CAppController>(this);
    }
    void drawPageBounds(QPainter&, const QRect&) override {
        if (!isPrinting())
            ++guides;
    }
};

struct HooksFixture : ::testing::Test {
    HooksFixture() {
        viewport.setHost(&host);
        viewport.setModel(&model);
        viewport.setWindowSize(QSize(800, 600));
        viewport.initialUpdate();
        viewport.setScrollPosition(QPoint(0, 0));
    }
    CAppController& ctl() { return static_cast<CAppController&>(*viewport.controller()); }

    CODModel model;
    RecordingHost host;
    CAppViewport viewport;
};

TEST_F(HooksFixture, ReplacedHooksSeeEveryCommandAndPlacement) {
    ctl().setTool(ODTool::PlaceText);
    ctl().mouseRelease({QPoint(50, 60), ODButton::Left, ODButton::None, {}});
    EXPECT_EQ(ctl().placedText, (std::vector<QPoint>{QPoint(50, 60)}));
    EXPECT_EQ(model.componentCount(), 0); // the application's step placed nothing

    CODComponent* a = model.append(std::make_unique<CODRectComponent>(odRect(0, 0, 50, 50)));
    CODComponent* b = model.append(std::make_unique<CODRectComponent>(odRect(90, 90, 99, 99)));
    ctl().selection().select(a);
    ctl().selection().select(b, true);
    ASSERT_TRUE(ctl().selection().align(OD_ALIGN_LEFT));
    EXPECT_EQ(b->bounds().x(), 0);
    ASSERT_TRUE(ctl().nudge(1, 0));
    ASSERT_TRUE(ctl().execute(std::make_unique<CStampCommand>(&model)));
    ASSERT_TRUE(ctl().undo());
    ASSERT_TRUE(ctl().undo());
    ASSERT_TRUE(ctl().redo());
    EXPECT_EQ(ctl().seen, (std::vector<std::pair<char, int>>{{'x', OD_CMD_ALIGN},
                                                             {'x', OD_CMD_MOVE},
                                                             {'x', 31},
                                                             {'u', 31},
                                                             {'u', OD_CMD_MOVE},
                                                             {'x', OD_CMD_MOVE}}));
}

TEST_F(HooksFixture, ReplacedLayerAndPrinting) {
    CODRectComponent* r = static_cast<CODRectComponent*>(
        model.append(std::make_unique<CODRectComponent>(odRect(0, 0, 850, 1100))));
    r->setProperty(CODFillProperties(Qt::black, false));
    r->setProperty(CODLineProperties::none());
    ctl().selection().select(r);

    QImage screen(800, 600, QImage::Format_RGB32);
    {
        QPainter painter(&screen);
        viewport.paint(painter, screen.rect());
    }
    EXPECT_EQ(viewport.guides, 1);

    // A Letter page printed on 170 × 220 device pixels: the rectangle is its top-left
    // quarter; no grid, no handles, no page bounds.
    viewport.setGridShown(true);
    QImage paper(170, 220, QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        QPainter painter(&paper);
        viewport.print(painter, model.pageRect(), QRectF(0, 0, 170, 220));
    }
    EXPECT_EQ(viewport.guides, 1);
    EXPECT_EQ(paper.pixel(40, 50), qRgb(0, 0, 0));
    EXPECT_EQ(paper.pixel(84, 109), qRgb(0, 0, 0));
    EXPECT_EQ(paper.pixel(86, 111), qRgb(255, 255, 255));
    EXPECT_EQ(paper.pixel(130, 200), qRgb(255, 255, 255));
}

} // namespace
