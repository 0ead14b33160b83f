// CODModel: the canvas document. It owns the components, back to front, and a background
// component drawn beneath all of them (not one of the components), the page (paper code
// and size in logical units), the modified flag and the command processor that runs the
// undoable commands.
//
// Views listen to areaChanged() to repaint what a change touched; whoever changes a
// component directly (not through a command) calls notifyChanged() with the area.
// Commands run through the processor mark the model modified; direct changes (loading a
// document, say) do not.
#pragma once

#include "kit/ODCommandProcessor.h"
#include "kit/ODComponent.h"

#include <QObject>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <array>
#include <cstddef>
#include <memory>
#include <vector>

// Windows paper codes the page settings carry.
enum ODPaperCode : int {
    OD_PAPER_LETTER = 1,
    OD_PAPER_LEGAL = 5,
    OD_PAPER_A4 = 9,
};

// The page a model starts with, and a viewport shows without a model: Letter, 8.5 × 11
// inches at 200 units per inch.
inline constexpr QSize kODDefaultPageSize{1700, 2200};

class CODModel : public QObject {
    Q_OBJECT
public:
    explicit CODModel(QObject* parent = nullptr);
    ~CODModel() override;

    // Components, back to front
    int componentCount() const { return int(m_components.size()); }
    CODComponent* component(int index) const;
    int indexOf(const CODComponent* component) const;
    CODComponent* append(std::unique_ptr<CODComponent> component);
    // index is clamped to 0..count.
    CODComponent* insert(int index, std::unique_ptr<CODComponent> component);
    // Hands a component back to the caller; null when it is not in the model.
    std::unique_ptr<CODComponent> take(const CODComponent* component);
    // Destroys a component of the model.
    void remove(const CODComponent* component);
    // Destroys every component and forgets the undo steps, which name them.
    void removeAll();
    // Takes every component out of the model as removeAll does, handing them to the
    // caller to destroy when it likes.
    std::vector<std::unique_ptr<CODComponent>> takeAll();
    // The components back to front, and a new order for them (a permutation of the same
    // components; anything else is refused with false).
    std::vector<CODComponent*> order() const;
    bool setOrder(const std::vector<CODComponent*>& order);

    // Background
    CODComponent* background() const { return m_background.get(); }
    // The model owns the background; a previous one is destroyed.
    void setBackground(std::unique_ptr<CODComponent> background);
    // Hands the background to the caller and leaves none.
    std::unique_ptr<CODComponent> detachBackground();
    // The background's picture changed: repaints its area (or only the part of it in
    // area, which must hold every changed pixel: for pictures moved apart, the places
    // they left and took rather than one rectangle around them).
    void backgroundChanged();
    void backgroundChanged(const QRegion& area);
    // Counts the background's replacements and picture changes, so that a view may keep
    // the picture it drew until the next change.
    quint64 backgroundRevision() const { return m_backgroundRevision; }
    // What of the background's picture changed after revision, in logical units, so that
    // a view redraws only that of the picture it keeps; false when all of it may have
    // (a new background, a change of the whole, or changes too many to be remembered).
    bool backgroundChangedSince(quint64 revision, QRegion& area) const;

    // Page
    int paperCode() const { return m_paperCode; }
    void setPaperCode(int code);
    QSize pageSize() const { return m_pageSize; }
    QRect pageRect() const { return QRect(QPoint(0, 0), m_pageSize); }
    void setPageSize(QSize size);
    // Whether every component of the list, moved by (dx, dy), lies wholly in the page.
    bool canMoveInside(const std::vector<CODComponent*>& components, int dx, int dy) const;

    // State
    bool isModified() const { return m_modified; }
    void setModified(bool modified);
    // A read-only model refuses property changes (the designer's "Read Only Properties").
    bool canChangeProperties() const { return !m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Set while a drag of this model's components runs, so a drop back onto the same
    // model is known to be a move within it.
    bool isDragSource() const { return m_dragSource; }
    void setDragSource(bool on) { m_dragSource = on; }

    CODCommandProcessor& commandProcessor() { return m_processor; }

    // Tells the views that area (logical units) must be repainted.
    void notifyChanged(const QRect& area);

signals:
    void areaChanged(const QRect& area);
    // A component is about to leave the model (taken, removed or all removed).
    void aboutToRemove(const CODComponent* component);
    void modifiedChanged(bool modified);
    void pageChanged();

private:
    std::vector<std::unique_ptr<CODComponent>> m_components;
    std::unique_ptr<CODComponent> m_background;
    quint64 m_backgroundRevision = 0;
    // The last changes of the background by revision; an empty area stands for all of it.
    struct BackgroundChange {
        quint64 revision = 0;
        QRegion area;
    };
    static constexpr std::size_t kKeptBackgroundChanges = 8;
    std::array<BackgroundChange, kKeptBackgroundChanges> m_backgroundChanges{};
    void countBackgroundChange(const QRegion& area);
    int m_paperCode = OD_PAPER_LETTER;
    QSize m_pageSize = kODDefaultPageSize;
    bool m_modified = false;
    bool m_readOnly = false;
    bool m_dragSource = false;
    // Declared last, so destroyed first: its steps go before the components they name.
    CODCommandProcessor m_processor;
};
