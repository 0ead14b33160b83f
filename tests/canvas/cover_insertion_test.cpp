// Putting things on the cover page: field tags, text labels, pictures and the background,
// through the controller's event structs and through Qt's mouse events.
#include "CoverViewFixture.h"
#include "canvas/CanvasMessages.h"
#include "kit/ODEditProperties.h"
#include "kit/ODFontProperties.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/render/TagCatalogue.h"

#include <QFile>
#include <QtEndian>

namespace {

using Outcome = CTarnCoverController::PictureOutcome;

using InsertionTest = CoverViewFixture;

// Walks a field through the controller's placing sequence: insertField arms the symbol tool and
// cursor, the next click puts the field down with its top-left corner at that point, and the tool
// falls back to Select. The six cases share one model, so the component count grows from 1 to 6
// along the way.
TEST_F(InsertionTest, AFieldOfEveryGroupIsPlacedAtTheClick) {
    struct Case {
        const char* tag;
        const char* display;
        int type;
    };
    const Case cases[] = {
        {"sub", "Subject", kTagTypeReg},      {"std", "Date Sent", kTagTypeSys},
        {"fnm", "From Name", kTagTypeReg},    {"tnm", "To Name", kTagTypeReg},
        {"ucp", "Company name", kTagTypeInf}, {"tg1", "User Tag 1", kTagTypeReg},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        controller().insertField(QString::fromLatin1(c.tag));
        EXPECT_EQ(controller().tool(), ODTool::PlaceSymbol);
        EXPECT_EQ(controller().cursor(), ODCursor::Symbol);
        // The increment sits inside the point, so from here on row is the number of fields placed
        // so far. The first field goes to y = 60 and leaves row at 1, which sends it through
        // click; the second goes to y = 140 and takes qtClick.
        const QPoint point(100, 60 + 80 * row++);
        // Every other row through Qt's events, the rest through the controller's.
        if (row % 2)
            click(point);
        else
            qtClick(point);
        ASSERT_EQ(model.componentCount(), row);
        auto* field = dynamic_cast<CODSymbolComponent*>(last());
        ASSERT_NE(field, nullptr);
        const QString display = QString::fromLatin1(c.display);
        EXPECT_EQ(field->name(), display);
        EXPECT_EQ(field->stringValue(OD_PROP_NAME), display);
        EXPECT_EQ(field->intValue(kPropTagType), c.type);
        EXPECT_EQ(field->typeText(), CTagCatalogue::TagTypeDescription(c.type));
        ASSERT_NE(field->label(), nullptr);
        EXPECT_EQ(field->label()->text(), QLatin1Char('<') + display + QLatin1Char('>'));
        EXPECT_EQ(field->bounds().topLeft(), point);
        // The label is widened to the 20-unit raster from where it starts.
        EXPECT_EQ(field->size(), field->label()->size());
        // x is 100 here, whose remainder by 20 is 0, so the label's right edge has to be a
        // multiple of 20. The remainder is subtracted because the raster is counted from the start
        // of the label, not from 0.
        EXPECT_EQ((odRight(field->label()->bounds()) - point.x() % 20) % 20, 0);
        EXPECT_EQ(controller().tool(), ODTool::Select);
        EXPECT_EQ(controller().cursor(), ODCursor::Arrow);
    }
    EXPECT_TRUE(model.isModified());
    ASSERT_TRUE(controller().undo());
    EXPECT_EQ(model.componentCount(), row - 1);
}

TEST_F(InsertionTest, FieldLabelsAreWidenedToTheRaster) {
    struct Case {
        QRect bounds, widened;
    };
    // The expected corners come from rounding the right and bottom edges up to a multiple of 20
    // and then adding the remainder of the left and top edges. For the first case 185 goes up to
    // 200 and 50 leaves 10, giving 210; 61 goes up to 80 and 33 leaves 13, giving 93. Rounding the
    // width of 135 itself would give 140, not 160.
    const Case cases[] = {
        {odRect(50, 33, 185, 61), odRect(50, 33, 210, 93)}, // the 160 × 60 field
        {odRect(0, 0, 20, 20), odRect(0, 0, 20, 20)},
        {odRect(40, 60, 41, 61), odRect(40, 60, 60, 80)},
        {odRect(-5, 7, 30, 41), odRect(-5, 7, 35, 67)}, // the remainder keeps its sign
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTarnCoverController::widenedToRaster(c.bounds), c.widened) << c.bounds.x();
    EXPECT_EQ(CTarnCoverController::widenedToRaster(odRect(50, 33, 185, 61)).size(),
              QSize(160, 60));
}

// A tag without a display name is not refused: the click still places a field, but one that keeps
// the caption it was made with. Name and label differ even there, Client-ID with a hyphen and
// Client ID with a space.
TEST_F(InsertionTest, AnUnknownTagKeepsTheTemplatesCaption) {
    controller().insertField(QStringLiteral("zzz"));
    click(QPoint(200, 200));
    auto* field = dynamic_cast<CODSymbolComponent*>(last());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->name(), QStringLiteral("Client-ID"));
    EXPECT_EQ(field->label()->text(), QStringLiteral("Client ID"));
    EXPECT_EQ(field->property(OD_PROP_NAME), nullptr);
    EXPECT_FALSE(field->hasIntValue(kPropTagType));
    EXPECT_EQ(field->bounds().topLeft(), QPoint(200, 200));
}

TEST_F(InsertionTest, FieldsUseTheKitsFontAndLabelsTheSettings) {
    const CCoverTextDefaults settings{{QStringLiteral("Arial"), 14, true, true}, 20};
    controller().insertText(settings);
    EXPECT_EQ(controller().cursor(), ODCursor::Text);
    // The grid is set after insertText but before the click, so the snapping has to happen at
    // placement. Five tenths of an inch are 100 units, and (333, 217) goes to the nearest
    // multiples, 300 and 200.
    viewport().setGridTenths({false, true, 5, 5});
    click(QPoint(333, 217));
    auto* text = dynamic_cast<CODTextComponent*>(last());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), QStringLiteral("Text"));
    const CODFontProperties font = text->font();
    EXPECT_EQ(font.faceName(), QStringLiteral("Arial"));
    EXPECT_EQ(font.pointSize(), 14);
    EXPECT_EQ(font.weight(), CODFontProperties::kBold);
    EXPECT_TRUE(font.italic());
    // With -1 as the fallback a missing property fails the test; 0 has to be really stored on the
    // label.
    EXPECT_EQ(text->intValue(OD_PROP_HORZ_ALIGNMENT, -1), 0);
    EXPECT_EQ(text->intValue(OD_PROP_VERT_ALIGNMENT, -1), 0);
    // TextWidth 20 tenths: two inches long; snapped to the half-inch grid.
    EXPECT_EQ(text->bounds().width(), 400);
    EXPECT_EQ(text->bounds().topLeft(), QPoint(300, 200));
    EXPECT_EQ(controller().tool(), ODTool::Select);

    // A field inserted afterwards still takes Times New Roman 10 point.
    viewport().setGridTenths({false, false, 1, 1});
    controller().insertField(QStringLiteral("sub"));
    click(QPoint(100, 500));
    auto* field = dynamic_cast<CODSymbolComponent*>(last());
    ASSERT_NE(field, nullptr);
    for (const CODComponent* c : {static_cast<const CODComponent*>(field),
                                  static_cast<const CODComponent*>(field->label())}) {
        EXPECT_EQ(c->font().faceName(), QStringLiteral("Times New Roman"));
        EXPECT_EQ(c->font().pointSize(), 10);
        EXPECT_EQ(c->font().weight(), CODFontProperties::kRegular);
        EXPECT_FALSE(c->font().italic());
    }

    // A label clicked near the right edge stays inside the page with its full length.
    controller().insertText(settings);
    // Scrolled so that the click at x = 1600 can fall inside the window. From there 400 units
    // would run to 2000, past the page width of 1700, so the label is shifted left to start at
    // 1300 instead of being cut.
    viewport().setScrollPosition(QPoint(1000, 0));
    click(QPoint(1600, 300));
    EXPECT_EQ(odRight(last()->bounds()), 1700);
    EXPECT_EQ(last()->bounds().width(), 400);
}

// Pictures

struct PictureTest : CoverViewFixture {
    QTemporaryDir dir;
    QString picture(const char* name, const QImage& image) {
        const QString path = writePicture(dir, QString::fromLatin1(name), image);
        EXPECT_FALSE(path.isEmpty()) << name;
        return path;
    }
    // Inserts the file and places it with a click at a logical point.
    CODComponent* place(const QString& path, QPoint point) {
        EXPECT_EQ(controller().insertImage(path), Outcome::Taken);
        EXPECT_EQ(controller().tool(), ODTool::PlaceImage);
        EXPECT_EQ(controller().cursor(), ODCursor::Image);
        click(point);
        EXPECT_EQ(controller().tool(), ODTool::Select);
        EXPECT_EQ(controller().pendingPicture(), nullptr);
        return last();
    }
};

// Follows one picture through moving, sizing, deleting and undoing, and compares two views of it
// along the way: the bounds of its component and the pixels of the page surface. blackPicture has
// a white hole in its middle, so a probe at the centre shows that the content, and not just a
// filled frame, was drawn.
TEST_F(PictureTest, AnImageIsStampedMovedResizedDeletedAndUndone) {
    CODComponent* image = place(picture("logo.bmp", blackPicture(200, 100)), QPoint(100, 100));
    ASSERT_EQ(image->bounds(), QRect(100, 100, 200, 100));
    EXPECT_EQ(image->intValue(kPropAspectRatio), 1);
    EXPECT_FALSE(image->allows(OD_EDIT_STRETCH));
    EXPECT_TRUE(pageBlack(110, 110));
    EXPECT_FALSE(pageBlack(200, 150)); // the hole
    EXPECT_FALSE(pageBlack(350, 150));

    drag(QPoint(110, 110), QPoint(410, 110));
    ASSERT_EQ(image->bounds(), QRect(400, 100, 200, 100));
    EXPECT_FALSE(pageBlack(110, 110)) << "the old place is white again";
    EXPECT_TRUE(pageBlack(410, 110));

    // Only the corners size a picture whose proportions are locked.
    drag(QPoint(600, 200), QPoint(800, 300));
    // The bottom-right corner moves by 200 and 100 units, the picture's own proportions, so both
    // sides double: 200 × 100 becomes 400 × 200. The centre of the hole moves from (500, 150) to
    // (600, 200).
    ASSERT_EQ(image->bounds(), QRect(400, 100, 400, 200));
    EXPECT_TRUE(pageBlack(795, 295));
    EXPECT_FALSE(pageBlack(600, 200)); // the hole, stretched with the picture
    EXPECT_TRUE(pageBlack(700, 200));
    ASSERT_TRUE(controller().undo());
    EXPECT_EQ(image->bounds(), QRect(400, 100, 200, 100));
    EXPECT_FALSE(pageBlack(795, 295));
    EXPECT_TRUE(pageBlack(595, 195));
    ASSERT_TRUE(controller().redo());
    EXPECT_TRUE(pageBlack(795, 295));

    controller().selection().select(image);
    ASSERT_TRUE(controller().selection().deleteComponents());
    EXPECT_FALSE(pageBlack(795, 295));
    EXPECT_TRUE(model.PageSurface().Placements().empty());
    ASSERT_TRUE(controller().undo());
    EXPECT_TRUE(pageBlack(795, 295));
    ASSERT_TRUE(controller().redo());
    EXPECT_FALSE(pageBlack(795, 295));
}

// The first picture covers x from 100 to 299 and the second from 150 to 349, with their holes
// centred at 200 and 250. Drawing the second over the first by plain copying would punch its white
// hole into the black below, and (250, 150) would fail.
TEST_F(PictureTest, OverlappingImagesAreBothVisible) {
    const QString path = picture("logo.bmp", blackPicture(200, 100));
    place(path, QPoint(100, 100));
    place(path, QPoint(150, 100));
    // Each one's white hole lies on the other's black: AND keeps both black.
    EXPECT_TRUE(pageBlack(200, 150));
    EXPECT_TRUE(pageBlack(250, 150));
    EXPECT_FALSE(pageBlack(360, 150));
}

TEST_F(PictureTest, ALargePictureIsClampedToThePage) {
    struct Case {
        QSize picture;
        QPoint click;
        QRect placed;
    };
    // The side that runs out of room first sets the scale and the other follows. In the first case
    // 100 units are left up to the page width of 1700, a tenth of 1000, so 500 becomes 50; in the
    // second 400 are left up to 2200, and 500 × 1000 becomes 200 × 400.
    const Case cases[] = {
        {{1000, 500}, {1600, 100}, QRect(1600, 100, 100, 50)},
        {{500, 1000}, {1100, 1800}, QRect(1100, 1800, 200, 400)},
        // Clicked on the desk right of the page: at the page's edge, one unit wide.
        {{100, 100}, {1750, 100}, QRect(1699, 100, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click.x());
        viewport().setScrollPosition(c.click - QPoint(400, 300));
        const QString path =
            picture("big.bmp", blackPicture(c.picture.width(), c.picture.height()));
        EXPECT_EQ(place(path, c.click)->bounds(), c.placed);
    }
}

TEST_F(PictureTest, EveryColourPictureIsWhitenedOnThirtyTwoBits) {
    // Left half (200, 129, 129): white; right half (200, 128, 255): black.
    QImage truecolour(20, 10, QImage::Format_RGB32);
    QImage palette(20, 10, QImage::Format_Indexed8);
    // The second colour is the brighter one by qGray, 172 against 153, yet it must turn black. A
    // cut on brightness would swap the halves; what separates the two is a channel at 128 against
    // a lowest channel of 129.
    palette.setColorTable({qRgb(200, 129, 129), qRgb(200, 128, 255)});
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) {
            truecolour.setPixel(x, y, x < 10 ? qRgb(200, 129, 129) : qRgb(200, 128, 255));
            palette.setPixel(x, y, x < 10 ? 0 : 1);
        }
    const struct {
        const char* file;
        const QImage& image;
    } cases[] = {{"rgb24.bmp", truecolour}, {"palette8.bmp", palette}};
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const QPoint at(100, 100 + 50 * row++);
        CODComponent* image = place(picture(c.file, c.image), at);
        ASSERT_EQ(image->bounds().size(), QSize(20, 10));
        EXPECT_FALSE(pageBlack(at.x() + 5, at.y() + 5));
        EXPECT_TRUE(pageBlack(at.x() + 15, at.y() + 5));
    }
}

// Read by content whatever the name, and placed at the physical size the file declares
// (resampled to the page's 200 dpi): a fax page's 204 × 98 dpi and a 300 dpi scan; a
// picture without resolution tags one pixel per unit.
TEST_F(PictureTest, PicturesArePlacedAtTheirPhysicalSize) {
    const struct {
        const char* file;
        QSize placed;
    } cases[] = {
        {"fax_204x98.tif", {200, 200}}, {"scan_300dpi.png", {200, 100}}, {"png_named.tif", {13, 7}},
        {"colour.webp", {13, 7}},       {"colour.gif", {13, 7}},
    };
    int row = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The tallest picture is 200 units high, so steps of 250 keep them apart on the page. The
        // scan is the second row and starts at y = 350, which the pixel checks below count on.
        const QPoint at(100, 100 + 250 * row++);
        CODComponent* image =
            place(QStringLiteral(QUILLARD_TEST_DATA "/images/") + QString::fromLatin1(c.file), at);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->bounds(), QRect(at, c.placed));
        EXPECT_TRUE(host.shown.isEmpty());
    }
    // The scan's black top-left quarter, the fax page's dotted line across its middle.
    EXPECT_TRUE(pageBlack(100 + 95, 350 + 45));
    EXPECT_FALSE(pageBlack(100 + 105, 350 + 55));
    int dots = 0;
    // y = 200 is the middle of the fax page, which stands at 100 to 299. Scaling 204 columns to
    // 200 turns 51 dots into about 50, and resampling may drop or join a few, hence the tolerance
    // of 3.
    for (int x = 100; x < 300; ++x)
        dots += pageBlack(x, 200) ? 1 : 0;
    EXPECT_NEAR(dots, 51.0 * 200 / 204, 3);
}

// Four files are tried both as a picture and as the background, and after each refusal the
// controller must stand as if nothing had been asked: one message, the Select tool, nothing
// pending. The type has to come from the content, as the archive has no extension at all.
TEST_F(PictureTest, RefusedFilesLeaveNothingPending) {
    const auto write = [this](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString cutGif = write("anim.GIF", "GIF89a");
    const QString notes = write("notes.txt", "Dear customer,\nplease find attached\n");
    // The length is given because the last byte is 0: built from the literal alone, the array
    // would end before it.
    const QString archive = write("noextension", QByteArray("PK\x03\x04\x14\x00", 6));
    // A header that promises 60000 × 60000 pixels of 24 bits, and nothing behind it.
    QByteArray huge(54, '\0');
    huge[0] = 'B';
    huge[1] = 'M';
    // BMP stores its numbers little-endian whatever the host: the pixel offset 54, the 40-byte
    // info header, width, height, planes and bits. At 3 bytes a pixel the promised picture would
    // take 10.8 billion bytes, so the refusal has to come from the header.
    qToLittleEndian<quint32>(54, huge.data() + 10);
    qToLittleEndian<quint32>(40, huge.data() + 14);
    qToLittleEndian<qint32>(60000, huge.data() + 18);
    qToLittleEndian<qint32>(60000, huge.data() + 22);
    qToLittleEndian<quint16>(1, huge.data() + 26);
    qToLittleEndian<quint16>(24, huge.data() + 28);
    QFile hugeFile(dir.filePath(QStringLiteral("huge.bmp")));
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(huge);
    // hugeFile lives until the end of the test, so it is closed by hand; otherwise its 54 bytes
    // could still sit in the write buffer when the controller reads the file.
    hugeFile.close();

    struct Case {
        QString path;
        QString content; // what a refused file is; empty: a picture that cannot be read
        const char* reason;
    };
    const Case cases[] = {
        {cutGif, QString(), ""},
        {notes, QStringLiteral("a text file"), nullptr},
        {archive, QStringLiteral("a ZIP archive"), nullptr},
        {hugeFile.fileName(), QString(), "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.path));
        const QString name = QFileInfo(c.path).fileName();
        for (const bool background : {false, true}) {
            host.shown.clear();
            EXPECT_EQ(background ? controller().insertBackgroundImage(c.path)
                                 : controller().insertImage(c.path),
                      Outcome::Refused);
            ASSERT_EQ(host.shown.size(), 1);
            if (c.content.isEmpty())
                EXPECT_TRUE(host.shown[0].startsWith(QStringLiteral("The picture \"") + name +
                                                     QStringLiteral("\" cannot be inserted: ")) &&
                            host.shown[0].contains(QString::fromLatin1(c.reason)))
                    << qPrintable(host.shown[0]);
            else
                EXPECT_EQ(host.shown[0],
                          CanvasMessages::PictureRefused(name, c.content, background));
            EXPECT_EQ(controller().tool(), ODTool::Select);
            EXPECT_EQ(controller().pendingPicture(), nullptr);
            EXPECT_EQ(controller().pendingComponent(), nullptr);
            EXPECT_FALSE(model.HasBackgroundImage());
            EXPECT_EQ(host.waitDepth, 0);
        }
    }
    EXPECT_EQ(model.componentCount(), 0);
    EXPECT_FALSE(controller().canUndo());
}

TEST_F(PictureTest, AMetafileIsPlacedAtItsOwnSize) {
    const QString path = QStringLiteral(QUILLARD_TEST_DATA "/images/narrow_text.emf");
    ASSERT_EQ(controller().insertImage(path), Outcome::Taken);
    ASSERT_NE(controller().pendingComponent(), nullptr);
    click(QPoint(300, 300));
    CODComponent* metafile = last();
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(metafile->className(), QStringLiteral("CODMetafileComponent"));
    EXPECT_EQ(metafile->stringValue(kPropImageName), QStringLiteral("narrow_text"));
    EXPECT_EQ(metafile->bounds().topLeft(), QPoint(300, 300));
    EXPECT_GT(metafile->bounds().width(), 0);
    EXPECT_EQ(controller().tool(), ODTool::Select);
}

// 170 × 220 pixels cover the 1700 × 2200 page at ten units a pixel, with the hole at (850, 1100).
// Inserting and removing are separate undo steps: the first undo brings the background back, the
// second takes the insertion away.
TEST_F(PictureTest, TheBackgroundIsInsertedRemovedAndUndone) {
    EXPECT_FALSE(controller().canRemoveBackgroundImage());
    const QString path = picture("page.bmp", blackPicture(170, 220));
    // A picture waiting to be placed is not disturbed by the background.
    ASSERT_EQ(controller().insertImage(picture("logo.bmp", blackPicture(20, 20))), Outcome::Taken);
    ASSERT_EQ(controller().insertBackgroundImage(path), Outcome::Taken);
    EXPECT_NE(controller().pendingPicture(), nullptr);
    EXPECT_TRUE(controller().canRemoveBackgroundImage());
    // Stretched over the page: black but for the hole in the middle.
    EXPECT_TRUE(pageBlack(10, 10));
    EXPECT_TRUE(pageBlack(1690, 2190));
    EXPECT_FALSE(pageBlack(850, 1100));

    controller().removeBackgroundImage();
    EXPECT_FALSE(controller().canRemoveBackgroundImage());
    EXPECT_FALSE(pageBlack(10, 10));
    ASSERT_TRUE(controller().undo());
    EXPECT_TRUE(controller().canRemoveBackgroundImage());
    EXPECT_TRUE(pageBlack(10, 10));
    ASSERT_TRUE(controller().undo());
    EXPECT_FALSE(controller().canRemoveBackgroundImage());
    EXPECT_FALSE(pageBlack(10, 10));
    ASSERT_TRUE(controller().redo());
    EXPECT_TRUE(pageBlack(10, 10));

    // A metafile background is drawn onto the page as a picture like any other.
    ASSERT_EQ(controller().insertBackgroundImage(
                  QStringLiteral(QUILLARD_TEST_DATA "/images/narrow_text.emf")),
              Outcome::Taken);
    EXPECT_TRUE(controller().canRemoveBackgroundImage());
    EXPECT_FALSE(pageBlack(10, 10));
    EXPECT_NE(model.PageComponent(), nullptr);
    // The metafile replaced the picture, so one undo has to bring the earlier background back, not
    // leave the page without one.
    ASSERT_TRUE(controller().undo());
    EXPECT_TRUE(pageBlack(10, 10));
}

} // namespace
