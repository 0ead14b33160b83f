/*
 * Checks that a cover page survives the way from canvas to disk and back, and what a save or load
 * does when something stands in its way. CoverModelTest gives a test a scratch host and a model
 * bound to it: components are appended, Save writes a directory named after the page with an
 * object file and numbered TIFF images, and host.Show turns the outcome into a bool while
 * gathering messages in host.shown. GoldenPageTest adds a fixed page, saved in SetUp, and a second
 * model that loads it from the same directory. SetUpPage runs on a model before anything is placed
 * on it.
 */
#include "CoverCanvas.h"
#include "CoverTestHost.h"
#include "kit/ODFontProperties.h"
#include "kit/ODSymbolComponent.h"
#include "model/BackgroundImageCommand.h"
#include "model/CoverMessages.h"
#include "model/ImageBitmapProperty.h"
#include "model/PageComponent.h"
#include "model/render/CoverImages.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <tiffio.h>

namespace {

class CoverModelTest : public ::testing::Test {
protected:
    CoverModelTest() : model(host) { model.SetUpPage(true); }

    // The name serves twice, as directory and as file: "Golden" gives Golden/Golden.cvr below the
    // cover directory. The directory is read from the host at the call, so a test that moves
    // host.coverDirectory gets the new place.
    QString coverFile(const QString& name) const {
        return host.coverDirectory + QLatin1Char('/') + name + QLatin1Char('/') + name +
               QStringLiteral(".cvr");
    }
    // The object file with the scratch cover page directory replaced by @COVERS@.
    QByteArray savedText(const QString& name) const {
        // The record holds full paths, and the scratch part differs from run to run; left in, it
        // would keep the text from ever matching a fixed golden file.
        return readAll(coverFile(name)).replace(host.coverDirectory.toUtf8(), "@COVERS@");
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure ends
    // only this helper: it is recorded, but the caller runs on.
    void setBackground(CBitmapRef picture) {
        ASSERT_TRUE(
            model.commandProcessor().submit(newBackgroundCommand(model, std::move(picture))));
    }
    // The page of the golden file: labels, fields, a signature, two images (one in a
    // group), a background.
    void buildGoldenPage() {
        // The golden file and the load tests below spell out what is built here, grid included. A
        // changed value, or another order of appending, needs those changed as well.
        host.grid = {true, false, 0.5, 0.2};
        model.append(makeLabel(QStringLiteral("Hello\nWorld"), QRect(100, 200, 400, 50),
                               {QStringLiteral("Arial"), 12, true, false}));
        model.append(makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(600, 200, 300, 60),
                               {QStringLiteral("Courier New"), 14, false, true}));
        // The odd width is deliberate input for the rounding: 201 becomes 208 in the TIFF file and
        // 202 in the bounds after loading.
        placeImage(model, QRect(100, 1000, 201, 100));
        // The group itself does not come back from a file. Its label and its image load as two
        // components of the page, which is why the load tests count eight components and find no
        // group.
        auto group = std::make_unique<CODComponent>();
        group->appendChild(makeLabel(QStringLiteral("In group"), QRect(300, 1400, 300, 40)));
        group->appendChild(coverNewRasterImage(makePicture(30, 30), QRect(700, 1400, 150, 150)));
        group->fitToChildren();
        // ImagesAdded is told of the group, not of the image inside it. append has taken over
        // ownership by then, so the pointer it returns is the one to use.
        model.ImagesAdded({model.append(std::move(group))});
        model.append(
            makeField(QStringLiteral("Total Pages"), kTagTypeSys, QRect(1200, 200, 301, 41)));
        std::unique_ptr<CODSymbolComponent> sig = CODSymbolComponent::fromTemplate(201);
        sig->setName(QStringLiteral("Signature"));
        sig->setBounds(QRect(1000, 1800, 400, 100));
        model.append(std::move(sig));
        model.append(makeLabel(QStringLiteral("Fax"), QRect(100, 300, 200, 40),
                               {QStringLiteral("Times New Roman"), 18, true, true}));
        setBackground(makePicture(100, 100));
    }

    // The model is constructed with the host, and members are built in the order declared and
    // destroyed in reverse. Declared the other way round, the model would be given a host that
    // does not exist yet.
    CCoverTestHost host;
    CTarnCoverModel model;
};

// Gives 0 both for a file that cannot be opened and for a tag that is absent, so a missing image
// shows up as a wrong size instead of a crash. Use it only for tags libtiff returns through a
// uint32_t pointer, such as width and length.
uint32_t tiffTag(const QString& path, ttag_t tag) {
    TIFF* tif = TIFFOpen(QFile::encodeName(path).constData(), "r");
    uint32_t value = 0;
    if (tif != nullptr) {
        TIFFGetField(tif, tag, &value);
        TIFFClose(tif);
    }
    return value;
}

// The golden page saved locally as "Golden", and a fresh canvas of its own host to load
// it into.
class GoldenPageTest : public CoverModelTest {
protected:
    GoldenPageTest() : loaded(otherHost) {
        // Both hosts point at one cover directory, so loaded can open what model saved. The rest
        // of their state, such as shown messages and grid, stays separate.
        otherHost.coverDirectory = host.coverDirectory;
        loaded.SetUpPage(true);
    }
    // The save stands here and not in the constructor because the ASSERT macros need a function
    // that returns void. The constructor has run by now, so both models are set up.
    void SetUp() override {
        buildGoldenPage();
        ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Golden"), QStringLiteral("Round trip"),
                                         host.grid, host.Local())));
        // Without this stop, a golden file that could not be read would look like a fault of the
        // save.
        ASSERT_FALSE(expected.isEmpty());
    }

    const QByteArray expected =
        readAll(QStringLiteral(QUILLARD_TEST_DATA "/cover/golden/Golden.cvr"));
    CCoverTestHost otherHost;
    CTarnCoverModel loaded;
};

TEST_F(GoldenPageTest, SavesByteForByte) {
    EXPECT_TRUE(host.shown.isEmpty()) << host.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(model.isModified());
    EXPECT_TRUE(model.TagComponents().empty());
    // Compared as std::string, so that gtest prints readable lines when the two differ.
    EXPECT_EQ(savedText(QStringLiteral("Golden")).toStdString(), expected.toStdString());
}

TEST_F(GoldenPageTest, WritesEachImageAtItsSizeAndNoTemporaryFiles) {
    const QString dir = host.coverDirectory + QStringLiteral("/Golden/");
    struct Size {
        // Widths are rounded up to a multiple of 8 and heights kept: 201 becomes 26 * 8 = 208, 150
        // becomes 19 * 8 = 152, and the page's 1700 becomes 213 * 8 = 1704. The numbers follow the
        // page's images first, the grouped one included, and the background comes last as Image3.
        const char* file;
        uint32_t width, height;
    } sizes[] = {{"Image1.tif", 208, 100}, {"Image2.tif", 152, 150}, {"Image3.tif", 1704, 2200}};
    for (const Size& s : sizes) {
        EXPECT_EQ(tiffTag(dir + QLatin1String(s.file), TIFFTAG_IMAGEWIDTH), s.width) << s.file;
        EXPECT_EQ(tiffTag(dir + QLatin1String(s.file), TIFFTAG_IMAGELENGTH), s.height) << s.file;
    }
    // Three images and the object file; a temporary file left behind would make it five.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 4);
}

TEST_F(CoverModelTest, TheBackgroundFileHasThePagesSize) {
    const struct {
        int pageType;
        uint32_t width, height;
    } cases[] = {{1, 1704, 2200}, {2, 1704, 2800}, {3, 1656, 2338}};
    for (const auto& c : cases) {
        host.pageType = coverPageTypeFromNumber(c.pageType);
        // The page type has to be set on the host before this call, since the model takes its page
        // size from there. The background is set afterwards, because it is written at the size of
        // the page.
        model.SetUpPage(true);
        setBackground(makePicture(100, 100));
        const QString name = QStringLiteral("Page%1").arg(c.pageType);
        ASSERT_TRUE(host.Show(model.Save(name, QString(), host.grid, host.Local()))) << c.pageType;
        // With no other image on the page the background gets the first number. A page name of its
        // own for each type keeps the three saves in separate directories.
        const QString file =
            host.coverDirectory + QLatin1Char('/') + name + QStringLiteral("/Image1.tif");
        EXPECT_EQ(tiffTag(file, TIFFTAG_IMAGEWIDTH), c.width) << c.pageType;
        EXPECT_EQ(tiffTag(file, TIFFTAG_IMAGELENGTH), c.height) << c.pageType;
    }
}

TEST_F(GoldenPageTest, LoadedIntoAFreshCanvasItIsTheSamePage) {
    CCoverLoaded page;
    ASSERT_TRUE(otherHost.Show(loaded.Load(QStringLiteral("Golden"), otherHost.Local(), &page)));
    EXPECT_TRUE(otherHost.shown.isEmpty()) << otherHost.shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(page.grid, (CCoverGrid{true, false, 0.5, 0.2}));
    EXPECT_EQ(page.description, QStringLiteral("Round trip"));
    // The order is that of the loaded canvas, not of buildGoldenPage: the signature is 0, the tags
    // are 1 to 5, the images 6 and 7. The background is no component and is not counted.
    ASSERT_EQ(loaded.componentCount(), 8); // the signature, five tags, two images

    EXPECT_EQ(loaded.component(0)->name(), QStringLiteral("Signature"));
    EXPECT_EQ(loaded.component(0)->bounds(), QRect(1000, 1800, 400, 100));
    const auto* hello = dynamic_cast<const CODTextComponent*>(loaded.component(1));
    ASSERT_NE(hello, nullptr);
    // The line break of the label does not survive the file: "Hello\nWorld" comes back with a
    // space in its place.
    EXPECT_EQ(hello->text(), QStringLiteral("Hello World"));
    EXPECT_EQ(hello->bounds(), QRect(100, 200, 400, 50));
    EXPECT_EQ(hello->font().faceName(), QStringLiteral("Arial"));
    // The bold flag given to makeLabel comes back as a font weight.
    EXPECT_EQ(hello->font().weight(), 700);
    const auto* to = dynamic_cast<const CODSymbolComponent*>(loaded.component(2));
    ASSERT_NE(to, nullptr);
    EXPECT_EQ(to->name(), QStringLiteral("To Name"));
    EXPECT_EQ(to->stringValue(OD_PROP_NAME), QStringLiteral("To Name"));
    EXPECT_EQ(to->intValue(kPropTagType), kTagTypeReg);
    EXPECT_EQ(to->templateId(), 196);
    ASSERT_NE(to->label(), nullptr);
    // On the canvas a field shows its name in angle brackets, while name() and OD_PROP_NAME give
    // it without them.
    EXPECT_EQ(to->label()->text(), QStringLiteral("<To Name>"));
    EXPECT_EQ(to->label()->font().faceName(), QStringLiteral("Courier New"));
    EXPECT_TRUE(to->label()->font().italic());
    EXPECT_FALSE(loaded.isModified());
}

TEST_F(GoldenPageTest, LoadedImagesComposeThePageAsTheSavingCanvasShowedIt) {
    ASSERT_TRUE(otherHost.Show(loaded.Load(QStringLiteral("Golden"), otherHost.Local())));
    ASSERT_EQ(loaded.componentCount(), 8);
    const CODComponent* imageA = loaded.component(6);
    ASSERT_TRUE(coverIsRasterImage(*imageA));
    // Position and height come back exactly, the odd width 201 as 202. The 208 pixels of the file
    // are padding and do not reach the bounds.
    EXPECT_EQ(imageA->bounds(), QRect(100, 1000, 202, 100));
    EXPECT_EQ(imageA->stringValue(kPropImageName), QStringLiteral("Image1"));
    EXPECT_EQ(imageA->intValue(kPropAspectRatio), 1);
    EXPECT_FALSE(imageA->allows(OD_EDIT_STRETCH));
    EXPECT_TRUE(imageA->fill().isTransparent());
    EXPECT_FALSE(imageA->line().hasOutline());
    EXPECT_NE(loaded.PageSurface().Background(), nullptr);
    // Only the two images count as placements. The background is held apart from them, although it
    // is saved as an image file like them.
    EXPECT_EQ(loaded.PageSurface().Placements().size(), 2u);
    // The page keeps its own width of 1700, even though the background was read from a file 1704
    // wide.
    EXPECT_EQ(loaded.PageComponent()->Bitmap()->size(), QSize(1700, 2200));
    // Stretching back and forth may move a pixel, so compare a line that lies well inside
    // the first image.
    EXPECT_TRUE(loaded.PageSurface().Page().isBlack(150, 1000));
}

TEST_F(GoldenPageTest, LoadedAndSavedAgainItGivesTheSameFile) {
    CCoverLoaded page;
    ASSERT_TRUE(otherHost.Show(loaded.Load(QStringLiteral("Golden"), otherHost.Local(), &page)));
    // The view takes the record's grid, and the save gets it back from there.
    ASSERT_TRUE(page.grid);
    otherHost.grid = *page.grid;
    ASSERT_TRUE(otherHost.Show(loaded.Save(QStringLiteral("Golden"), QStringLiteral("Round trip"),
                                           otherHost.grid, otherHost.Local())));
    // savedText looks in the directory of host, which is also that of otherHost, so this reads the
    // file just written over the first one.
    EXPECT_EQ(savedText(QStringLiteral("Golden")).toStdString(), expected.toStdString());
}

TEST_F(CoverModelTest, EmptyPageHasNoListsAndNoSignature) {
    host.pageType = CoverPageType::Legal;
    model.SetUpPage(true);
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Empty"), QString(), host.grid, host.Local())));
    const QByteArray text = savedText(QStringLiteral("Empty"));
    // The expected text has no description line, since the description was empty, and no list of
    // tags or images. The height of 1400 is half the 2800 pixels of the page.
    EXPECT_EQ(text.toStdString(), "objbeg=obj-cvrinfo\n"
                                  "\tcvrname=Empty\n"
                                  "\tcvrtype=pcl\n"
                                  "\tpglength=legal\n"
                                  "\theight=1400\n"
                                  "\tpreferences=1,1,1,1\n"
                                  "objend=obj-cvrinfo\n");
    // Moves host and model away from Legal first; otherwise the checks below would hold even if
    // Load left the page type alone.
    host.pageType = CoverPageType::Letter;
    model.SetUpPage(true);
    ASSERT_TRUE(host.Show(model.Load(QStringLiteral("Empty"), host.Local())));
    EXPECT_EQ(model.componentCount(), 0);
    EXPECT_EQ(host.pageType, CoverPageType::Legal);
    EXPECT_EQ(model.pageSize(), QSize(1700, 2800));
    EXPECT_EQ(model.paperCode(), 5);
}

TEST_F(CoverModelTest, MemoCreatesItsDirectoryWithObjectFileAndImage) {
    placeImage(model, QRect(0, 0, 100, 100));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Memo"), QString(), host.grid, host.Local())));
    const QDir memo(host.coverDirectory + QStringLiteral("/Memo"));
    // entryList sorts by name unless told otherwise, so the list can be compared in a fixed order.
    EXPECT_EQ(memo.entryList(QDir::Files), QStringList({"Image1.tif", "Memo.cvr"}));
}

TEST_F(CoverModelTest, SecondSaveReusesNamesAndDropsStaleImages) {
    CODComponent* first = placeImage(model, QRect(0, 0, 100, 100));
    CODComponent* second = placeImage(model, QRect(200, 0, 100, 100));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Twice"), QString(), host.grid, host.Local())));
    EXPECT_EQ(first->stringValue(kPropImageName), QStringLiteral("Image1"));
    EXPECT_EQ(second->stringValue(kPropImageName), QStringLiteral("Image2"));

    // The model hears of the deletion while the component still exists. After remove the pointer
    // must not be used again.
    model.ImagesDeleted({first});
    model.remove(first);
    // A new image takes the first name no image of the page carries, though the deleted
    // one's file is still there until this save replaces it.
    const CODComponent* third = placeImage(model, QRect(400, 0, 300, 50));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Twice"), QString(), host.grid, host.Local())));
    EXPECT_EQ(second->stringValue(kPropImageName), QStringLiteral("Image2"));
    EXPECT_EQ(third->stringValue(kPropImageName), QStringLiteral("Image1"));
    const QDir dir(host.coverDirectory + QStringLiteral("/Twice"));
    EXPECT_EQ(dir.entryList(QDir::Files), QStringList({"Image1.tif", "Image2.tif", "Twice.cvr"}));
    const CBitmapRef written = coverReadImageFile(dir.filePath(QStringLiteral("Image1.tif")));
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(written->size(), QSize(304, 50)) << "the new image's file, not the old one's";

    // The temporary directory of a server save is shared: a file there still takes a name.
    QFile(host.temporaryDirectory + QStringLiteral("/Image3.tif")).open(QIODevice::WriteOnly);
    const CODComponent* fourth = placeImage(model, QRect(600, 0, 100, 100));
    const obj_ptr record = host.PreviewRecord(model);
    EXPECT_EQ(fourth->stringValue(kPropImageName), QStringLiteral("Image4"));
}

TEST_F(CoverModelTest, ImageNamesThatAreNotNamesGetFreshOnes) {
    // The first four hold a separator or are the parent directory, so each is replaced by the next
    // free number, Image1 to Image4. "Kept" is a usable name and stays.
    const char* names[] = {"../../Escaped", "a/b", "..", "back\\slash", "Kept"};
    std::vector<CODComponent*> images;
    for (const char* name : names) {
        // The size is read before the new entry is pushed, so the images stand at 0, 120, 240 and
        // so on. At 100 wide they do not overlap.
        images.push_back(placeImage(model, QRect(int(images.size()) * 120, 0, 100, 100)));
        images.back()->setStringValue(kPropImageName, QString::fromUtf8(name));
    }
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Names"), QString(), host.grid, host.Local())));
    const QDir page(host.coverDirectory + QStringLiteral("/Names"));
    EXPECT_EQ(page.entryList(QDir::Files), QStringList({"Image1.tif", "Image2.tif", "Image3.tif",
                                                        "Image4.tif", "Kept.tif", "Names.cvr"}));
    EXPECT_EQ(images[0]->stringValue(kPropImageName), QStringLiteral("Image1"));
    EXPECT_EQ(images[4]->stringValue(kPropImageName), QStringLiteral("Kept"));
    // "../../Escaped" taken literally would lead out of the page's directory, so the places above
    // it are searched for the file.
    EXPECT_FALSE(QFileInfo::exists(host.scratch.path() + QStringLiteral("/Escaped.tif")));
    EXPECT_FALSE(QFileInfo::exists(host.coverDirectory + QStringLiteral("/Escaped.tif")));
}

TEST_F(CoverModelTest, AnImageRefusedForItsPathLengthTakesNoNumber) {
    // The record's path holds 255 bytes: "Image1" fits below this folder, a name of 31
    // characters does not.
    const QString base = host.scratch.path() + QLatin1Char('/');
    // Brings the directory to 230 characters. "/P/Image1.tif" adds 13 and gives 243, within 255;
    // the name of 31 with "/P/" and ".tif" adds 38 and gives 268. This needs a scratch path
    // shorter than 230, and one of plain ASCII, as size() counts characters and the record bytes.
    host.coverDirectory = base + QString(230 - base.size(), QLatin1Char('d'));
    ASSERT_TRUE(QDir().mkpath(host.coverDirectory));
    placeImage(model, QRect(0, 0, 100, 100))
        ->setStringValue(kPropImageName, QString(31, QLatin1Char('x')));
    placeImage(model, QRect(200, 0, 100, 100));
    // A refused image does not make the save fail: it still succeeds, with one message for the
    // image left out.
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("P"), QString(), host.grid, host.Local())));
    ASSERT_EQ(host.shown.size(), 1) << host.shown.join(u'\n').toStdString();
    EXPECT_EQ(host.shown[0],
              CoverMessages::ValueTooLong(QString(31, QLatin1Char('x')), "pathname"));
    const QByteArray text = readAll(coverFile(QStringLiteral("P")));
    // The refused image comes first on the page, yet the second one gets number 1. Numbers are
    // given to what is written, so the record has no gap.
    EXPECT_TRUE(text.contains("tagid=1\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("tagid=2\n")) << text.toStdString();
}

TEST_F(CoverModelTest, AFieldTheTagListCannotNameIsToldAndLeftOut) {
    // A tag list without the signature: the signature cannot be saved as one.
    host.catalogue.Clear();
    // Only To Name is known now. The signature, appended before it, is dropped and uses up no
    // number, so To Name is written with tagid=1.
    host.catalogue.AddEntry("toname", "To Name", kTagTypeReg);
    std::unique_ptr<CODSymbolComponent> sig = CODSymbolComponent::fromTemplate(201);
    sig->setName(QStringLiteral("Signature"));
    sig->setBounds(QRect(1000, 1800, 400, 100));
    model.append(std::move(sig));
    model.append(makeField(QStringLiteral("To Name"), kTagTypeReg, QRect(600, 200, 300, 60)));
    // A field without a name is named by its kind and place.
    model.append(makeField(QString(), kTagTypePse, QRect(200, 400, 300, 60)));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("NoSig"), QString(), host.grid, host.Local())));
    EXPECT_EQ(host.shown, QStringList({CoverMessages::FieldUnknown(QStringLiteral("Signature")),
                                       CoverMessages::FieldUnknown(QStringLiteral(
                                           "User Defined Field at 1.00 in, 2.00 in"))}));
    const QByteArray text = savedText(QStringLiteral("NoSig"));
    EXPECT_FALSE(text.contains("tagtype=-1")) << text.toStdString();
    EXPECT_TRUE(text.contains("tagid=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("tagname=toname\n")) << text.toStdString();
    EXPECT_FALSE(text.contains("tagid=2\n")) << text.toStdString();
}

TEST_F(CoverModelTest, APastedCopyDoesNotOverwriteItsOriginalsFile) {
    CODComponent* original = placeImage(model, QRect(0, 0, 100, 100));
    ASSERT_TRUE(
        host.Show(model.Save(QStringLiteral("Copies"), QString(), host.grid, host.Local())));
    // The copy carries the original's image name; at another size it must keep a file
    // of its own.
    CODComponent* copy = model.append(original->clone());
    // The new size is set before ImagesAdded, so the model meets the copy as it is to be shown. At
    // the original's size a mix-up of the two files could not be told from their widths, 104 and
    // 304.
    copy->setBounds(QRect(400, 400, 300, 50));
    model.ImagesAdded({copy});
    ASSERT_TRUE(
        host.Show(model.Save(QStringLiteral("Copies"), QString(), host.grid, host.Local())));
    EXPECT_EQ(original->stringValue(kPropImageName), QStringLiteral("Image1"));
    EXPECT_EQ(copy->stringValue(kPropImageName), QStringLiteral("Image2"));
    const QString dir = host.coverDirectory + QStringLiteral("/Copies/");
    EXPECT_EQ(tiffTag(dir + QStringLiteral("Image1.tif"), TIFFTAG_IMAGEWIDTH), 104u);
    EXPECT_EQ(tiffTag(dir + QStringLiteral("Image2.tif"), TIFFTAG_IMAGEWIDTH), 304u);
}

TEST_F(CoverModelTest, AFailingSaveKeepsThePreviousPage) {
    model.append(makeLabel(QStringLiteral("Old"), QRect(0, 0, 100, 40)));
    placeImage(model, QRect(0, 100, 100, 100));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Keep"), QString(), host.grid, host.Local())));
    const QString dir = host.coverDirectory + QStringLiteral("/Keep");
    const QByteArray before = readAll(dir + QStringLiteral("/Keep.cvr"));
    const QByteArray imageBefore = readAll(dir + QStringLiteral("/Image1.tif"));

    // The object file cannot be written: a directory stands where its temporary file goes.
    model.removeAll();
    model.append(makeLabel(QStringLiteral("New"), QRect(0, 0, 100, 40)));
    placeImage(model, QRect(300, 300, 50, 50));
    ASSERT_TRUE(QDir().mkpath(dir + QStringLiteral("/Keep.cvr.part")));
    // Set by hand so that the check after the save means something: a save that fails must leave
    // the mark standing.
    model.setModified(true);
    EXPECT_FALSE(host.Show(model.Save(QStringLiteral("Keep"), QString(), host.grid, host.Local())));
    ASSERT_EQ(host.shown.size(), 1);
    // Only the beginning is compared; the detail after the bar is left open.
    EXPECT_TRUE(host.shown[0].startsWith(CoverMessages::SaveFileFailed() + QStringLiteral(" | ")));
    EXPECT_TRUE(model.isModified());
    // The page now holds another label and a smaller image, so equal bytes show that neither file
    // was replaced by the failed save.
    EXPECT_EQ(readAll(dir + QStringLiteral("/Keep.cvr")), before);
    EXPECT_EQ(readAll(dir + QStringLiteral("/Image1.tif")), imageBefore);
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Image2.tif.part")));
    EXPECT_FALSE(QFileInfo::exists(dir + QStringLiteral("/Image2.tif")));
}

TEST_F(CoverModelTest, ACoverDirectoryThatCannotBeMadeIsReported) {
    const QString blocker = host.scratch.path() + QStringLiteral("/plain-file");
    // Creates an empty plain file. A directory cannot be made below it, and the system answers
    // with ENOTDIR.
    QFile(blocker).open(QIODevice::WriteOnly);
    host.coverDirectory = blocker;
    EXPECT_FALSE(host.Show(model.Save(QStringLiteral("Memo"), QString(), host.grid, host.Local())));
    EXPECT_EQ(
        host.shown,
        QStringList{
            CoverMessages::DirectoryFailed().arg(blocker + QStringLiteral("/Memo")).arg(ENOTDIR) +
            QString::number(ENOTDIR)});
}

TEST_F(CoverModelTest, UnusableNamesAreRefusedBeforeAnythingIsWritten) {
    // An empty name, the parent directory, a name with a separator and one of 32 characters. The
    // list of messages is cleared on each turn, so the count of one belongs to a single name.
    for (const char* name : {"", "..", "a/b", "12345678901234567890123456789012"}) {
        host.shown.clear();
        EXPECT_FALSE(
            host.Show(model.Save(QString::fromUtf8(name), QString(), host.grid, host.Local())))
            << name;
        EXPECT_EQ(host.shown.size(), 1) << name;
    }
    EXPECT_TRUE(
        QDir(host.coverDirectory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(CoverModelTest, ValuesOverTheirCapacityAreRefusedAndTheRestSaved) {
    // Texts of 256 characters and font names and descriptions of 64 are each refused.
    model.append(makeLabel(QString(256, QLatin1Char('x')), QRect(0, 0, 100, 40)));
    model.append(makeLabel(QStringLiteral("kept"), QRect(0, 100, 100, 40),
                           {QString(64, QLatin1Char('F')), 10, false, false}));
    model.append(makeLabel(QStringLiteral("fits"), QRect(0, 200, 100, 40)));
    ASSERT_TRUE(host.Show(model.Save(QStringLiteral("Long"), QString(64, QLatin1Char('d')),
                                     host.grid, host.Local())));
    ASSERT_EQ(host.shown.size(), 3) << host.shown.join(QLatin1Char('\n')).toStdString();
    // Messages come in the order of writing, the description first and then the tags. They name
    // the page or the label concerned, and a long text is cut to 30 characters and three dots.
    EXPECT_EQ(host.shown[0], CoverMessages::ValueTooLong(QStringLiteral("Long"), "cvrdesc"));
    EXPECT_EQ(host.shown[1], CoverMessages::ValueTooLong(
                                 QString(30, QLatin1Char('x')) + QStringLiteral("..."), "tagval"));
    EXPECT_EQ(host.shown[2], CoverMessages::ValueTooLong(QStringLiteral("kept"), "fontname"));
    const QByteArray text = savedText(QStringLiteral("Long"));
    // "fits" has number 1, so both labels before it were left out whole, the one with the long
    // font name too. For the description only its own line is missing.
    EXPECT_TRUE(text.contains("\t\t\ttagid=1\n\t\t\ttagval=fits\n"));
    EXPECT_FALSE(text.contains("cvrdesc"));
}

TEST_F(CoverModelTest, LoadingAMissingPageLeavesThePageAsItWasAndSaysSo) {
    model.append(makeLabel(QStringLiteral("Kept"), QRect(0, 0, 100, 40)));
    placeImage(model, QRect(0, 100, 100, 100));
    EXPECT_FALSE(host.Show(model.Load(QStringLiteral("Nowhere"), host.Local())));
    EXPECT_EQ(host.shown, QStringList{CoverMessages::LoadFailed()});
    // A load that fails must not have cleared the canvas first: both components and the image's
    // placement are still there.
    EXPECT_EQ(model.componentCount(), 2);
    EXPECT_EQ(model.PageSurface().Placements().size(), 1u);
    EXPECT_EQ(host.sessionsLost, 0);
}

} // namespace
