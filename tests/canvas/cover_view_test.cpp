// The cover page view: margin guides, zoom, grid, page size, the context menu request, the
// in-place editor, the characters a label refuses and what the window shows at 100 % and
// 200 %.
#include "CoverViewFixture.h"
#include "canvas/CanvasMessages.h"
#include "kit/ODFontProperties.h"
#include "kit/ODInsertCommand.h"
#include "kit/ODRectComponent.h"
#include "kit/ODTextComponent.h"
#include "kit/ODTransfer.h"
#include "model/FieldTag.h"
#include "model/RasterImage.h"
#include "model/render/CodePage.h"
#include "model/render/CoverPaper.h"

#include <QClipboard>
#include <QDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>

namespace {

using ViewTest = CoverViewFixture;

// The guides are not inset by one fixed margin. Below them Letter leaves 2200 - 2180 = 20 units
// and Legal 2800 - 2680 = 120, so a new page type needs its own numbers. changePageSize takes the
// type from the host, which is why it is set there first.
TEST_F(ViewTest, MarginGuidesFollowThePageType) {
    struct Case {
        CoverPageType pageType;
        QRect guides;
    };
    const Case cases[] = {
        {CoverPageType::Letter, odRect(40, 20, 1640, 2180)},
        {CoverPageType::Legal, odRect(40, 20, 1640, 2680)},
        {CoverPageType::A4, odRect(40, 20, 1592, 2217)},
    };
    for (const Case& c : cases) {
        host.pageType = c.pageType;
        viewport().changePageSize();
        EXPECT_EQ(viewport().marginGuides(), c.guides) << coverPageTypeNumber(c.pageType);
        EXPECT_EQ(viewport().printablePageBounds(), model.pageRect());
    }
}

// The picture is placed at y = 2300, below the 2200 units of a Letter page, and shows up once the
// page has grown to 2800. That needs the placement to be kept with its full rectangle while it
// lies off the page.
TEST_F(ViewTest, PageSizeKeepsThePictures) {
    auto bitmap = std::make_shared<CMonoBitmap>(40, 20);
    bitmap->fillRect(bitmap->rect(), true);
    ASSERT_TRUE(controller().execute(std::make_unique<CODInsertCommand>(
        &model, coverNewRasterImage(bitmap, QRect(100, 2300, 40, 20)))));
    auto background = std::make_shared<CMonoBitmap>(10, 10);
    // One black row of ten: stretched over the page it covers the top tenth, 280 units on Legal,
    // which the probe at y = 10 hits after the change.
    background->fillRect(QRect(0, 0, 10, 1), true);
    model.ShowBackground(background);
    // The insertion above has modified the model already. Clearing the flag makes the later check
    // speak for the change of paper alone.
    model.setModified(false);
    host.pageType = CoverPageType::Legal;
    viewport().changePageSize();
    EXPECT_EQ(model.pageSize(), QSize(1700, 2800));
    EXPECT_EQ(model.paperCode(), OD_PAPER_LEGAL);
    EXPECT_TRUE(model.isModified()) << "the new paper is a change to save";
    EXPECT_TRUE(model.HasBackgroundImage());
    EXPECT_TRUE(pageBlack(1000, 10));
    EXPECT_TRUE(pageBlack(110, 2310)); // below a Letter page's end
}

TEST_F(ViewTest, ZoomKeepsToItsRangeAndFitsTheWindow) {
    // Values next to both ends are refused and leave the zoom at 100, while 5 and 1500 themselves
    // are accepted below. A refused value is not pulled to the nearest limit.
    for (const int percent : {4, 1501, 0, -100})
        EXPECT_FALSE(viewport().zoom(percent)) << percent;
    EXPECT_EQ(viewport().magnificationX(), 100);
    for (const int percent : {5, 1500, 150}) {
        ASSERT_TRUE(viewport().zoom(percent));
        EXPECT_EQ(viewport().magnificationX(), percent);
        EXPECT_EQ(viewport().magnificationY(), percent);
    }

    // 1000 pixels of a 96-dpi screen at 100 %: 264 whole millimetres, 10.394 inches of
    // the 8.5-inch width: 122 %.
    viewport().setDpi(QSizeF(96, 96));
    viewport().zoom(100);
    viewport().setWindowSize(QSize(1000, 600));
    ASSERT_TRUE(viewport().zoomToFit(false));
    EXPECT_EQ(viewport().magnificationX(), 122);
    EXPECT_EQ(viewport().magnificationY(), 122);
    // 600 pixels high: 158 mm, 6.22 of 11 inches: 56 % of 100 %.
    viewport().zoom(100);
    ASSERT_TRUE(viewport().zoomToFit(true));
    // The fraction is cut, not rounded: 158 mm are 6.2205 inches, and divided by 11 that makes
    // 56.55 %, which rounding would turn into 57.
    EXPECT_EQ(viewport().magnificationY(), 56);
}

TEST_F(ViewTest, GridSpacingIsAppliedWithSnap) {
    viewport().setGridTenths({true, true, 0, 3});
    EXPECT_TRUE(viewport().isGridShown());
    EXPECT_TRUE(viewport().isSnapToGrid());
    EXPECT_DOUBLE_EQ(viewport().gridSpacingXInches(), 0.1); // below one tenth: one tenth
    EXPECT_DOUBLE_EQ(viewport().gridSpacingYInches(), 0.3);
    const CCoverGridTenths back = viewport().gridTenths();
    EXPECT_EQ(back.horizontal, 1);
    EXPECT_EQ(back.vertical, 3);
    viewport().setGridTenths({false, true, 23, 7});
    EXPECT_EQ(viewport().gridTenths().horizontal, 23);
    EXPECT_EQ(viewport().gridSpacingLogical(), QSize(460, 140));

    // A field dropped at (500, 500) lands on the nearest grid point.
    controller().insertField(QStringLiteral("sub"));
    click(QPoint(500, 500));
    // Across, 500 lies nearer to 460 than to 920; down, it lies between 420 and 560 and nearer to
    // the latter. The two axes are snapped apart, so the point can move left and down at once.
    EXPECT_EQ(last()->bounds().topLeft(), QPoint(460, 560));
    // The arrow keys step by the grid.
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Right);
    EXPECT_EQ(last()->bounds().topLeft(), QPoint(920, 560));
}

// The first argument of the signal is the global point for the menu, the second tells whether a
// component was hit. A hit also selects the component, so that commands from the menu have
// something to act on.
TEST_F(ViewTest, ARightClickAsksForTheMenuOfWhatItHit) {
    QSignalSpy spy(view.get(), &CTarnCoverView::contextMenuRequested);
    CODComponent* box = model.append(std::make_unique<CODRectComponent>(QRect(100, 100, 200, 100)));
    const auto rightClick = [&](QPoint logical) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, at(logical),
                                area()->mapToGlobal(at(logical)));
        QApplication::sendEvent(area(), &event);
    };
    rightClick(QPoint(600, 600));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_FALSE(spy.at(0).at(1).toBool()); // the canvas menu
    EXPECT_EQ(spy.at(0).at(0).toPoint(), area()->mapToGlobal(at(QPoint(600, 600))));
    rightClick(QPoint(150, 150));
    ASSERT_EQ(spy.size(), 2);
    EXPECT_TRUE(spy.at(1).at(1).toBool()); // the component menu, for what was hit
    EXPECT_TRUE(controller().selection().contains(box));
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(50, 50),
                          area()->mapToGlobal(QPoint(50, 50)));
    QApplication::sendEvent(area(), &key);
    ASSERT_EQ(spy.size(), 3);
    // A menu asked for by the keyboard does not follow the mouse. The position in the event, (50,
    // 50), is passed over and the menu goes to the area's corner at (1, 1).
    EXPECT_EQ(spy.at(2).at(0).toPoint(), area()->mapToGlobal(QPoint(1, 1)));
}

TEST_F(ViewTest, DoubleClickEditsALabelButNotAField) {
    auto label = std::make_unique<CODTextComponent>();
    label->create(QPoint(100, 100));
    CODComponent* text = model.append(std::move(label));
    CODComponent* field = model.append(coverNewFieldTag(QStringLiteral("Subject"), 0, {}));
    field->moveTo(QPoint(100, 400));
    // The field is tried first, at half its height and 10 units in from its left side. While no
    // edit is open, a wrongly started one shows at once in isEditingText.
    QTest::mouseDClick(area(), Qt::LeftButton, {},
                       at(QPoint(110, 400 + field->size().height() / 2)));
    EXPECT_FALSE(controller().isEditingText());
    QTest::mouseDClick(area(), Qt::LeftButton, {}, at(QPoint(110, 110)));
    ASSERT_TRUE(controller().isEditingText());
    EXPECT_EQ(controller().editedComponent(), text);
    QTest::keyClicks(view.get(), QStringLiteral("!"));
    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(static_cast<CODTextComponent*>(text)->text(), QStringLiteral("Text!"));
    EXPECT_TRUE(model.isModified());
}

// The tip QToolTip shows, or null.
QWidget* shownTip() {
    // QToolTip shows its text in a private widget class that has no public accessor, so it is
    // looked up by class name among the top-level widgets. Hidden ones are passed over, as Qt may
    // keep a tip that is no longer shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

TEST_F(ViewTest, TheEditRefusesKeysOutsideTheCodePageAndSaysWhyUnderTheLabel) {
    auto owned = std::make_unique<CODTextComponent>();
    owned->create(QPoint(100, 100));
    auto* label = static_cast<CODTextComponent*>(model.append(std::move(owned)));
    QTest::mouseDClick(area(), Qt::LeftButton, {}, at(QPoint(110, 110)));
    ASSERT_TRUE(controller().isEditingText());

    // The text of one key each; U+10000 comes as its two halves in one key.
    const struct {
        QString key;
        bool taken;
    } keys[] = {
        {QStringLiteral("\u202E"), false}, {QStringLiteral("e"), true},
        {QStringLiteral("v"), true},       {QStringLiteral("i"), true},
        {QStringLiteral("l"), true},       {QStringLiteral("\U00010000"), false},
        {QStringLiteral("\u4E2D"), false}, {QStringLiteral("\u00E9"), true},
        {QStringLiteral("\u20AC"), true},  {QStringLiteral("\u0153"), true},
    };
    QSignalSpy refused(&controller(), &CTarnCoverController::typedTextRefused);
    QString expected = label->text();
    // The euro sign and U+0153 are accepted although they lie above U+00FF, so the code page is
    // not plain Latin-1. A refused key leaves the edit open and the text as it was, and the keys
    // after it go on being added.
    for (const auto& k : keys) {
        const qsizetype before = refused.size();
        // Key_unknown leaves the text as the part of the event that counts. The surrogate pair
        // arrives as one key of two QChars and must raise one refusal, not two, which the count
        // before and after shows.
        QTest::sendKeyEvent(QTest::Click, view.get(), Qt::Key_unknown, k.key, Qt::NoModifier);
        if (k.taken)
            expected += k.key;
        EXPECT_EQ(controller().editText(), expected) << k.key.toStdString();
        ASSERT_EQ(refused.size(), before + (k.taken ? 0 : 1)) << k.key.toStdString();
        if (!k.taken) {
            EXPECT_EQ(refused.back().at(0).toString(), codePageProblem(k.key));
            EXPECT_EQ(QToolTip::text(), codePageProblem(k.key));
        }
    }
    // The reason stands just below the edit box.
    QTest::sendKeyEvent(QTest::Click, view.get(), Qt::Key_unknown, QStringLiteral("\u4E2D"),
                        Qt::NoModifier);
    const QRect box = viewport().logicalToWindow(controller().editPreview()->bounds());
    const QWidget* tip = shownTip();
    ASSERT_NE(tip, nullptr);
    // Qt shifts a tip away from the point it is given and keeps it on the screen, so the distance
    // is bounded at 40 pixels instead of being compared exactly.
    EXPECT_LE((tip->pos() - area()->mapToGlobal(box.bottomLeft())).manhattanLength(), 40);

    QTest::keyClick(view.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(label->text(), QStringLiteral("Textevil\u00E9\u20AC\u0153"));
    EXPECT_TRUE(host.shown.isEmpty()) << "no message box for a key";
}

TEST_F(ViewTest, TransferredTextsOutsideTheCodePageStayOffThePage) {
    // Another program's components: what the page cannot hold is left out and named.
    CODTextComponent foreign;
    foreign.setText(QStringLiteral("\u4E2D\u6587"));
    const std::unique_ptr<CODSymbolComponent> field =
        coverNewFieldTag(QStringLiteral("To \U00010000"), 0, {});
    // This label is packed into a group, so the check has to go down into the children to find it.
    // face is the other hidden case: its text is fine but its font name holds U+0100.
    CODComponent group;
    auto reversed = std::make_unique<CODTextComponent>();
    reversed->setText(QStringLiteral("\u202Eevil"));
    group.appendChild(std::move(reversed));
    group.fitToChildren();
    CODTextComponent face;
    face.setText(QStringLiteral("Face"));
    face.setProperty(coverFontProperty({QStringLiteral("\u0100 Sans"), 10, false, false}));
    CODTextComponent fine;
    fine.setText(QStringLiteral("Soci\u00E9t\u00E9 \u20AC"));
    // setMimeData hands its argument over to the clipboard, which then owns it, so the drop needs
    // a second object with the same content, owned by the test.
    const std::unique_ptr<QMimeData> mime(
        CODTransfer::toMimeData(QPoint(0, 0), {&foreign, field.get(), &group, &face, &fine}));
    // One message per refused component, in the order they were transferred. Of two foreign
    // characters the first is named, and the direction override is left out of the quoted text,
    // since printed it would turn the message round.
    const QStringList told = {
        CanvasMessages::CharacterRefused(QStringLiteral("\u4E2D\u6587"),
                                         codePageProblem(QStringLiteral("\u4E2D"))),
        CanvasMessages::CharacterRefused(QStringLiteral("To \U00010000"),
                                         codePageProblem(QStringLiteral("\U00010000"))),
        CanvasMessages::CharacterRefused(QStringLiteral("evil"),
                                         codePageProblem(QStringLiteral("\u202E"))),
        CanvasMessages::CharacterRefused(QStringLiteral("Face"),
                                         codePageProblem(QStringLiteral("\u0100"))),
    };

    QGuiApplication::clipboard()->setMimeData(
        CODTransfer::toMimeData(QPoint(0, 0), {&foreign, field.get(), &group, &face, &fine}));
    ASSERT_TRUE(controller().paste());
    // One bad component does not spoil the transfer: of five, the four with a problem are dropped
    // and the fifth goes in, so paste still counts as done.
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_EQ(static_cast<CODTextComponent*>(last())->text(), fine.text());
    EXPECT_EQ(host.shown, told);

    host.shown.clear();
    const QPointF dropAt(at(QPoint(600, 600)));
    // In Qt a drop is preceded by an enter event, where the target says whether it takes the data,
    // so the test sends both in that order.
    QDragEnterEvent enter(dropAt.toPoint(), Qt::CopyAction, mime.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(area(), &enter);
    QDropEvent drop(dropAt, Qt::CopyAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(area(), &drop);
    ASSERT_EQ(model.componentCount(), 2);
    EXPECT_EQ(last()->bounds().topLeft(), QPoint(600, 600));
    EXPECT_EQ(host.shown, told);

    // Nothing left to insert: nothing happens but the telling.
    const std::unique_ptr<QMimeData> allForeign(CODTransfer::toMimeData(QPoint(0, 0), {&foreign}));
    EXPECT_FALSE(controller().drop(allForeign.get(), at(QPoint(300, 300)), Qt::CopyAction));
    EXPECT_EQ(model.componentCount(), 2);
}

TEST_F(ViewTest, QtMouseEventsPlaceAndMoveAPicture) {
    QTemporaryDir dir;
    const QString path = writePicture(dir, QStringLiteral("logo.bmp"), blackPicture(100, 50));
    view->setFileChooser([&](QWidget*, const QString&) { return path; });
    // The Prepare Picture dialog comes first; its OK keeps the threshold.
    view->setPictureReviewer(&CTarnCoverView::reviewPicture);
    // The dialog runs its own event loop inside insertImage, so the key press has to be queued
    // beforehand; the timer fires once that loop is running.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, Qt::Key_Return);
    });
    view->insertImage();
    ASSERT_EQ(controller().tool(), ODTool::PlaceImage);
    EXPECT_EQ(area()->cursor().shape(), Qt::CrossCursor);
    qtClick(QPoint(200, 200));
    ASSERT_EQ(model.componentCount(), 1);
    EXPECT_EQ(last()->bounds(), QRect(200, 200, 100, 50));
    QTest::mousePress(area(), Qt::LeftButton, {}, at(QPoint(210, 210)));
    // Five moves from 230 to 310 take the pointer 100 units from the press at 210, and the picture
    // goes from x = 200 to 300. The events are built by hand so that they report the left button
    // as held.
    for (int x = 230; x <= 310; x += 20) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at(QPoint(x, 210))),
                         area()->mapToGlobal(QPointF(at(QPoint(x, 210)))), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(area(), &move);
    }
    QTest::mouseRelease(area(), Qt::LeftButton, {}, at(QPoint(310, 210)));
    EXPECT_EQ(last()->bounds(), QRect(300, 200, 100, 50));
    EXPECT_FALSE(pageBlack(205, 205));
    EXPECT_TRUE(pageBlack(305, 205));
    // Cancel in the file dialog changes nothing.
    view->setFileChooser([](QWidget*, const QString&) { return QString(); });
    view->insertBackgroundImage();
    EXPECT_FALSE(model.HasBackgroundImage());
    EXPECT_FALSE(host.shown.size());
}

// A file that cannot be used is refused with the reason and the types accepted, and the
// dialog opens again in its folder; the next time it opens there too.
TEST_F(ViewTest, ARefusedFileOpensTheDialogAgainInItsFolder) {
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.tif"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture\n");
    file.close();
    const QString logo = writePicture(dir, QStringLiteral("logo.bmp"), blackPicture(40, 20));
    // Taken in turn: the text file, then the good picture, and after that an empty path, which
    // stands for Cancel. One call of insertImage uses up the first two, so openedIn holds two
    // folders after it.
    QStringList answers{notes, logo};
    QStringList openedIn;
    view->setFileChooser([&](QWidget*, const QString& directory) {
        openedIn.append(directory);
        return answers.isEmpty() ? QString() : answers.takeFirst();
    });
    view->insertImage();
    ASSERT_EQ(openedIn.size(), 2);
    EXPECT_EQ(openedIn[1], QFileInfo(notes).absolutePath());
    ASSERT_EQ(host.shown.size(), 1);
    EXPECT_EQ(host.shown[0], CanvasMessages::PictureRefused(QStringLiteral("notes.tif"),
                                                            QStringLiteral("a text file"), false));
    ASSERT_NE(controller().pendingPicture(), nullptr);
    // Cancel ends it; the dialog remembers the folder.
    view->insertBackgroundImage();
    ASSERT_EQ(openedIn.size(), 3);
    EXPECT_EQ(openedIn[2], QFileInfo(logo).absolutePath());
}

// What the window shows

struct PixelTest : CoverViewFixture {
    PixelTest() {
        // At 96 dpi a unit is 0.48 pixels at 100 % and 0.96 at 200 %, so 900 × 700 pixels show
        // about 937 × 729 units at the larger zoom. The components and probes have to stay within
        // that.
        viewport().setDpi(QSizeF(96, 96));
        // Everything lies in what a 900 × 700 window shows at 200 %. The background: a
        // black band across the page at 500..600.
        auto background = std::make_shared<CMonoBitmap>(17, 22);
        background->fillRect(QRect(0, 5, 17, 1), true);
        model.ShowBackground(background);
        for (const QRect& r : {QRect(100, 100, 250, 150), QRect(450, 100, 200, 150)}) {
            auto bitmap = std::make_shared<CMonoBitmap>(30, 20);
            bitmap->fillRect(bitmap->rect(), true);
            EXPECT_TRUE(controller().execute(
                std::make_unique<CODInsertCommand>(&model, coverNewRasterImage(bitmap, r))));
        }
        const QPoint places[] = {{100, 300}, {100, 400}, {450, 400}};
        int row = 0;
        for (const char* tag : {"sub", "fnm", "tnm"}) {
            controller().insertField(QString::fromLatin1(tag));
            CODController& c = controller();
            const QPoint p = at(places[row++]);
            c.mousePress({p, ODButton::Left, ODButton::Left, {}});
            c.mouseRelease({p, ODButton::Left, ODButton::None, {}});
            fields.push_back(last());
        }
        controller().selection().clear();
    }
    QImage shot() {
        // Pending events are worked off first so that zoom, scroll and layout are settled. The
        // conversion to RGB32 lets pixels be compared with qRgb whatever format grab returns.
        QApplication::processEvents();
        return area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    QRgb pixel(const QImage& image, QPoint logical) { return image.pixel(at(logical)); }
    // Whether any pixel of the logical rectangle is dark.
    bool inked(const QImage& image, const QRect& logical) {
        const QRect r = viewport().logicalToWindow(logical).intersected(image.rect());
        // The limit of 100 lies below the guides' grey of 128, so a dash crossing the rectangle
        // does not count as ink. One dark pixel is enough, so the result does not hang on how a
        // font is drawn.
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(image.pixel(x, y)) < 100)
                    return true;
        return false;
    }
    std::vector<CODComponent*> fields;
};

TEST_F(PixelTest, ThePageShowsAtOneAndTwoHundredPercent) {
    for (const int percent : {100, 200}) {
        SCOPED_TRACE(percent);
        viewport().zoom(percent);
        viewport().setScrollPosition(QPoint(0, 0));
        const QImage image = shot();
        EXPECT_EQ(pixel(image, QPoint(750, 450)), qRgb(255, 255, 255)); // page
        EXPECT_EQ(pixel(image, QPoint(300, 200)), qRgb(0, 0, 0));       // first image
        EXPECT_EQ(pixel(image, QPoint(600, 150)), qRgb(0, 0, 0));       // second image
        EXPECT_EQ(pixel(image, QPoint(750, 550)), qRgb(0, 0, 0));       // the background
        // The margin guides are grey dashes: some of the line is grey, none of it black.
        int grey = 0;
        const int x = at(QPoint(CTarnCoverViewport::kGuideLeft, 0)).x();
        // The column runs down the left guide from y = 100 to 190, left of the pictures and above
        // the black band, so grey found there comes from the dashes.
        for (int y = at(QPoint(0, 100)).y(); y < at(QPoint(0, 190)).y(); ++y)
            grey += image.pixel(x, y) == qRgb(128, 128, 128);
        EXPECT_GT(grey, 3);
        // Every field's label is drawn inside its frame.
        for (const CODComponent* field : fields) {
            // inked cuts the rectangle to the image, so a field partly outside the window would be
            // judged by the rest of it; this makes sure that the whole frame is in the shot.
            ASSERT_TRUE(image.rect().contains(viewport().logicalToWindow(field->bounds())));
            EXPECT_TRUE(inked(image, field->bounds())) << field->name().toStdString();
            // Beside the label's text the field is white page.
            EXPECT_EQ(pixel(image, QPoint(odRight(field->bounds()) + 20, field->bounds().y() + 5)),
                      qRgb(255, 255, 255));
        }
    }
    // Page bounds off: no guides.
    viewport().zoom(100);
    viewport().setScrollPosition(QPoint(0, 0));
    controller().togglePageBounds();
    const QImage plain = shot();
    EXPECT_EQ(pixel(plain, QPoint(CTarnCoverViewport::kGuideLeft, 150)), qRgb(255, 255, 255));
}

} // namespace
