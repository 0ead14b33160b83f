/*
 * Turns the canvas into a cover page record and a record back into components, while keeping a
 * 1-bit page surface in step with the pictures on it. On the way out the components are sorted
 * into working lists, BuildRecord hands these to the tag and image converters, and the lists are
 * emptied again. On the way in ApplyRecord sets the page type and the page first, then adds the
 * components and composes the surface. Between the two, FollowCommand carries executed and undone
 * commands over to the surface's placements, which are matched to components by bitmap pointer.
 */
#include "model/TarnCoverModel.h"

#include "client/obj_ptr.h"
#include "kit/ODCommandProcessor.h"
#include "kit/ODMacroCommand.h"
#include "kit/ODMetafileComponent.h"
#include "kit/ODSymbolComponent.h"
#include "kit/ODTextComponent.h"
#include "model/CoverImageConverter.h"
#include "model/CoverImageTarget.h"
#include "model/CoverMessages.h"
#include "model/CoverModelHost.h"
#include "model/CoverTagConverter.h"
#include "model/LocalCoverSave.h"
#include "model/LocalCoverStore.h"
#include "model/PageComponent.h"
#include "model/RasterImage.h"
#include "model/render/CodePage.h"
#include "model/render/CoverFiles.h"
#include "model/render/CoverPaper.h"
#include "model/render/CoverRecord.h"

#include <QFileInfo>
#include <cstring>

namespace {

CCoverLoaded loadedPage(const obj_t* record, const std::optional<CCoverGrid>& grid) {
    return {coverText(record, "cvrname"), coverText(record, "cvrdesc"), grid};
}

} // namespace

CTarnCoverModel::CTarnCoverModel(CCoverModelHost& host, QObject* parent)
    : CODModel(parent), m_host(host) {
    // Connected before any controller of the model, so that the page is in step when the
    // controllers hear of the command.
    connect(&commandProcessor(), &CODCommandProcessor::executed, this,
            [this](CODCommand& command) { FollowCommand(command, true); });
    connect(&commandProcessor(), &CODCommandProcessor::undone, this,
            [this](CODCommand& command) { FollowCommand(command, false); });
}

CTarnCoverModel::~CTarnCoverModel() = default;

// Store and load

CCoverReport CTarnCoverModel::Save(const QString& name, const QString& description,
                                   const CCoverGrid& grid, const CCoverStore& store) {
    CCoverReport report;
    // The name becomes a directory here or on the server: refuse it before anything is
    // written.
    const QString problem = coverNameProblem(name);
    if (!problem.isEmpty()) {
        report.Message(problem);
        report.Fail();
        return report;
    }
    const std::unique_ptr<CCoverStoreSave> save = store.BeginSave(name, report);
    if (save == nullptr) {
        report.Fail();
        return report;
    }
    // The working lists hold plain pointers to canvas components. They are filled right before the
    // record is built and emptied right after, before the commit, so that no pointer outlives a
    // component deleted later.
    ClassifyAll();
    const obj_ptr record = BuildRecord(name, description, grid, *save, report);
    EmptyWorkingLists();
    if (record == nullptr || !save->Commit(record.get(), report)) {
        report.Fail();
        return report;
    }
    // Reached only after the commit: a failed save leaves the page marked as it was.
    setModified(false);
    return report;
}

CCoverReport CTarnCoverModel::Load(const QString& name, const CCoverStore& store,
                                   CCoverLoaded* loaded) {
    CCoverReport report;
    // The page is read before the canvas is cleared: a page that cannot be read leaves
    // the one in hand as it was. The old components are destroyed only once the new ones
    // stand: on a page of thousands, making them out of the chunks just freed costs far
    // more in the allocator than making them from fresh memory.
    QString objectDirectory;
    const obj_ptr record = store.Read(name, &objectDirectory, report);
    if (record == nullptr) {
        report.Message(CoverMessages::LoadFailed());
        report.Fail();
        return report;
    }
    std::vector<std::unique_ptr<CODComponent>> old = TakeCanvas();
    const std::optional<CCoverGrid> grid =
        ApplyRecord(record.get(), objectDirectory, false, report);
    old.clear();
    // SetUpPage already cleared the flag inside ApplyRecord, but before the converters added the
    // components; it is cleared again now that they stand.
    setModified(false);
    if (loaded != nullptr)
        *loaded = loadedPage(record.get(), grid);
    return report;
}

CCoverReport CTarnCoverModel::LoadTemplate(const QString& templateFile, CCoverLoaded* loaded) {
    CCoverReport report;
    const obj_ptr record = CLocalCoverStore::ReadFile(templateFile);
    if (record == nullptr) {
        report.Message(CoverMessages::LoadFailed());
        report.Fail();
        return report;
    }
    const std::optional<CCoverGrid> grid =
        ApplyRecord(record.get(), QFileInfo(templateFile).path(), true, report);
    setModified(false);
    if (loaded != nullptr)
        *loaded = loadedPage(record.get(), grid);
    return report;
}

// error must point to a string, as each failure writes its reason there; on success it is left
// untouched.
CCoverReport CTarnCoverModel::SaveCopy(const QString& directory, const QString& folderName,
                                       const CCoverGrid& grid, QString* error) {
    CCoverReport report;
    CLocalCoverSave local(directory, folderName);
    int errorNumber = 0;
    if (!local.Begin(&errorNumber)) {
        *error = QString::fromLocal8Bit(std::strerror(errorNumber));
        report.Fail();
        return report;
    }
    ClassifyAll();
    const obj_ptr record =
        BuildRecord(m_host.CoverName(), m_host.CoverDescription(), grid, local, report);
    EmptyWorkingLists();
    if (record == nullptr) {
        *error = CoverMessages::HeaderFailed();
        report.Fail();
        return report;
    }
    if (!local.Commit(record.get())) {
        *error = local.ErrorText();
        report.Fail();
    }
    return report;
}

// Works like Load from a file, but adds no message on failure and does not clear the modified flag
// after the components are added.
CCoverReport CTarnCoverModel::LoadCopy(const QString& objectFile, CCoverLoaded& loaded) {
    CCoverReport report;
    const obj_ptr record = CLocalCoverStore::ReadFile(objectFile);
    if (record == nullptr) {
        report.Fail();
        return report;
    }
    std::vector<std::unique_ptr<CODComponent>> old = TakeCanvas();
    const std::optional<CCoverGrid> grid =
        ApplyRecord(record.get(), QFileInfo(objectFile).path(), false, report);
    old.clear();
    loaded = loadedPage(record.get(), grid);
    return report;
}

obj_ptr CTarnCoverModel::BuildPreviewRecord(CCoverReport& report) {
    ClassifyAll();
    CDirectImageTarget temporary(m_host.TemporaryDirectory());
    // No reader of a preview record looks at the grid it carries.
    obj_ptr record =
        BuildRecord(m_host.CoverName(), m_host.CoverDescription(), CCoverGrid(), temporary, report);
    EmptyWorkingLists();
    return record;
}

// Canvas to record

bool CTarnCoverModel::Classify(CODComponent* component) {
    // The first kind that matches takes the component, and its members are not searched; only a
    // component of none of these kinds is opened up, which is how groups are flattened into the
    // lists.
    if (component->isKindOf<CODTextComponent>() || component->isKindOf<CODSymbolComponent>()) {
        m_tags.push_back(component);
        return true;
    }
    if (coverIsRasterImage(*component)) {
        m_rasters.push_back(component);
        return true;
    }
    if (component->isKindOf<CODMetafileComponent>()) {
        m_metafiles.push_back(component);
        return true;
    }
    bool taken = false;
    // Classify stands before the ||: the other way round, the first member taken would stop the
    // remaining ones from being sorted at all. A group of a text and a picture adds one entry to
    // m_tags and one to m_rasters.
    for (int i = 0; i < component->childCount(); ++i)
        taken = Classify(component->child(i)) || taken;
    return taken;
}

void CTarnCoverModel::ClassifyAll() {
    // Emptied first because Classify only appends: a second run without this would list each
    // component twice.
    EmptyWorkingLists();
    for (int i = 0; i < componentCount(); ++i)
        Classify(component(i));
}

void CTarnCoverModel::EmptyWorkingLists() {
    m_tags.clear();
    m_rasters.clear();
    m_metafiles.clear();
}

obj_ptr CTarnCoverModel::BuildRecord(const QString& name, const QString& description,
                                     const CCoverGrid& grid, CCoverImageTarget& target,
                                     CCoverReport& report) {
    const CoverPageType pageType = m_host.CurrentPageType();
    const char* overflow = nullptr;
    obj_ptr header(coverNewHeader(name, description, pageType, grid, &overflow));
    // coverNewHeader names in overflow the field that did not fit. Only a description is forgiven,
    // by a second try with an empty one; with another field the header stays null and the build
    // ends below.
    if (header == nullptr && overflow != nullptr && std::strcmp(overflow, "cvrdesc") == 0) {
        // A description the record cannot hold is dropped; the page itself is saved.
        const QString problem = codePageProblem(description);
        report.Message(problem.isEmpty() ? CoverMessages::ValueTooLong(name, overflow)
                                         : CoverMessages::CharacterRefused(name, problem));
        header.reset(coverNewHeader(name, QString(), pageType, grid));
    }
    if (header == nullptr) {
        report.Message(CoverMessages::HeaderFailed());
        return nullptr;
    }
    CCoverTagConverter(m_host.Catalogue(), report).Build(m_tags, header.get());
    CCoverImageConverter(m_surface, report)
        .Build(m_rasters, m_metafiles, PageComponent(), target, header.get());
    return header;
}

// Record to canvas

std::vector<std::unique_ptr<CODComponent>> CTarnCoverModel::TakeCanvas() {
    // The page component is detached so that takeAll does not take it, and is put back at once,
    // since the page is kept from one load to the next.
    std::unique_ptr<CODComponent> page = detachBackground();
    std::vector<std::unique_ptr<CODComponent>> taken = takeAll();
    if (page)
        setBackground(std::move(page));
    return taken;
}

std::optional<CCoverGrid> CTarnCoverModel::ApplyRecord(const obj_t* record,
                                                       const QString& objectDirectory,
                                                       bool addToCanvas, CCoverReport& report) {
    // Must come before SetUpPage, which asks the host for the page type to size the page.
    m_host.SetCurrentPageType(coverRecordPageType(record));
    // The grid is made first so that the parser has something to fill, and dropped again when the
    // preferences give none.
    std::optional<CCoverGrid> grid = CCoverGrid();
    if (!coverGridFromPreferences(obj_get_str(record, "preferences"), *grid))
        grid.reset();
    // A template adds to what is on the canvas, so its images must not lose their
    // places on the page: the page is only resized for it.
    SetUpPage(!addToCanvas);
    // The record's images are stamped once, by the composition that follows them.
    m_surface.MarkUncomposed();
    CCoverTagConverter(m_host.Catalogue(), report).Apply(record, *this);
    CCoverImageConverter(m_surface, report).Apply(record, *this, PageComponent(), objectDirectory);
    m_surface.Compose();
    RefreshPage(pageRect());
    return grid;
}

// The page

CPageComponent* CTarnCoverModel::PageComponent() const {
    // Null without a background or with one of another kind; SetUpPage then puts a new
    // CPageComponent in its place.
    return dynamic_cast<CPageComponent*>(background());
}

void CTarnCoverModel::SetUpPage(bool recreate) {
    CoverPageType pageType = m_host.CurrentPageType();
    // The host is corrected too, so that later calls to CurrentPageType agree with the size set
    // here.
    if (!coverPageTypeKnown(pageType)) {
        pageType = CoverPageType::Letter;
        m_host.SetCurrentPageType(pageType);
        emit PageTypeDefaulted(pageType);
    }
    const CCoverPaper& paper = coverPaper(pageType);
    setPaperCode(paper.paperCode);
    const int width = paper.WidthUnits();
    const int height = paper.HeightUnits();
    setPageSize(QSize(width, height));

    // Read before the surface gets its size, because IsPageSetUp goes by a surface width other
    // than 0.
    const bool firstSetUp = !IsPageSetUp();
    if (recreate) {
        if (firstSetUp) {
            m_surface.Create(width, height);
        } else {
            // Dropped before the resize, so that the old background and pictures do not come along
            // to the new size.
            m_surface.Reset();
            m_surface.Resize(width, height);
        }
        if (PageComponent() == nullptr)
            setBackground(std::make_unique<CPageComponent>());
        // A fresh page: the background, if one comes, gets a fresh name.
        PageComponent()->removeProperty(kPropImageName);
    } else {
        m_surface.Resize(width, height);
        if (PageComponent() == nullptr)
            setBackground(std::make_unique<CPageComponent>());
    }
    m_surface.Compose();
    PageComponent()->SetPageSize(width, height);
    RefreshPage(pageRect());
    setModified(false);
}

void CTarnCoverModel::ResetPage() {
    if (!IsPageSetUp())
        return;
    m_surface.Reset();
    RefreshPage(pageRect());
}

void CTarnCoverModel::ShowBackground(CBitmapRef background) {
    m_surface.SetBackground(std::move(background));
    m_surface.Compose();
    RefreshPage(pageRect());
}

void CTarnCoverModel::RefreshPage(const QRegion& area) {
    if (CPageComponent* page = PageComponent())
        page->SetBitmap(m_surface.PageRef());
    backgroundChanged(area);
}

// Keeping the surface in step

namespace {

std::vector<CODComponent*> rasterImagesOf(const std::vector<CODComponent*>& components) {
    std::vector<CODComponent*> images;
    for (CODComponent* component : components)
        coverCollectRasterImages(*component, images);
    return images;
}

} // namespace

void CTarnCoverModel::ImagesDeleted(const std::vector<CODComponent*>& components) {
    const std::vector<CODComponent*> images = rasterImagesOf(components);
    if (images.empty())
        return;
    // A placement is found by the address of its bitmap, not by its rectangle, so it is removed
    // whatever the component's bounds are now.
    for (CODComponent* image : images)
        m_surface.RemovePlacement(coverComponentBitmap(*image).get());
    // The whole page is composed and repainted, because what lay beneath a removed picture has to
    // come back.
    m_surface.Compose();
    RefreshPage(pageRect());
}

void CTarnCoverModel::ImagesAdded(const std::vector<CODComponent*>& components) {
    const std::vector<CODComponent*> images = rasterImagesOf(components);
    QRect touched;
    for (CODComponent* image : images) {
        CBitmapRef bitmap = coverComponentBitmap(*image);
        // A pasted copy shares its original's bitmap; placements are known by their
        // bitmap, so the copy gets one of its own.
        for (const CPageSurface::Placement& placement : m_surface.Placements()) {
            // Pointers are compared, not pixels. After copy and paste the original's placement
            // still holds the bitmap, so the copy gets a new one; after an undone delete the
            // placement is gone and the picture keeps its own.
            if (placement.bitmap == bitmap) {
                bitmap = std::make_shared<const CMonoBitmap>(*bitmap);
                image->setProperty(CImageBitmapProperty(kPropImageBitmap, bitmap));
                break;
            }
        }
        // A composed surface stamps only the new image.
        m_surface.AddPlacement(bitmap, image->bounds());
        touched |= image->bounds();
    }
    // On an uncomposed surface nothing was stamped above, so everything is composed now and the
    // whole page repainted instead of the new rectangles.
    if (!m_surface.IsComposed()) {
        m_surface.Compose();
        touched = pageRect();
    }
    RefreshPage(touched);
}

void CTarnCoverModel::ImagesMoved(const std::vector<CODComponent*>& components) {
    MovePlacements(components);
}

void CTarnCoverModel::ImagesResized(const std::vector<CODComponent*>& components) {
    MovePlacements(components);
}

void CTarnCoverModel::FollowCommand(CODCommand& command, bool forward) {
    const std::vector<CODComponent*>& components = command.components();
    switch (command.kind()) {
    // The direction does not matter for these: the command has already run or been undone, and
    // MovePlacements reads the bounds the components have now.
    case OD_CMD_MOVE:
    case OD_CMD_ALIGN:
    case OD_CMD_DISTRIBUTE:
        ImagesMoved(components);
        break;
    case OD_CMD_SIZE:
        // A resized picture is stretched into its new rectangle, and back on undo.
        ImagesResized(components);
        break;
    // Undoing an insert is a deletion for the surface, and undoing a delete an insertion.
    case OD_CMD_INSERT:
        if (forward)
            ImagesAdded(components);
        else
            ImagesDeleted(components);
        break;
    case OD_CMD_DELETE:
        if (forward)
            ImagesDeleted(components);
        else
            ImagesAdded(components);
        break;
    case OD_CMD_MACRO: {
        // Its parts ran in order and are undone in reverse.
        auto& macro = static_cast<CODMacroCommand&>(command);
        // With three parts, undo visits 2, 1, 0: a picture inserted and then moved has its move
        // followed before its placement is removed.
        const int count = macro.commandCount();
        for (int i = 0; i < count; ++i)
            FollowCommand(*macro.command(forward ? i : count - 1 - i), forward);
        break;
    }
    default:
        break;
    }
}

void CTarnCoverModel::MovePlacements(const std::vector<CODComponent*>& components) {
    // Pictures moved together over the page leave and take places far apart.
    QRegion touched;
    for (CODComponent* image : rasterImagesOf(components)) {
        const CMonoBitmap* bitmap = coverComponentBitmap(*image).get();
        // The old rectangle has to be read before MoveAndSizePlacement replaces it, or the place
        // the picture left would not be repainted. A picture of 100 by 100 moved from x 0 to x 500
        // makes a region of two squares, without the strip between them.
        for (const CPageSurface::Placement& placement : m_surface.Placements())
            if (placement.bitmap.get() == bitmap)
                touched |= placement.rect;
        m_surface.MoveAndSizePlacement(bitmap, image->bounds());
        touched |= image->bounds();
    }
    if (!touched.isEmpty())
        RefreshPage(touched);
}
