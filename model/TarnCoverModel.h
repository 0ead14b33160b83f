// CTarnCoverModel: the canvas document of the open cover page, and the one place where
// the canvas becomes a cover page record and back. It saves the page into a store (the
// cover page directory or a server, CCoverStore), loads it from one, adds a template's
// content, and builds the record for a server-side preview.
//
// Beside the kit model it owns the page surface (the black-and-white page of the
// background and the placed images) and keeps it in step with the image components and
// every command run on them; its background component is a CPageComponent showing that
// page. The canvas reaches the surface through the model, and calls the page set-up when
// the page type changes. The grid a page is shown with is the view's: a save is given
// it, a load gives back the one its record carries.
//
// It shows nothing itself: what an operation has for the user comes back in its
// CCoverReport. The page state it works on (page type, name, catalogue) is its host's
// (CCoverModelHost).
#pragma once

#include "client/obj.h"
#include "client/obj_ptr.h"
#include "kit/ODModel.h"
#include "model/CoverReport.h"
#include "model/render/CoverGrid.h"
#include "model/render/CoverPaper.h"
#include "model/render/PageSurface.h"

#include <optional>
#include <vector>

class CCoverImageTarget;
class CCoverModelHost;
class CCoverStore;
class CODCommand;
class CPageComponent;

// What a loaded page brings beside its components: its own name and description, and
// the grid its record carries (none when it carries none), for the view to take.
struct CCoverLoaded {
    QString name;
    QString description;
    std::optional<CCoverGrid> grid;
};

class CTarnCoverModel : public CODModel {
    Q_OBJECT
public:
    explicit CTarnCoverModel(CCoverModelHost& host, QObject* parent = nullptr);
    ~CTarnCoverModel() override;

    CCoverModelHost& Host() const { return m_host; }

    // The record
    // Saves the canvas under name into store, with the grid it is shown with. The report
    // says whether it was saved and why not.
    CCoverReport Save(const QString& name, const QString& description, const CCoverGrid& grid,
                      const CCoverStore& store);
    // Replaces the canvas by the named cover page of store, with what the page brings
    // beside its components in *loaded when asked for. When it fails the canvas stays as
    // it was.
    CCoverReport Load(const QString& name, const CCoverStore& store,
                      CCoverLoaded* loaded = nullptr);
    // Adds the content of a template (its object file) to the canvas.
    CCoverReport LoadTemplate(const QString& templateFile, CCoverLoaded* loaded = nullptr);
    // A local save of the page as it stands into folderName below directory (a recovery
    // copy): the record keeps the page's own name and description, and neither the model's
    // modified flag nor the page in hand changes. The report holds only what building the
    // record raised; when it failed, the reason (meant for no message box) is in *error.
    CCoverReport SaveCopy(const QString& directory, const QString& folderName,
                          const CCoverGrid& grid, QString* error);
    // Puts the page of such a copy (its object file) on the canvas in place of the one
    // there, with what the page brings beside its components in loaded. A failure, the
    // canvas untouched and nothing to say, when the file is no cover page.
    CCoverReport LoadCopy(const QString& objectFile, CCoverLoaded& loaded);
    // A record of the canvas under the application's current name and description, its
    // images in the temporary directory, written nowhere; what it left out is in report.
    obj_ptr BuildPreviewRecord(CCoverReport& report);

    // Sorts a component (and, for a group, its members) into the working lists; true
    // when it or any member was taken.
    bool Classify(CODComponent* component);
    const std::vector<CODComponent*>& TagComponents() const { return m_tags; }
    const std::vector<CODComponent*>& RasterComponents() const { return m_rasters; }
    const std::vector<CODComponent*>& MetafileComponents() const { return m_metafiles; }
    void EmptyWorkingLists();

    // The page
    // Makes the page match the application's current page type. With recreate the page
    // surface loses its background and placements; without, they are kept and composed
    // again on the new size. Clears the modified flag. A page type the model does not know
    // (none chosen yet) becomes Letter, and PageTypeDefaulted tells so.
    void SetUpPage(bool recreate);
    // Whether the page has been set up once.
    bool IsPageSetUp() const { return m_surface.Width() != 0; }
    // The page surface drops its background and placements; nothing before the first
    // set-up.
    void ResetPage();
    CPageSurface& PageSurface() { return m_surface; }
    CPageComponent* PageComponent() const;
    bool HasBackgroundImage() const { return m_surface.Background() != nullptr; }
    // Composes the page with this background (null for none) and shows it.
    void ShowBackground(CBitmapRef background);

    // Keeping the surface in step after the kit changed components (groups are searched
    // for their images).
    void ImagesDeleted(const std::vector<CODComponent*>& components);
    void ImagesAdded(const std::vector<CODComponent*>& components);
    void ImagesMoved(const std::vector<CODComponent*>& components);
    void ImagesResized(const std::vector<CODComponent*>& components);

signals:
    // The set-up found no page type it knows and took pageType (Letter) instead.
    void PageTypeDefaulted(CoverPageType pageType);

private:
    void ClassifyAll();
    obj_ptr BuildRecord(const QString& name, const QString& description, const CCoverGrid& grid,
                        CCoverImageTarget& target, CCoverReport& report);
    // The record's grid, when it carries one.
    std::optional<CCoverGrid> ApplyRecord(const obj_t* record, const QString& objectDirectory,
                                          bool addToCanvas, CCoverReport& report);
    // Keeps the page surface in step with a command run forward (execute, redo) or back.
    void FollowCommand(CODCommand& command, bool forward);
    // Takes the components off the canvas (the background stays) for the caller to
    // destroy once the next page stands.
    std::vector<std::unique_ptr<CODComponent>> TakeCanvas();
    // Shows the surface's page in the page component and repaints area.
    void RefreshPage(const QRegion& area);
    void MovePlacements(const std::vector<CODComponent*>& components);

    CCoverModelHost& m_host;
    CPageSurface m_surface;
    std::vector<CODComponent*> m_tags;
    std::vector<CODComponent*> m_rasters;
    std::vector<CODComponent*> m_metafiles;
};
